/*
 * Builds the root display object and steers the app from the brand intro to the lobby. The
 * constructor stacks the layers, opens the stored settings and starts loading language, sounds and
 * board skins; timers and load events then create the match screen, ask for adverts and run the
 * first layout, which waits for a stored login if one is expected. Server answers come in through
 * the static rootLink, whose handlers point at this object. Taps, alerts and screens share the
 * _clipTop layer. Most waiting is done by short timers that test shared flags again, so the order
 * in which flags are set matters.
 */
#include "ZiboMobileiOS.h"

#include "FacebookSignIn.h"
#include "IslandMap.h"
#include "LobbyNotices.h"
#include "LoginBoxController.h"
#include "OAuth2Google.h"
#include "OwnSkin.h"
#include "Piece.h"
#include "SideMenu.h"
#include "extensions/AdNetwork.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/objects/UserStats.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/utils/constants/Platforms.h"
#include "orvex/utils/constants/ZonesToPlay.h"
#include "orvex/views/FriendsView.h"
#include "orvex/views/GameSpecials.h"
#include "orvex/views/GameView.h"
#include "orvex/views/GetCoinsView.h"
#include "orvex/views/HelperView.h"
#include "orvex/views/InventoryView.h"
#include "orvex/views/PopUpAlertView.h"
#include "orvex/views/ProfileView.h"
#include "orvex/views/RankingView.h"
#include "orvex/views/SetupPanel.h"
#include "orvex/views/SocialFriendsView.h"
#include "orvex/views/StoreView.h"
#include "orvex/views/TipsView.h"
#include "orvex/views/UsersView.h"
#include "runtime/art/LoadEvent.h"
#include "runtime/art/LoadQueue.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/http/HttpClient.h"
#include "runtime/store/CredentialStore.h"
#include "runtime/store/LocalStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr std::string_view logClass = "ZiboMobileiOS";
// Names the local store and is also the key under which the password is filed in the credential
// store. With another value, logins and settings already saved on a device would no longer be
// found.
constexpr std::string_view storeName = "zibos001";
// The app's own frame rate: the brand intro, drawn frame by frame, lasts about three seconds.
constexpr int appFramesPerSecond = 40;
constexpr int introFirstFrame = 2;
constexpr int introEndFrame = 128;

// Prompt words of the password field in three languages. A stored password equal to one of them,
// compared exactly and with case, counts as never typed, and openStore then clears the store.
const std::vector<std::string> placeholderPasswords = {"Password", "Contraseña", "Contrassenya"};
// Prompt words of the nick field. storedLoginExpected and onLangLoaded both test against this list
// and must agree: if only one of them did, the layout could wait for a login that nobody starts.
const std::vector<std::string> placeholderNicks = {"TU NICK", "YOUR NICK"};

bool isOneOf(const std::string& text, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char holds for bytes above 127 on platforms where char is signed.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Does nothing when the path leads nowhere or to a node that is not a text field, so callers may
// name labels that a given piece of art or frame lacks.
void setText(runtime::Container& clip, std::string_view path, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<runtime::TextField>(clip.findPath(path))) {
        field->setText(text);
    }
}

// An opener hands every screen the lobby clip and the match layer before it opens.
template <class View>
std::shared_ptr<View> withLayers(std::shared_ptr<View> view, const std::shared_ptr<runtime::Clip>& lobby,
                                 const std::shared_ptr<runtime::Container>& game) {
    // The view comes back as the same shared pointer, so the call can wrap make_shared in a single
    // expression. The two layers are plain fields set after construction, hence callers run init
    // only on the result.
    view->LOBBY = lobby;
    view->GAME = game;
    return view;
}

void hideChild(runtime::Container& clip, std::string_view name) {
    if (auto child = clip.childByName(name)) {
        child->setVisible(false);
    }
}

} // namespace

// The helper objects receive *this while it is still being built, so their constructors may keep
// the reference but must not use members that are set up later. The body has a fixed order too:
// layers, then the start-up clips inside them, then the store, then the loads whose callbacks read
// both.
ZiboMobileiOS::ZiboMobileiOS(AppServices services)
    : myLoaderContext(services.loaders)
    , adnet(services.adnet)
    , services_(std::move(services))
    , sounds_(std::make_unique<AppSounds>(*this))
    , setupPanel_(std::make_unique<orvex::SetupPanel>(*this))
    , loginBox_(std::make_unique<LoginBoxController>(*this))
    , facebookSignIn_(std::make_unique<FacebookSignIn>(*this))
    , ownSkin_(std::make_unique<OwnSkin>(*this))
    , islandMap_(std::make_unique<IslandMap>(*this))
    , sideMenu_(std::make_unique<SideMenu>(*this))
    , notices_(std::make_unique<LobbyNotices>(*this)) {
    TIPS = std::make_unique<orvex::TipsView>();
    runtime().setFramesPerSecond(appFramesPerSecond);
    // Item graphics hold pieces: the code class must be known before any such file joins.
    if (!myLoaderContext.library.hasClass("Piece")) {
        Piece::defineClasses(myLoaderContext.library, runtime(), runtime().random());
    }
    // buildStartupLayer adds its clips to clipLoader, which buildLayers makes, and
    // getAllZibsPresentation adds its loader to _ncPresentation, which buildStartupLayer makes.
    // Swapping any of these calls would use a null layer.
    buildLayers();
    buildStartupLayer();
    getAllZibsPresentation();
    _loginBox->setVisible(false);
    startIntro();
    placeLoadingText();
    // The store must be open before the language is asked for, because onLangLoaded reads the
    // stored nick and the Facebook link from it to choose a login.
    openStore();
    // The first language in the device's list is used. An empty list gives an empty string, which
    // fileCodeFor and loadAllVoices then have to map to a language.
    LANGUAGE = device().languages().empty() ? std::string() : device().languages().front();
    loadXMLLang(LANGUAGE);
    sounds_->loadAllSoundsEffects();
    sounds_->loadAllVoices(LANGUAGE);
    loadSkins();
    setCacheAsBitmap(true);
    // Comes before wireRootLink because the handlers for the user list and the ranking use USERS
    // and RANKING without a null test.
    createLobbyScreens();
    OS = orvex::SimpleUtils::getMobileOS(device().osName());
    wireRootLink();
}

// Each handler captures a bare this, so each one set here must also be set to null in the
// destructor. Add to both places together; a handler left behind would call into a destroyed
// object.
void ZiboMobileiOS::wireRootLink() {
    auto& link = orvex::SrvController::rootLink;
    link.showInfoUser = [this](int coins, const std::string& id, const orvex::UserStats& stats, int credits,
                               int achievements,
                               bool isA) { showInfoUser(coins, id, stats, credits, achievements, isA); };
    link.onLogin = [this] { onLogin(); };
    link.showLoginBoxAgain = [this] { showLoginBoxAgain(); };
    link.onLoginForTheFirstTime = [this] { onLoginForTheFirstTime(); };
    link.initNickRegister = [this] { initNickRegister(); };
    link.showConnectionLost = [this] { showConnectionLost(); };
    link.setScenario = [this](int scenario, int zone, int subZone) { setScenario(scenario, zone, subZone); };
    link.showAlertScenarioComplete = [this](int stage) { showAlertScenarioComplete(stage); };
    link.onLevelUp = [this](const orvex::LevelUpInfo& info) { notices_->onLevelUp(info); };
    link.onLobbyWindow = [this](const auto& daily, const auto& extra, const auto& destroy) {
        notices_->onLobbyWindow(daily, extra, destroy);
    };
    link.onUnreadAchievements = [this](const std::vector<orvex::Achievement>& list) {
        notices_->onUnreadAchievements(list);
    };
    // The server can end a match before the skins are loaded, when no match screen exists yet; the
    // request is then dropped.
    link.leaveMatch = [this] {
        if (GAME) {
            GAME->onClickExitGame(true);
        }
    };
    link.actListado = [this](const std::vector<orvex::UserLobbyObject>& users) { USERS->actListado(users); };
    link.actUserNumber = [this](int users) { USERS->actUserNumber(users); };
    link.updateRanking = [this](const std::vector<orvex::RankingRow>& rows, const std::string& type,
                                int current,
                                int previous) { RANKING->updateRanking(rows, type, current, previous); };
    // A late answer reaches the newest profile, closed or not, as the lobby asks it for that one.
    link.onAllAchievements = [this](const std::vector<orvex::Achievement>& list) {
        if (PROFILE) {
            PROFILE->onAllAchievements(list);
        }
    };
}

ZiboMobileiOS::~ZiboMobileiOS() {
    // The link outlives this object: nothing may call into it once it is gone.
    auto& link = orvex::SrvController::rootLink;
    link.showInfoUser = nullptr;
    link.onLogin = nullptr;
    link.showLoginBoxAgain = nullptr;
    link.onLoginForTheFirstTime = nullptr;
    link.initNickRegister = nullptr;
    link.showConnectionLost = nullptr;
    link.setScenario = nullptr;
    link.showAlertScenarioComplete = nullptr;
    link.leaveMatch = nullptr;
    link.actListado = nullptr;
    link.actUserNumber = nullptr;
    link.updateRanking = nullptr;
    link.onAllAchievements = nullptr;
    link.onLevelUp = nullptr;
    link.onLobbyWindow = nullptr;
    link.onUnreadAchievements = nullptr;
    // Timers set through later() and nextTutorialStep carry this as their owner, so one call drops
    // all of them, including the polls that keep setting themselves again.
    runtime().scheduler().cancelAll(this);
    runtime().stage().removeListenersOf(this);
    adnet.removeListenersOf(this);
    // Zero means that no listener was registered, which is the case wherever getGame did not call
    // armLifeCycle.
    if (lifeCycleListener_ != 0) {
        device().removeLifeCycleListener(lifeCycleListener_);
    }
    if (_assetsQueue) {
        _assetsQueue->removeListenersOf(this);
    }
}

// The class name is stored on the node as a field, so code that later holds only the node can
// still tell which art it came from.
std::shared_ptr<runtime::Node> ZiboMobileiOS::createArt(const std::string& className) const {
    auto node = myLoaderContext.library.create(className);
    node->setField<std::string>("className", className);
    return node;
}

std::shared_ptr<runtime::Clip> ZiboMobileiOS::createClip(const std::string& className) const {
    auto node = createArt(className);
    if (auto clip = std::dynamic_pointer_cast<runtime::Clip>(node)) {
        return clip;
    }
    // A class that is not a clip still gets a clip around it, so layers keep their kind.
    auto holder = std::make_shared<runtime::Clip>();
    // The wrapper gets the same className as the node inside it, so a lookup by that field gives
    // the same answer whether or not the art was wrapped.
    holder->setField<std::string>("className", className);
    holder->addChild(node);
    return holder;
}

// Until the table has arrived, each key gives an empty string. Labels set too early would
// therefore stay blank, which is why onLangLoaded sets the login box and menu texts again.
std::string ZiboMobileiOS::lang(std::string_view key) const {
    return XMLLang ? XMLLang->text(key) : std::string();
}

// Passing this as the owner lets the destructor cancel the call. A timer set without an owner
// could fire after the object is gone.
void ZiboMobileiOS::later(std::int64_t ms, std::function<void()> fn) {
    runtime().callLater(ms, std::move(fn), this);
}

// ---- construction -------------------------------------------------------

void ZiboMobileiOS::buildLayers() {
    clipBg = std::make_shared<runtime::Container>();
    _clipLobby = createClip("ClipLobby");
    _menuMobile = createClip("MenuMobile");
    _clipTutorial = createClip("ClipTutorial");
    _clipTutorial->setVisible(false);
    // Children added later are drawn above earlier ones, so this order is the stacking order: sea,
    // lobby, side menu and tutorial here, then match, start-up clips and, on top of them all, the
    // pop-up layer added below.
    for (auto& layer :
         std::vector<std::shared_ptr<runtime::Node>>{clipBg, _clipLobby, _menuMobile, _clipTutorial}) {
        addChild(layer);
    }
    // The panel's name is empty until the lobby join fills it: the first layout waits on that.
    setText(*_clipLobby, "infoUser.txtName", "");
    hideChild(*_clipLobby, "island");
    hideChild(*_clipLobby, "infoUser");
    hideChild(*_clipLobby, "topMenu");
    _menuMobile->setVisible(false);
    _clipLobby->setVisible(false);
    clipGame = std::make_shared<runtime::Container>();
    clipLoader = std::make_shared<runtime::Container>();
    _clipTop = std::make_shared<runtime::Container>();
    clipGame->setName("clipGame");
    clipLoader->setName("clipLoader");
    _clipTop->setName("clipTop");
    addChild(clipGame);
    addChild(clipLoader);
    addChild(_clipTop);
    // The lobby clip carries the match layer and a plain pointer to this object as fields, for
    // code that is handed only the clip. The pointer owns nothing.
    _clipLobby->setField("clipGame", clipGame);
    _clipLobby->setField<ZiboMobileiOS*>("ROOT", this);
}

void ZiboMobileiOS::buildStartupLayer() {
    _initBrands = createClip("InitBrands");
    _bgPresentation = createClip("BgPresentation");
    _logo = createClip("Logo");
    _ncPresentation = std::make_shared<runtime::Container>();
    _ncPresentation->setName("ncPresentation");
    _loginBox = createClip("LoginBox");
    _loadingText = createClip("LoadingText");
    _bgPresentation->setVisible(false);
    _ncPresentation->setVisible(false);
    for (auto& clip : std::vector<std::shared_ptr<runtime::Node>>{_initBrands, _bgPresentation, _logo,
                                                                  _ncPresentation, _loginBox, _loadingText}) {
        clipLoader->addChild(clip);
    }
}

void ZiboMobileiOS::startIntro() {
    const auto& stage = runtime().stage();
    // The intro clip takes half the screen's width. The presentation background is kept at zero
    // size until onIntroFrame stretches it over the screen and shows it.
    _initBrands->setWidthKeepAspect(stage.fullScreenWidth() / 2);
    _initBrands->setPosition(stage.fullScreenWidth() / 2, stage.fullScreenHeight() / 2);
    _bgPresentation->setWidth(0);
    _bgPresentation->setHeight(0);
    _initBrands->playFrom(introFirstFrame);
    _logo->setVisible(false);
    _initBrands->addListener(runtime::EventType::enterFrame, this, &ZiboMobileiOS::onIntroFrame);
}

void ZiboMobileiOS::placeLoadingText() {
    const auto& stage = runtime().stage();
    // The text takes a quarter of the width and sits in the bottom right corner. On a screen 1000
    // wide it becomes 250 wide and is placed at x 750. The width is set first because the position
    // is worked out from the scaled size.
    _loadingText->setWidthKeepAspect(stage.fullScreenWidth() / 4);
    _loadingText->setPosition(stage.fullScreenWidth() - _loadingText->width(),
                              stage.fullScreenHeight() - _loadingText->height());
}

void ZiboMobileiOS::openStore() {
    // The credential store is made first, since the local store is linked to it by a plain pointer
    // and so needs it to stay alive.
    credentials_ = std::make_unique<runtime::CredentialStore>(services_.homeDir);
    SO = std::make_unique<runtime::LocalStore>(services_.homeDir, storeName);
    SO->linkCredentials(credentials_.get());
    const auto password = credentials_->get(storeName, "p");
    if (password && isOneOf(*password, placeholderPasswords)) {
        runtime::Log::info(logClass, "openStore", "placeholder password stored, store cleared");
        SO->clear();
    }
    // Read after the possible clear above, so a store that was just emptied falls back to music
    // and effects on, as on a first start.
    MUSIC_ON = SO->getBool("musicOn").value_or(true);
    EFFECTS_ON = SO->getBool("effectsOn").value_or(true);
}

void ZiboMobileiOS::createLobbyScreens() {
    // These three screens are made once and get a fresh init each time they open, unlike the shop,
    // inventory or profile, which are new objects for each opening. They exist for the app's whole
    // run, so server answers can reach them while they are closed.
    FRIENDS = withLayers(std::make_shared<orvex::FriendsView>(_clipTop, this), _clipLobby, clipGame);
    USERS = withLayers(std::make_shared<orvex::UsersView>(_clipTop, this), _clipLobby, clipGame);
    RANKING = withLayers(std::make_shared<orvex::RankingView>(_clipTop, this), _clipLobby, clipGame);
}

// ---- start-up -----------------------------------------------------------

void ZiboMobileiOS::onIntroFrame() {
    // Called on each frame. It returns until frame 128, then takes its own listener off, so the
    // steps below run once.
    if (_initBrands->currentFrame() < introEndFrame) {
        return;
    }
    _initBrands->removeListener(runtime::EventType::enterFrame, this, &ZiboMobileiOS::onIntroFrame);
    _initBrands->setVisible(false);
    const auto& stage = runtime().stage();
    _logo->setWidthKeepAspect(stage.stageWidth() / 2);
    _logo->setPosition(stage.stageWidth() / 2, stage.stageHeight() / 2 - _logo->height());
    // Lifts the logo when it would reach into the banner. With the banner at y 700 and 100 high,
    // the limit is 600; a logo at y 450 that is 200 high ends at 650, so it moves to 600 - 200 =
    // 400.
    if (auto banner = _ncPresentation->childByName("btnNewCollection")) {
        if (banner->y() - banner->height() < _logo->y() + _logo->height()) {
            _logo->setY(banner->y() - banner->height() - _logo->height());
        }
    }
    _logo->setVisible(true);
    _bgPresentation->setWidth(stage.fullScreenWidth());
    _bgPresentation->setHeight(stage.fullScreenHeight());
    _bgPresentation->setVisible(true);
    _ncPresentation->setVisible(true);
    // The presentation stays up for at least two seconds. onSkinCompleteHandler tests this flag,
    // so the match screen is not made earlier even if the skins are already loaded, unless an
    // interstitial sets the flag first.
    later(2000, [this] { PRESENTATION_FINISHED = true; });
}

void ZiboMobileiOS::loadSkins() {
    _assetsQueue = std::make_unique<runtime::LoadQueue>("skin", myLoaderContext);
    // Both listeners go on before start(), so that an early completion or error is not missed.
    _assetsQueue->addListener(runtime::EventType::complete, this, &ZiboMobileiOS::onSkinCompleteHandler);
    _assetsQueue->addListener(runtime::LoadEvent::itemError, this, &ZiboMobileiOS::onSkinErrorHandler);
    zones = orvex::ZonesToPlay::getZones();
    for (std::size_t i = 0; i < zones->size(); ++i) {
        const auto& zone = (*zones)[i];
        // The bank and the shop have no board.
        if (zone->id != 18 && zone->id != 19) {
            // The name uses the zone's position in the list, not its id, and skipped zones leave a
            // gap: if the zone at index 3 is left out, the names run bg2, bg4. Whoever looks a
            // skin up must use the same index.
            _assetsQueue->append(zone->skin, "bg" + std::to_string(i));
        }
    }
    _assetsQueue->start();
}

void ZiboMobileiOS::onSkinCompleteHandler() {
    // The queue reports completion once, but the presentation may still be running. The handler
    // then calls itself every half second until the flag is set, and getGame follows.
    if (PRESENTATION_FINISHED) {
        getGame();
        return;
    }
    later(500, [this] { onSkinCompleteHandler(); });
}

void ZiboMobileiOS::onSkinErrorHandler(runtime::Event& event) {
    auto* failed = dynamic_cast<runtime::LoadEvent*>(&event);
    runtime::Log::warn(logClass, "onSkinErrorHandler");
    // The event may be of another type or carry no loader, so each part has a fallback. A failed
    // skin is only logged; nothing here stops the rest of the queue.
    const std::string loader = failed && failed->loader ? failed->loader->name() : std::string("?");
    runtime::Log::warn(logClass, "onSkinErrorHandler",
                       "error occured with " + loader + ": " + (failed ? failed->text : std::string()));
}

void ZiboMobileiOS::getGame() {
    // Makes repeated calls harmless. The skin handler and playTutorial both come here, and a
    // second match screen would add listeners and timers twice.
    if (GAME) {
        return;
    }
    runtime::Log::info(logClass, "getGame");
    GAME = std::make_shared<orvex::GameView>(clipGame, deviceSize, runtime(), myLoaderContext.library);
    GAME->ROOT = this;
    GAME->specials = std::make_unique<orvex::GameSpecials>(*GAME);
    GAME->_art->setVisible(false);
    // A login that began before the skins loaded made its controller without
    // a match screen; without this it would drop every match step and answer.
    if (_srv) {
        _srv->GAME = GAME;
    }
    setListeners();
    if (OS == "android") {
        armLifeCycle();
    }
    // Adverts start half a second after the match screen is made. The hasListener test is there
    // because showInterstitialAds may have added the same handler already, and one advert should
    // not be handled twice.
    later(500, [this] {
        configAds();
        showAds();
        if (!adnet.hasListener(extensions::AdEvent::interstitialReceived)) {
            adnet.addListener(extensions::AdEvent::interstitialReceived, this, &ZiboMobileiOS::onAdReceived);
        }
    });
    // The fallback for the first layout. A banner, or a banner failure followed by its own delay,
    // sets adPresent and lays the app out; if neither has happened after four seconds, the layout
    // runs anyway, so the player is not left on the presentation.
    later(4000, [this] {
        if (!adPresent) {
            handleResize(true);
            armResize();
        }
    });
}

void ZiboMobileiOS::initGameTimer() {
    clipGame->setVisible(true);
    FIRST_MATCH = true;
}

void ZiboMobileiOS::armLifeCycle() {
    // The id is kept for the destructor to deregister with. Any event other than Activate is
    // treated as leaving the app and stops the sound.
    lifeCycleListener_ = device().addLifeCycleListener([this](runtime::LifeCycleEvent event) {
        if (event == runtime::LifeCycleEvent::Activate) {
            openApp();
        } else {
            exitApp();
        }
    });
    runtime().stage().addListener(runtime::EventType::keyDown, this, &ZiboMobileiOS::handleKeys);
}

void ZiboMobileiOS::armResize() {
    // Several routes end here: the four-second fallback, a banner, a failed banner and an
    // interstitial. The flag makes sure the resize listener is added once. Until one of them has
    // run, window changes cause no layout.
    if (!resizeArmed_) {
        resizeArmed_ = true;
        runtime().stage().addListener(runtime::EventType::resize, this, &ZiboMobileiOS::onResize);
    }
}

void ZiboMobileiOS::onResize() {
    handleResize();
}

// ---- layout -------------------------------------------------------------

void ZiboMobileiOS::handleResize(bool force) {
    const auto& stage = runtime().stage();
    // Refreshed on each call, even when the method returns early below, so deviceRect() gives
    // later screens the current size. screenCoe is the width divided by the screen's dots per
    // inch: 640 at 320 gives 2.
    deviceSize = runtime::Rect::of(0, 0, stage.stageWidth(), stage.stageHeight());
    screenCoe = deviceSize->width / device().screenDpi();
    const bool wide = stage.stageWidth() > stage.stageHeight();
    if (!(wide != horizontal || clipBg->numChildren() == 0 || force)) {
        return;
    }
    runtime::Log::info(logClass, "handleResize", "screenCoe:" + std::to_string(screenCoe));
    horizontal = false;
    // Records that a layout is wanted. finishStoredLogin reads it when it gives up, and only then
    // starts the waiting layout itself.
    layoutAsked_ = true;
    testInfoUserToShowIsland();
}

bool ZiboMobileiOS::storedLoginExpected() const {
    // True only while a stored login can still bring a name to the lobby. A failed language load
    // rules it out because onLangLoaded, which starts that login, never runs; giving up for lack
    // of a network rules it out as well.
    const auto nick = SO->getText("u");
    return nick && !isOneOf(*nick, placeholderNicks) && !langFailed_ && !storedLoginGaveUp_;
}

void ZiboMobileiOS::testInfoUserToShowIsland() {
    // The lobby name doubles as the signal that the login is through: buildLayers empties it and
    // showInfoUser fills it. While it is empty and a login is still expected, this method checks
    // again every 500 ms.
    const auto name = std::dynamic_pointer_cast<runtime::TextField>(_clipLobby->findPath("infoUser.txtName"));
    const bool nameShown = name && !name->text().empty();
    // A stored nick whose login will not come is laid out as if nothing were stored,
    // and so is one that waits without a network: the login box lets the player go on.
    if (registerMode || nameShown || !SO->has("u") || !storedLoginExpected() || !checkConnection()) {
        // The old sea goes first, because createSea always adds a new shape and repeated layouts
        // would otherwise pile them up.
        removeBackground(*clipBg);
        setPositions();
        createSea();
        later(1500, [this] { afterFirstLayout(); });
        return;
    }
    later(500, [this] { testInfoUserToShowIsland(); });
}

void ZiboMobileiOS::afterFirstLayout() {
    _loadingText->setVisible(false);
    _bgPresentation->setVisible(false);
    _ncPresentation->setVisible(false);
    // With a stored nick or a Facebook login the lobby takes over and the logo goes. Without
    // either, the login box is waiting and the logo stays above it.
    if (SO->has("u") || platform == "FACEBOOK") {
        _logo->setVisible(false);
    }
}

void ZiboMobileiOS::setPositions() {
    // The logo's size at the first layout is kept as the reference for later ones, so the first
    // pass gives a scale of 1. If the logo was 400 wide then and is 300 now, the scale is 0.75. A
    // reference of 0 gives 1 and avoids dividing by zero.
    if (LOGO_ORI_WIDTH == 0) {
        LOGO_ORI_WIDTH = _logo->width();
        LOGO_ORI_HEIGHT = _logo->height();
    }
    GLOBAL_SCALE = LOGO_ORI_WIDTH > 0 ? _logo->width() / LOGO_ORI_WIDTH : 1;
    const auto device = deviceRect();
    // With the lobby on show, only the logo is moved and the login box is left alone. Otherwise
    // the box is laid out in full, which also sizes the logo.
    if (_clipLobby->visible()) {
        _logo->setPosition(device.width / 2, _loginBox->y() - 1.25 * _logo->height());
    } else {
        layoutLoginBox();
    }
    layoutLobbyClip();
}

void ZiboMobileiOS::layoutLoginBox() {
    const auto device = deviceRect();
    // Any frame other than 1 is another state of the box. Going back to frame 1 is followed by
    // setting labels and listeners again, so that they apply to the parts shown on that frame.
    if (_loginBox->currentFrame() != 1) {
        _loginBox->stopAt(1);
        setLoginBoxLanguage();
        setListeners();
    }
    _loginBox->setWidthKeepAspect(device.width / 2);
    _loginBox->setPosition((device.width - _loginBox->width()) / 2,
                           (device.height - _loginBox->height()) / 2);
    _loginBox->setVisible(!IS_LOGGED);
    if (_loginBox->visible()) {
        // A stored login that never came may have faded the box out; the box
        // now waits for the player, and nothing is loading beside it.
        _loginBox->setAlpha(1);
        _loadingText->setVisible(false);
        _logo->setHeightKeepAspect(_loginBox->height() / 4);
        // The logo is placed 1.25 of its own height above the box: with the box at y 400 and a
        // logo 100 high, y is 275. Its height is set just before, since this sum depends on it.
        _logo->setPosition(device.width / 2, _loginBox->y() - 1.25 * _logo->height());
    }
}

void ZiboMobileiOS::layoutLobbyClip() {
    const auto device = deviceRect();
    // The unit for the whole lobby: one fourteenth of the height, so 100 on a screen 1400 high.
    // Panels and buttons are scaled to it, and the user panel then sits at y 108.3.
    const double bar = device.height / 14;
    // Ignores a null node and keeps the proportions of the others. The width therefore changes
    // with the height, which is why each x below is worked out after fit() has run.
    auto fit = [bar](const std::shared_ptr<runtime::Node>& node) {
        if (node) {
            node->setHeightKeepAspect(bar);
        }
    };
    if (auto bg = _clipLobby->findPath("topMenu.bg")) {
        bg->setWidth(device.width);
        bg->setHeight(bar);
        bg->setY(bar);
    }
    if (auto info = _clipLobby->childByName("infoUser")) {
        fit(info);
        // The art places the panel just under a bar drawn for an 800-high
        // screen; the bar grows with the screen, so the panel follows it.
        info->setY(bar * 13 / 12);
        info->setVisible(true);
    }
    if (auto logoButton = _clipLobby->findPath("topMenu.btnLogo")) {
        fit(logoButton);
        logoButton->setPosition((device.width - logoButton->width()) / 2, 0);
    }
    if (auto menuButton = _clipLobby->findPath("topMenu.btnMenu")) {
        fit(menuButton);
        menuButton->setPosition(device.width, 0);
    }
    if (auto coins = _clipLobby->childByName("userCoins")) {
        fit(coins);
        // A tenth of the height is kept free at the bottom. On a screen 1400 high with counters
        // 100 high, y is 1400 - 140 - 100 = 1160. The ranking counter uses the same sum, so the
        // two stay level.
        coins->setPosition(0, device.height - 0.1 * device.height - coins->height());
        coins->setVisible(true);
    }
    if (auto ranking = _clipLobby->childByName("userRanking")) {
        fit(ranking);
        ranking->setPosition(device.width, device.height - 0.1 * device.height - ranking->height());
        ranking->setVisible(true);
    }
    if (auto top = _clipLobby->childByName("topMenu")) {
        top->setY(0);
        top->setVisible(true);
    }
    sideMenu_->layout();
}

void ZiboMobileiOS::createSea() {
    runtime::Log::info("ziboMobileiOS", "createSea");
    const auto device = deviceRect();
    auto sea = std::make_shared<runtime::Shape>();
    sea->setName("sea");
    // The quarter turn makes the gradient run from top to bottom. With the stops at 180 and 255,
    // the lighter blue fills the upper part and the change to the darker one happens only in the
    // lower part.
    runtime::GradientBox box{device.width, device.height, std::numbers::pi / 2, 25, 0};
    sea->beginGradientFill(runtime::GradientType::Linear, {{0x0DC4F9, 0.9, 180}, {0x0066CC, 0.9, 255}}, box);
    // The window's corner is converted into this object's coordinates, so the sea starts at the
    // corner of the window even when the object itself has been moved.
    const auto origin = globalToLocal({0, 0});
    sea->drawRect(origin.x, origin.y, device.width, device.height);
    sea->endFill();
    clipBg->addChild(sea);
}

runtime::Rect ZiboMobileiOS::deviceRect() {
    // Screens can open before the first layout has stored a size, so it is read from the stage on
    // demand. After that, handleResize keeps it up to date.
    if (!deviceSize) {
        const auto& stage = runtime().stage();
        deviceSize = runtime::Rect::of(0, 0, stage.stageWidth(), stage.stageHeight());
    }
    return *deviceSize;
}

// ---- side menu and screen openers --------------------------------------

void ZiboMobileiOS::onOpenMenu(runtime::Event*) {
    sideMenu_->open();
}

void ZiboMobileiOS::onCloseMenu(runtime::Event*) {
    sideMenu_->close();
}

void ZiboMobileiOS::setMenuMobileLanguage() {
    sideMenu_->setLanguage();
}

void ZiboMobileiOS::onBtnShopClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    const auto device = deviceRect();
    // A new shop is made for each opening, and STORE goes on pointing at the latest one.
    // showInfoUser uses that pointer to keep the coin count in the shop current.
    STORE = withLayers(std::make_shared<orvex::StoreView>(_clipTop, this), _clipLobby, clipGame);
    STORE->init(runtime::Rect::of(5, 5, device.width - 5, device.height));
}

void ZiboMobileiOS::onBtnInventoryClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    playSound("buttonTap");
    INVENTORY = withLayers(std::make_shared<orvex::InventoryView>(_clipTop, this), _clipLobby, clipGame);
    const auto device = deviceRect();
    // The advert's height is taken off so that the screen ends above the banner. On a 640 by 960
    // window with an advert 100 high, the call is of(5, 5, 635, 860). The other openers that
    // subtract adSize.height follow the same sum.
    INVENTORY->init(runtime::Rect::of(5, 5, device.width - 5, device.height - adSize.height));
}

void ZiboMobileiOS::onBtnCoinClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    playSound("buttonTap");
    GETCOINS = withLayers(std::make_shared<orvex::GetCoinsView>(_clipTop, this), _clipLobby, clipGame);
    const auto device = deviceRect();
    GETCOINS->init(runtime::Rect::of(5, 5, device.width - 5, device.height - adSize.height));
}

void ZiboMobileiOS::checkGetCoins(runtime::Event* event) {
    // Either button closes the alert alone (what is under it stays); get-more then opens the free coins.
    auto* button = event ? dynamic_cast<runtime::Node*>(event->currentTarget()) : nullptr;
    // Climbs from the tapped button to the node directly under _clipTop, which is the alert as a
    // whole. If the button is not inside that layer, the climb ends at null and nothing is
    // removed.
    runtime::Node* alert = button;
    while (alert != nullptr && alert->parent() != _clipTop.get()) {
        alert = alert->parent();
    }
    std::vector<std::shared_ptr<runtime::Node>> clips;
    if (alert != nullptr) {
        clips.push_back(alert->shared_from_this());
        if (auto backdrop = _clipTop->childByName("alertSquare")) {
            clips.push_back(backdrop);
        }
    }
    // The overload with a list takes away just these clips. The one without arguments would empty
    // the whole layer, including the screen from which the alert was opened.
    onRemoveTopPopup(clips);
    if (button != nullptr && button->name() == "btn01") {
        onBtnCoinClick();
    }
}

void ZiboMobileiOS::onBtnFriendsClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    playSound("buttonTap");
    const auto device = deviceRect();
    FRIENDS->init(runtime::Rect::of(5, 5, device.width - 5, device.height - adSize.height));
}

bool ZiboMobileiOS::offersTutorialMatch(int zoneId) const {
    // Offered only in zone 0 and only until the lobby tour has run to its end, which is when
    // playLobbyTutorial stores "tutorial3Done". Before the store is open the answer is no.
    return ACTIVE_TUTORIAL_FOR_NEW_USERS && zoneId == 0 && SO && !SO->has("tutorial3Done");
}

void ZiboMobileiOS::playTutorial() {
    // getGame returns at once if the match screen exists and makes it otherwise, so GAME can be
    // used on the next line without a test.
    getGame();
    GAME->_art->setVisible(true);
    GAME->initGame(true);
}

void ZiboMobileiOS::initAfterTutorial() {
    playingLobbyTutorial = true;
    // Every tutorial match leads to a whole tour, so a second one in a run also ends tutorial mode.
    TUT_CURRENT_STEP = 1;
    TUT_PREV_STEP = 0;
    newSrvController();
    // A player who already has this mark is connected but gets no tour. The connection is made
    // before the test so that both kinds of player have one.
    if (SO->has("tutorial2Done")) {
        return;
    }
    playLobbyTutorial();
    // The controller stays null when no factory is set, as newSrvController then only logs.
    if (_srv) {
        _srv->showFullLobby();
    }
}

void ZiboMobileiOS::nextTutorialStep(int step, std::int64_t afterMs) {
    // The step number changes when the timer fires, not when it is set. playLobbyTutorial runs
    // straight after and sees a number above the last one played.
    runtime().scheduler().callLater(
        afterMs,
        [this, step] {
            TUT_CURRENT_STEP = step;
            playLobbyTutorial();
        },
        this);
}

void ZiboMobileiOS::glowForTutorial(const std::shared_ptr<runtime::Node>& node) {
    if (!node) {
        return;
    }
    runtime::TweenOptions options;
    // One repeat played backwards makes the glow rise for a second and fade for a second, so the
    // node ends as it began.
    options.repeat = 1;
    options.yoyo = true;
    runtime().tweens().to(node, 1, runtime::TweenProps().glow(0x00FF00, 1, 30, 30, 3), options);
}

// Four tips on timers: the help in the side menu, the ways to a match, the
// ranking and the island; the tour's end is remembered.
void ZiboMobileiOS::playLobbyTutorial() {
    // Each step runs once: playing step 1 sets the previous step to 1, so another call with the
    // same number returns here. Steps can only go up until initAfterTutorial sets both numbers
    // back.
    if (!playingLobbyTutorial || TUT_CURRENT_STEP <= TUT_PREV_STEP) {
        return;
    }
    TUT_PREV_STEP = TUT_CURRENT_STEP;
    const int step = TUT_CURRENT_STEP;
    auto tip = std::dynamic_pointer_cast<runtime::Clip>(_clipTutorial->childByName("tutorialTip"));
    if (!tip) {
        runtime::Log::warn(logClass, "playLobbyTutorial", "the tutorial layer has no tip; no tour");
        return;
    }
    // Tips for the lobby start at frame 5, and the text key uses the same offset: step 1 shows
    // frame 5 with "TUT2_L5_TXT0", step 4 shows frame 8 with "TUT2_L8_TXT0". Frames and language
    // keys must be kept in step.
    tip->stopAt(step + 4);
    if (auto text = std::dynamic_pointer_cast<runtime::TextField>(tip->childByName("txt0"))) {
        text->setText(lang("TUT2_L" + std::to_string(step + 4) + "_TXT0"));
    }
    auto& scheduler = runtime().scheduler();
    const auto menuButton = [this](const char* name) { return _menuMobile->findPath(name); };
    // Counted from the start of step 1, the menu opens after 3 seconds, step 2 begins at 7, the
    // menu closes and step 3 begins at 12, step 4 begins at 17 and the tour ends at 22. Changing
    // one delay moves everything after it.
    switch (step) {
    case 1: {
        const auto device = deviceRect();
        tip->setHeightKeepAspect(device.height / 4);
        tip->setPosition(device.width / 2, device.height / 2);
        // The end of an earlier tour in this run hid the tip.
        tip->setVisible(true);
        _clipTutorial->setVisible(true);
        playSound("success1");
        scheduler.callLater(
            3000,
            [this, menuButton] {
                onOpenMenu();
                glowForTutorial(menuButton("btnHelper"));
            },
            this);
        nextTutorialStep(2, 7000);
        break;
    }
    case 2:
        playSound("success1");
        for (const char* name : {"btnChallenge", "btnUsers", "btnFriends"}) {
            glowForTutorial(menuButton(name));
        }
        scheduler.callLater(
            5000, [this] { onCloseMenu(); }, this);
        nextTutorialStep(3, 5000);
        break;
    case 3:
        glowForTutorial(_clipLobby->childByName("userRanking"));
        nextTutorialStep(4, 5000);
        break;
    default:
        // The last step. Only here is the tour marked as done, so a tour broken off earlier is
        // still on offer after the next start.
        scheduler.callLater(
            5000,
            [this, tip] {
                tip->setVisible(false);
                TUTORIAL_MODE = false;
                SO->set("tutorial3Done", true);
            },
            this);
        break;
    }
}

void ZiboMobileiOS::openSocialFriendsView() {
    const auto device = deviceRect();
    INVITE = std::make_shared<orvex::SocialFriendsView>(this);
    INVITE->init(runtime::Rect::of(5, 5, device.width - 5, device.height));
}

void ZiboMobileiOS::onBtnUsersClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    playSound("buttonTap");
    const auto device = deviceRect();
    USERS->init(runtime::Rect::of(5, 5, device.width - 5, device.height - adSize.height));
}

void ZiboMobileiOS::onBtnRankingClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    playSound("buttonTap");
    const auto device = deviceRect();
    RANKING->init(runtime::Rect::of(5, 5, device.width - 5, device.height - adSize.height));
}

void ZiboMobileiOS::onBtnProfileClick(runtime::Event* event) {
    // The profile opens beside the menu, open or closed.
    sideMenu_->beforeOpening(event, false);
    // A second tap finds the profile open: nothing more to do, nothing sent twice.
    if (PROFILE && _clipTop->indexOf(PROFILE->_art.get())) {
        return;
    }
    playSound("buttonTap");
    PROFILE = withLayers(std::make_shared<orvex::ProfileView>(_clipTop, this), _clipLobby, clipGame);
    const auto device = deviceRect();
    // As wide as the other screens: at the full width its right edge would lie off the screen.
    PROFILE->init(runtime::Rect::of(5, 5, device.width - 5, device.height - adSize.height));
}

void ZiboMobileiOS::onBtnHelperClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    // If the help screen is already in the top layer, it is neither made nor sounded again. The
    // menu has been closed by then all the same.
    if (HELPER && _clipTop->indexOf(HELPER->_art.get())) {
        return;
    }
    playSound("buttonTap");
    HELPER = withLayers(std::make_shared<orvex::HelperView>(_clipTop, this), _clipLobby, clipGame);
    const auto device = deviceRect();
    HELPER->init(runtime::Rect::of(5, 5, device.width - 5, device.height - adSize.height));
}

void ZiboMobileiOS::showTipXmas() {
    TIPS->ROOT = this;
    TIPS->showTipXmas(_clipTop);
}

void ZiboMobileiOS::showTipHeroes() {
    TIPS->ROOT = this;
    TIPS->showTipHeroes(_clipTop);
}

// A friend online and idle gets the challenge; otherwise one of three questions.
void ZiboMobileiOS::onPlayNowClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    const auto online = FRIENDS->isAnyoneOnline();
    const auto& friends = orvex::SrvController::rootLink.LIST_FRIENDS;
    // Builds a two-button question whose answer goes to a method of the friends screen. That
    // method gets the tap event and must tell the buttons apart itself, since the second one is
    // not "yes" in each case: it is RANDOM in one question and TRY_AGAIN in another.
    const auto ask = [this](const char* text, const char* title, const char* no, const char* yes,
                            void (orvex::FriendsView::*answer)(runtime::Event&)) {
        orvex::PopUpOptions options;
        options.buttons = std::vector<std::string>{lang(no), lang(yes)};
        options.callback = [this, answer](runtime::Event& tap) { (FRIENDS.get()->*answer)(tap); };
        showAlertWarning(lang(text), options, lang(title));
    };
    // The order decides the outcome: friends with someone online lead to a challenge, friends with
    // nobody online to a random match offer. An empty list means a failed load for a Facebook
    // player and having no friends yet for others.
    if (!friends.empty() && !online.empty()) {
        showAlertChallenge();
    } else if (!friends.empty()) {
        ask("NO_FRIEND_ONLINE_QUESTION", "NO_FRIEND_ONLINE", "CANCEL", "RANDOM",
            &orvex::FriendsView::onNobodyIsOnline);
    } else if (platform == "FACEBOOK") {
        ask("CANT_LOAD_FRIENDS_QUESTION", "FACEBOOK_FRIENDS", "RANDOM", "TRY_AGAIN",
            &orvex::FriendsView::onCantLoadFacebookFriends);
    } else {
        ask("DONT_HAVE_FRIENDS_QUESTION", "FRIENDS", "RANDOM", "ADD_NEW_FRIEND",
            &orvex::FriendsView::onDontHaveFriends);
    }
}

// ---- adverts ------------------------------------------------------------

void ZiboMobileiOS::configAds() {
    runtime::Log::info(logClass, "configAds", OS);
    // The network's own logging is a setting of the stand-in, off unless asked for.
    adnet.useUnitIdsOf(OS);
}

void ZiboMobileiOS::showAds() {
    if (!adnet.isSupported()) {
        // Called without an event, this returns at once and leaves adPresent unset. On a device
        // without adverts the first layout therefore comes from the four-second timer in getGame.
        onAdFailedReceive();
        return;
    }
    adnet.showBanner();
    adnet.addListener(extensions::AdEvent::bannerReceived, this, &ZiboMobileiOS::onAdReceived);
    adnet.addListener(extensions::AdEvent::bannerFailed, this, &ZiboMobileiOS::onAdFailed);
}

void ZiboMobileiOS::showInterstitialAds() {
    if (!adnet.isSupported()) {
        return;
    }
    // The handlers stay on between calls, so they are added only if missing. Otherwise each
    // request would add one more reaction to the same advert.
    if (!adnet.hasListener(extensions::AdEvent::interstitialReceived)) {
        adnet.addListener(extensions::AdEvent::interstitialReceived, this, &ZiboMobileiOS::onAdReceived);
        adnet.addListener(extensions::AdEvent::interstitialFailed, this, &ZiboMobileiOS::onAdFailed);
    }
    adnet.cacheInterstitial();
}

void ZiboMobileiOS::hideAds() {
    adnet.removeListener(extensions::AdEvent::bannerReceived, this, &ZiboMobileiOS::onAdReceived);
    // The black strip behind the banner is found by its name, the same one onBannerReceived gives
    // it. Without a strip there is nothing to remove.
    if (auto strip = clipLoader->childByName("adBg")) {
        clipLoader->removeChild(strip);
    }
    adnet.hideBanner();
}

void ZiboMobileiOS::onAdFailed(runtime::Event& event) {
    onAdFailedReceive(&event);
}

void ZiboMobileiOS::onAdFailedReceive(runtime::Event* event) {
    if (event == nullptr) {
        return;
    }
    const auto* ad = dynamic_cast<const extensions::AdEvent*>(event);
    runtime::Log::info(logClass, "onAdFailedReceive",
                       std::string(event->type()) + (ad ? " " + ad->data : std::string()));
    // Gives a banner two more seconds to arrive before the app is laid out without one. Setting
    // adPresent here means that the wait is settled, not that an advert is showing, and it keeps
    // the four-second timer from laying out again.
    later(2000, [this] {
        if (!adPresent) {
            adPresent = true;
            handleResize(true);
            armResize();
        }
    });
}

void ZiboMobileiOS::onAdReceived(runtime::Event& event) {
    const auto* ad = dynamic_cast<const extensions::AdEvent*>(&event);
    if (ad == nullptr) {
        return;
    }
    if (ad->isBanner()) {
        onBannerReceived(*ad);
    } else {
        onInterstitialReceived();
    }
}

void ZiboMobileiOS::onBannerReceived(const extensions::AdEvent& ad) {
    adPresent = true;
    if (GAME) {
        GAME->ALREADY_SET_SKIN_POSITIONS = false;
    }
    // The reported height is used as it is on Android and doubled elsewhere, so 50 becomes 100.
    // This value sizes the strip and, when taken over below, the space that screens leave free.
    const double height = OS == "android" ? ad.height : ad.height * 2;
    // A changed height is stored and forces a full layout. The same height, or a stored or
    // reported height of zero, leaves adSize alone and asks for an ordinary layout.
    if (height != adSize.height && height > 0 && adSize.height > 0) {
        adSize = runtime::Rect::of(0, 0, ad.width, height);
        handleResize(true);
    } else {
        handleResize();
    }
    // The old strip is removed before a new one may be drawn, so there is at most one. During a
    // visible match none is added. On a screen 960 high with a banner of 100, the new strip starts
    // at y 860.
    if (auto strip = clipLoader->childByName("adBg")) {
        clipLoader->removeChild(strip);
    }
    if (!GAME || !GAME->_art->visible()) {
        const auto device = deviceRect();
        auto strip = std::make_shared<runtime::Shape>();
        strip->setName("adBg");
        strip->beginFill(0x000000);
        strip->drawRect(0, 0, device.width, height);
        strip->endFill();
        strip->setY(device.height - height);
        clipLoader->addChild(strip);
    }
    _loadingText->setVisible(false);
    armResize();
}

void ZiboMobileiOS::onInterstitialReceived() {
    // A full-screen advert must not cover an open screen, an alert or the login box, so it is
    // dropped if the top layer holds anything or the box is visible.
    if (_clipTop->numChildren() != 0 || _loginBox->visible()) {
        return;
    }
    if (adnet.isInterstitialReady()) {
        adnet.showInterstitial();
    } else {
        adnet.cacheInterstitial();
    }
    _loadingText->setVisible(false);
    // The advert takes the place of the rest of the presentation, so the skin handler need not
    // wait for its two seconds any more.
    PRESENTATION_FINISHED = true;
    handleResize(true);
    armResize();
}

// ---- life cycle and network ---------------------------------------------

void ZiboMobileiOS::exitApp() {
    runtime::Log::info(logClass, "exitApp");
    // Runs both when the app goes to the background and just before it quits. It only silences the
    // sound; the connection and the match are left as they are.
    MUSIC_CHANNEL.stop();
    EFFECTS_CHANNEL.stop();
}

void ZiboMobileiOS::openApp() {
    runtime::Log::info(logClass, "openApp");
    // Music starts again only if a channel was in use before and the player has music switched on.
    // A new random track is chosen rather than the old one continued.
    if (MUSIC_CHANNEL && MUSIC_ON) {
        getRandomBackgroundMusic();
    }
    // A log-out leaves no controller, so only the current account connects again.
    if (_srv && _srv->srv && !_srv->srv->isConnected()) {
        _srv->onPanelConnectClick();
    }
}

void ZiboMobileiOS::handleKeys(runtime::Event& event) {
    if (event.keyCode != runtime::KeyCode::back) {
        return;
    }
    // Without these two calls the platform's own reaction to the back key, or another listener,
    // could act as well as the steps below.
    event.preventDefault();
    event.stopImmediatePropagation();
    // The cases run from the most pressing to the least: a visible match, the two screens that are
    // kept, anything else in the top layer, and last the question whether to quit. Each press
    // handles one of them.
    if (GAME && GAME->_art->visible()) {
        GAME->onFlagClick();
    } else if (USERS->isOpen()) {
        // The screens made once close as their close button does, so they open again as new.
        USERS->onBtnClose();
    } else if (RANKING->isOpen()) {
        RANKING->onBtnClose();
    } else if (_clipTop->numChildren() > 0) {
        removeBackground(*_clipTop);
    } else {
        orvex::PopUpOptions options;
        options.myType = "yesno";
        options.callback = [this](runtime::Event& answer) { onExitQuestionResponse(answer); };
        showAlertWarning(lang("EXIT_QUESTION"), options);
    }
}

void ZiboMobileiOS::onExitQuestionResponse(runtime::Event& event) {
    const auto* button = event.currentTargetAs<runtime::Node>();
    // "btn01" is the second button, which is YES because resolveOptions lists NO before YES for
    // "yesno". Changing that order would turn the answer round.
    if (button != nullptr && button->name() == "btn01") {
        exitApp();
        device().exit();
        return;
    }
    removeBackground(*_clipTop);
}

bool ZiboMobileiOS::checkConnection() const {
    bool wifi = LOCAL_DEBUG_MODE;
    bool mobile = false;
    // Only active interfaces with a known name count: en0, en1 or wifi, and pdp_ip0 to pdp_ip2 or
    // mobile. The words wifi and mobile match in any case, the other names exactly. Debug mode
    // reports a connection without any interface.
    for (const auto& net : services_.device.networkInterfaces()) {
        if (!net.active) {
            continue;
        }
        const std::string lower = lowerCase(net.name);
        wifi = wifi || net.name == "en0" || net.name == "en1" || lower == "wifi";
        mobile = mobile || net.name == "pdp_ip0" || net.name == "pdp_ip1" || net.name == "pdp_ip2" ||
                 lower == "mobile";
    }
    const bool present = wifi || mobile;
    runtime::Log::debug("checkConnection", present ? "true" : "false");
    return present;
}

// ---- lobby-ready checklist ----------------------------------------------

void ZiboMobileiOS::setFunctionsToSetLobbyAsReady(std::vector<std::string> names) {
    // This and the next four methods pass straight on to static functions of LobbyController, so
    // the checklist belongs to the process and not to this object.
    orvex::LobbyController::setFunctionsToSetLobbyAsReady(std::move(names));
}
void ZiboMobileiOS::setFunctionDone(const std::string& name) {
    orvex::LobbyController::setFunctionDone(name);
}
void ZiboMobileiOS::resetFunctionsDone() {
    orvex::LobbyController::resetFunctionsDone();
}
bool ZiboMobileiOS::checkIfFunctionIsDone(const std::string& name) const {
    return orvex::LobbyController::checkIfFunctionIsDone(name);
}
std::vector<std::string> ZiboMobileiOS::checkAllFunctionsToSetLobbyAsReady() const {
    return orvex::LobbyController::checkAllFunctionsToSetLobbyAsReady();
}

// ---- promotion ----------------------------------------------------------

void ZiboMobileiOS::getAllZibsPresentation() {
    auto loader = std::make_shared<runtime::Loader>(myLoaderContext);
    loader->setName("generic");
    // Kept hidden until onAllZibsPresentationLoaded has sized and placed the picture. If the load
    // fails or the art does not fit what is expected, it stays hidden.
    loader->setVisible(false);
    _ncPresentation->addChild(loader);
    // A number from 0 to 100 is added to the address, so 0.123 gives 13. A repeated start is then
    // likely to ask with another query and not get a cached copy.
    const int query = static_cast<int>(std::ceil(runtime().randomUnit() * 100));
    orvex::SimpleUtils::load(
        loader, "assets/promos/allZibs01?" + std::to_string(query),
        [this](runtime::Event*, orvex::SimpleUtils::Params&) { onAllZibsPresentationLoaded(); });
}

void ZiboMobileiOS::onAllZibsPresentationLoaded() {
    auto loader = _ncPresentation->childAs<runtime::Loader>("generic");
    if (!loader || !loader->loaded()) {
        return;
    }
    auto art = std::dynamic_pointer_cast<runtime::Container>(loader->content());
    auto bg = art ? art->childByName("bg") : nullptr;
    const double screen = runtime().stage().fullScreenWidth();
    // Besides catching missing art, this keeps the loop below finite: a screen width of zero would
    // make the step zero, and the width would never change.
    if (!bg || art->width() <= 0 || screen <= 0) {
        return;
    }
    // Widen (or narrow) in hundredths of the screen until the promotion's own background spans it.
    const double step = screen / 100;
    double bgWidth = bg->width() * art->scaleX();
    const double direction = bgWidth < screen ? 1 : -1;
    // The background's width is measured once and then counted on by the same step as the art. On
    // a screen 1000 wide the step is 10: a width of 955 grows five times to 1005, and one of 1032
    // shrinks four times to 992. The result is thus within one step of the screen.
    while (direction > 0 ? bgWidth < screen : bgWidth > screen) {
        art->setWidthKeepAspect(art->width() + direction * step);
        bgWidth += direction * step;
    }
    // Only 95 percent of the height is counted, so the lowest part hangs below the edge. On a
    // screen 800 high, art 400 high is placed at y 420.
    art->setY(runtime().stage().fullScreenHeight() - 0.95 * art->height());
    loader->setVisible(true);
}

// ---- language, sounds, setup panel --------------------------------------

void ZiboMobileiOS::loadXMLLang(const std::string& language) {
    const std::string code = LanguageTable::fileCodeFor(language);
    // A fresh query each time, so no cached copy stands in for the file.
    const std::string query = std::to_string(runtime().randomUnit() * 1500);
    services_.http.get(
        runtime::HttpRequest{"data/" + code + ".xml?" + query},
        [this, code](const runtime::HttpResponse& response) {
            std::string error;
            // The table is parsed into a local first and XMLLang changes only on success. An
            // unreadable file is reported through the same path as a failed transfer.
            auto table = LanguageTable::parse(response.body, error);
            if (!table) {
                runtime::Log::error(logClass, "loadXMLLang", code + ".xml unreadable: " + error);
                onLangFailed(static_cast<int>(runtime::HttpErrorCode::Transfer));
                return;
            }
            XMLLang = std::make_shared<const LanguageTable>(std::move(*table));
            onLangLoaded();
        },
        [this](const runtime::HttpError& error) { onLangFailed(static_cast<int>(error.code)); });
}

void ZiboMobileiOS::onLangFailed(int code) {
    // Set before the alert, so a layout that is waiting for a stored login stops expecting it at
    // its next check. The alert's text is plain because no table exists to look it up in.
    langFailed_ = true;
    showAlert("onXMLLoadError >> " + std::to_string(code));
}

void ZiboMobileiOS::onLangLoaded() {
    // The texts usually need less time than the skins, and a login should find a match screen to
    // work with. This tries again every 100 ms until getGame has made one.
    if (!_loginBox || !GAME) {
        later(100, [this] { onLangLoaded(); });
        return;
    }
    setLoginBoxLanguage();
    setMenuMobileLanguage();
    // A Facebook link wins over a stored nick, because of the return. With neither, nothing logs
    // in by itself and the login box waits for the player.
    if (SO->has("facebookLink")) {
        platform = "FACEBOOK";
        onLoginWithFacebook(false);
        return;
    }
    const auto nick = SO->getText("u");
    if (nick && !isOneOf(*nick, placeholderNicks)) {
        platform = "ORVEX";
        loginDirectly();
    }
}

void ZiboMobileiOS::playSound(const std::string& name, int type, int loops) {
    sounds_->playSound(name, type, loops);
}

void ZiboMobileiOS::getRandomBackgroundMusic() {
    sounds_->getRandomBackgroundMusic();
}

void ZiboMobileiOS::onBtnSetupClick(runtime::Event* event) {
    sideMenu_->beforeOpening(event, true);
    setupPanel_->open();
}

// ---- login box ----------------------------------------------------------

void ZiboMobileiOS::setLoginBoxLanguage() {
    setText(*_loginBox, "btnLogin.txt", lang("LOGIN"));
    setText(*_loginBox, "btnRegister.txt", lang("REGISTER"));
    setText(*_loginBox, "btnFacebook.txt", lang("LINK_WITH_FACEBOOK"));
    setText(*_loginBox, "txtRemember", lang("REMEMBER_ME"));
}

void ZiboMobileiOS::setListeners() {
    // Called when the match screen is made and again after the login box has gone back to its
    // first frame, so both helpers must cope with being asked more than once.
    loginBox_->setListeners();
    sideMenu_->setListeners();
}

void ZiboMobileiOS::slideLoadingTextIn() {
    // The text starts far to the right and glides to the middle within a second. The box is only
    // made transparent, not hidden; layoutLoginBox gives it back its alpha if the login does not
    // come.
    _loadingText->setPosition(2500, _logo->y() + _logo->height());
    _loadingText->setVisible(true);
    runtime().tweens().to(_loadingText, 1, runtime::TweenProps().x(runtime().stage().stageWidth() / 2));
    _loginBox->setAlpha(0);
}

void ZiboMobileiOS::loginDirectly() {
    slideLoadingTextIn();
    // The delay equals the length of the slide, so the network test and the login begin once the
    // text has arrived.
    later(1000, [this] { finishStoredLogin(); });
}

void ZiboMobileiOS::finishStoredLogin() {
    if (!checkConnection()) {
        // Nothing will log in by itself now: let the player go on from the login box.
        storedLoginGaveUp_ = true;
        showAlertWarning(lang("CANT_CONNECT"), std::nullopt, lang("ERROR_TITLE"));
        // If the layout is already waiting, it is asked to look again now that storedLoginGaveUp_
        // is set. If none has been asked for, the first one will see the flag itself.
        if (layoutAsked_) {
            testInfoUserToShowIsland();
        }
        return;
    }
    // The login data must be in place before newSrvController, because the factory gets this
    // object to make the controller from. A missing password becomes an empty one.
    par_userName = SO->getText("u").value_or("");
    par_pwd = credentials_->get(storeName, "p").value_or("");
    _loginBox->setVisible(false);
    newSrvController();
}

void ZiboMobileiOS::rememberLogin(const std::string& nick, const std::string& password) {
    SO->set("u", nick);
    // The nick goes into the local store and the password into the credential store only. If the
    // latter fails, the current login goes on and just the next start is affected.
    if (!credentials_->put(storeName, "p", password)) {
        runtime::Log::warn(logClass, "rememberLogin",
                           "the password could not be kept; the next start asks again");
    }
}

void ZiboMobileiOS::onLogin() {
    loginBox_->onLogin();
}

void ZiboMobileiOS::onLoginForTheFirstTime() {
    loginBox_->onLoginForTheFirstTime();
}

void ZiboMobileiOS::initNickRegister() {
    loginBox_->initNickRegister();
}

void ZiboMobileiOS::showLoginBoxAgain() {
    loginBox_->showLoginBoxAgain();
}

// ---- user-info panel, own piece, island ---------------------------------

void ZiboMobileiOS::showInfoUser(int coins, const std::string& id, const orvex::UserStats& stats, int credits,
                                 int achievements, bool isA) {
    (void)credits;
    (void)achievements;
    (void)isA;
    // Id "0" leaves the name as it is. Filling it has a second effect: testInfoUserToShowIsland
    // sees the text and goes ahead with the layout.
    if (id != "0" && _srv) {
        setText(*_clipLobby, "infoUser.txtName", _srv->NICKNAME);
    }
    _logo->setVisible(false);
    _loadingText->setVisible(false);
    setText(*_clipLobby, "infoUser.txtStars", std::to_string(stats.level));
    setText(*_clipLobby, "userCoins.txt", std::to_string(coins));
    if (STORE) {
        setText(*STORE->art(), "actualCoins.txt1", std::to_string(coins));
    }
    setText(*_clipLobby, "infoUser.txtPoints", std::to_string(stats.points));
    const auto background = _clipLobby->findPath("infoUser.pointsBg");
    const auto bar = _clipLobby->findPath("infoUser.tillNowPoints");
    if (background && bar) {
        // The percentage is limited first, so the bar can neither run past its background nor get
        // a negative width. With a background 200 wide, 35 gives 70 and 150 gives 200.
        const int percent = std::clamp(stats.percent, 0, 100);
        bar->setWidth(background->width() * percent / 100.0);
    }
}

void ZiboMobileiOS::getYourMainSkin() {
    if (!_srv) {
        runtime::Log::info(logClass, "getYourMainSkin", "no connection; not asked");
        return;
    }
    // Only sends the question. The answer comes back later through onInventoryEquippedRecieved,
    // which hands it to the own-skin helper.
    _srv->getInventoryEquipped();
}

void ZiboMobileiOS::onInventoryEquippedRecieved(const std::vector<EquippedItem>& entries) {
    ownSkin_->onInventoryEquippedRecieved(entries);
}

void ZiboMobileiOS::setScenario(int scenario, int zone, int subZone) {
    islandMap_->setScenario(scenario, zone, subZone);
}

void ZiboMobileiOS::onNewRoomByZone(orvex::Zone& zone) {
    islandMap_->onNewRoomByZone(zone);
}

void ZiboMobileiOS::onLoginWithFacebook(bool fromTap) {
    facebookSignIn_->onLoginWithFacebook(fromTap);
}

// Reached only from a lost connection of a Google login, so the platform
// is already Google.
void ZiboMobileiOS::onLoginForTheFirstTimeWithGoogle(const std::string& code) {
    SO->set("googleCred", true);
    loginWithGoogleCode(code);
}

void ZiboMobileiOS::onGooglePlusEnter(const std::string& code) {
    platform = orvex::Platforms::GOOGLE;
    loginWithGoogleCode(code);
}

// The code goes to the server as the login's proof; it is a secret like a
// password and stays in memory only.
void ZiboMobileiOS::loginWithGoogleCode(const std::string& code) {
    par_zone = "rizarazAvad";
    // Nick and password of an earlier login are wiped so that the code is the only proof the new
    // controller finds. All of this has to happen before the controller is made.
    par_userName.clear();
    par_pwd.clear();
    par_code = code;
    newSrvController();
}

OAuth2Google& ZiboMobileiOS::newOAuth2Google() {
    // Replaces and destroys the sign-in object of an earlier attempt, so a reference returned
    // before is no longer valid after this call.
    oauth2Google_ = std::make_unique<OAuth2Google>(services_.oauth, services_.googleAccount);
    oauth2Google_->ROOT = this;
    return *oauth2Google_;
}

void ZiboMobileiOS::newSrvController() {
    if (!controllerFactory) {
        runtime::Log::warn(logClass, "newSrvController", "no connection controller to make, not connecting");
        return;
    }
    // The new controller takes the place of the old one. Without a factory the method returns
    // above and _srv stays what it was, so callers test it before use.
    _srv = controllerFactory(*this);
}

void ZiboMobileiOS::showLoginBoxAfterLogOut() {
    SO->clear();
    // Nothing of the old account may log in again by itself: its controller
    // logs out, forgets the friends and goes.
    if (_srv) {
        // Reconnecting is switched off before the log-out, so that the closing connection is not
        // taken for a lost one and opened again.
        _srv->reConnect = false;
        _srv->logOut();
    }
    _srv.reset();
    // The login data lives in members of this object and would outlast the controller. Clearing it
    // keeps the next controller from being made with the old account's data.
    par_userName.clear();
    par_pwd.clear();
    par_accessToken.clear();
    par_code.clear();
    par_tokenExpires = 0;
    loginFacebookMode = false;
    IS_LOGGED = false;
    _loginBox->stopAt(1);
    setLoginBoxLanguage();
    setListeners();
    _loginBox->setVisible(true);
    // Hiding the lobby also steers the layout: setPositions lays out the login box only while the
    // lobby is not visible.
    _clipLobby->setVisible(false);
    clipLoader->setVisible(true);
    const auto device = deviceRect();
    // Wider than in layoutLoginBox, which uses half the width: on a screen 1000 wide the box gets
    // 800 and starts at x 100. The logo is sized from the box afterwards, so the box has to come
    // first.
    _loginBox->setWidthKeepAspect(0.8 * device.width);
    _loginBox->setPosition((device.width - _loginBox->width()) / 2,
                           (device.height - _loginBox->height()) / 2);
    _logo->setHeightKeepAspect(_loginBox->height() / 4);
    _logo->setPosition(device.width / 2, _loginBox->y() - 1.25 * _logo->height());
    _logo->setVisible(true);
    _loginBox->setAlpha(0);
    runtime().tweens().to(_loginBox, 1, runtime::TweenProps().alpha(1));
}

// ---- pop-ups ------------------------------------------------------------

void ZiboMobileiOS::showAlert(const std::string& text) {
    const auto device = deviceRect();
    // Added before the pop-up so that it lies beneath it and above whatever is already in the
    // layer. The other alerts keep the same order.
    createBlackBackground(*_clipTop);
    auto popup = std::make_shared<orvex::PopUpAlertView>();
    popup->ROOT = this;
    popup->init(_clipTop.get(), runtime::Rect::of(0, 0, device.width - 5, device.height - 5));
    popup->message = text;
    popup->show();
    if (!XMLLang) {
        // Without a language table the OK is the app's own word, so the alert can always be closed.
        setText(*popup->mc(), "btnUnique.txt", "OK");
    }
}

std::optional<orvex::PopUpOptions> ZiboMobileiOS::resolveOptions(std::optional<orvex::PopUpOptions> options) {
    // No options at all stays no options, and the pop-up then keeps the buttons and callback it
    // starts with.
    if (!options) {
        return std::nullopt;
    }
    std::vector<std::string> preset;
    if (options->myType == "yesno") {
        preset = {lang("NO"), lang("YES")};
    } else if (options->myType == "buyCoins") {
        preset = {lang("CANCEL"), lang("GET_MORE")};
    }
    // An alert without its own callback closes by emptying the whole top layer, including any
    // screen beneath. Callers that want to keep that screen must pass a callback, as checkGetCoins
    // shows.
    if (!options->callback) {
        options->callback = [this](runtime::Event&) { onRemoveTopPopup(); };
    }
    // Buttons given by the caller win over the preset of the type; with neither there is a single
    // OK. A "yesno" without buttons gets NO first and YES second.
    if (!options->buttons) {
        options->buttons = preset.empty() ? std::vector<std::string>{lang("OK")} : preset;
    }
    return options;
}

void ZiboMobileiOS::openNormalAlert(const std::string& text, std::optional<orvex::PopUpOptions> options,
                                    std::optional<std::string> title, const std::string& backdropName,
                                    bool withInput) {
    const auto device = deviceRect();
    // Must be read before the options are moved into resolveOptions below. Options that bring
    // their own background suppress the standard one.
    if (!options || !options->background) {
        createBlackBackground(*_clipTop, nullptr, backdropName);
    }
    auto resolved = resolveOptions(std::move(options));
    auto popup = std::make_shared<orvex::PopUpAlertView>();
    popup->ROOT = this;
    popup->init(_clipTop.get(), runtime::Rect::of(0, 0, device.width, device.height));
    popup->title = title.value_or("Zibos Rururi");
    popup->message = text;
    if (resolved) {
        popup->buttons = resolved->buttons;
        popup->callback = resolved->callback;
        // The prompt is passed on only for an alert with an input field; other alerts ignore it
        // even if it was set.
        if (withInput && resolved->prompt) {
            popup->prompt = *resolved->prompt;
        }
    }
    if (withInput) {
        popup->showWithTextInput();
    } else {
        popup->show();
    }
}

void ZiboMobileiOS::showAlertWarning(const std::string& text, std::optional<orvex::PopUpOptions> options,
                                     std::optional<std::string> title) {
    // The backdrop's name matters: checkGetCoins looks for "alertSquare" to remove it with its
    // alert. Alerts with a text input use "square", the name removeBlackBackground looks for.
    openNormalAlert(text, std::move(options), std::move(title), "alertSquare", false);
}

void ZiboMobileiOS::showAlertWithTextInput(const std::string& text,
                                           std::optional<orvex::PopUpOptions> options,
                                           std::optional<std::string> title) {
    openNormalAlert(text, std::move(options), std::move(title), "square", true);
    playSound("buttonTap");
}

void ZiboMobileiOS::showAlertScenarioComplete(int scenario) {
    const auto device = deviceRect();
    createBlackBackground(*_clipTop);
    auto popup = std::make_shared<orvex::PopUpAlertView>();
    popup->ROOT = this;
    popup->init(_clipTop.get(), runtime::Rect::of(0, 0, device.width, device.height), "scenarioComplete");
    popup->title = lang("NEXT_SCENARIO_UNLOCK");
    popup->showAlertScenarioComplete(scenario);
    if (GAME) {
        GAME->setScenarioCompleteToShow(-1);
    }
}

void ZiboMobileiOS::showConnectionLost() {
    orvex::PopUpOptions options;
    options.callback = [this](runtime::Event& event) { onSuscribe(event); };
    showAlertWarning(lang("LOST_CONNECTION_3"), options,
                     lang("LOST_CONNECTION_0") + " " + lang("LOST_CONNECTION_1"));
}

void ZiboMobileiOS::onSuscribe(runtime::Event&) {
    // The alert stays open: each further tap asks for a connection again.
    if (_srv) {
        _srv->onPanelConnectClick();
    }
}

void ZiboMobileiOS::createBlackBackground(runtime::Container& clip, const runtime::Node* clipOver,
                                          const std::string& name) {
    const auto& stage = runtime().stage();
    const double width = stage.stageWidth();
    const double height = stage.stageHeight();
    auto backdrop = std::make_shared<runtime::Shape>();
    backdrop->setName(name);
    runtime::GradientBox box{width, height, std::numbers::pi / 2, 25, 0};
    backdrop->beginGradientFill(runtime::GradientType::Linear,
                                {{0x000000, 0.7, 30}, {0x000000, 0.7, 70}, {0x000000, 0.7, 180}}, box);
    // The window's corner is converted into the clip's own coordinates, and the shape is drawn at
    // twice the window's width and height. It therefore still covers the window if the clip is
    // offset.
    const auto origin = clip.globalToLocal({0, 0});
    backdrop->drawRect(origin.x, origin.y, 2 * width, 2 * height);
    backdrop->endFill();
    clip.addChild(backdrop);
    // The backdrop was added last and so lies on top. Swapping it with clipOver turns [a, over, b,
    // backdrop] into [a, backdrop, b, over], which leaves clipOver in front. A clipOver that is
    // not a child of the clip is ignored.
    if (clipOver != nullptr && clip.indexOf(clipOver)) {
        clip.swapChildren(backdrop.get(), clipOver);
    }
}

void ZiboMobileiOS::removeBlackBackground(runtime::Container& clip) {
    if (auto square = clip.childByName("square")) {
        clip.removeChild(square);
    }
}

void ZiboMobileiOS::removeBackground(runtime::Container& clip) {
    clip.removeAllChildren();
}

void ZiboMobileiOS::onRemoveTopPopup(const std::vector<std::shared_ptr<runtime::Node>>& clips) {
    for (const auto& clip : clips) {
        // Entries that are null or no longer in the top layer are skipped, so a second tap on the
        // same button does no harm. The sound plays even when nothing was removed.
        if (clip && _clipTop->indexOf(clip.get())) {
            _clipTop->removeChild(clip);
        }
    }
    playSound("buttonTap");
}

void ZiboMobileiOS::onRemoveTopPopup() {
    removeBackground(*_clipTop);
    playSound("buttonTap");
}

// ---- challenges -----------------------------------------------------------

void ZiboMobileiOS::showAlertChallenge(const std::string& user) {
    const auto device = deviceRect();
    createBlackBackground(*_clipTop);
    auto popup = std::make_shared<orvex::PopUpAlertView>();
    popup->ROOT = this;
    popup->init(_clipTop.get(), runtime::Rect::of(0, 0, device.width, device.height), "challenge");
    popup->showChallenge(user);
}

// Its cancel gives up the wait as well as the room the challenge opened.
void ZiboMobileiOS::showWaitingForAnswer() {
    // Empties the whole top layer first, so the challenge pop-up and its backdrop do not stay
    // under the waiting one.
    onRemoveTopPopup();
    createBlackBackground(*_clipTop);
    const auto device = deviceRect();
    auto popup = createClip("PopupWaitUsers");
    popup->setName("popup");
    _clipTop->addChild(popup);
    // Scaling with kept proportions needs a width to start from, so art without any size is left
    // as it is.
    if (popup->width() > 0) {
        popup->setWidthKeepAspect(device.width / 2);
    }
    popup->setPosition(device.width / 2 - popup->width() / 2, device.height / 2 - popup->height() / 2);
    setText(*popup, "btnCancel.txt", lang("CANCEL"));
    setText(*popup, "txt", lang("WAITING_FOR_FRIEND_ANSWER"));
    if (auto cancel = popup->childByName("btnCancel")) {
        // The label inside the button no longer takes the tap itself, so the button as a whole is
        // what gets tapped.
        cancel->setChildrenTappable(false);
        cancel->addListener(runtime::EventType::tap, [this](runtime::Event&) {
            onRemoveTopPopup();
            WAITING_INVITATION = false;
            if (GAME) {
                GAME->onClickExitGame(true);
            }
        });
    }
}

void ZiboMobileiOS::onPlayRandomOponent() {
    // A stage number packs zone and sub-zone together as zone * subZoneCount + subZone. The
    // division drops the remainder, and the next line gets it back: if the count were 5, stage 13
    // would give zone 2 and sub-zone 3.
    const int zone = SCENARIO / orvex::Zone::subZoneCount;
    const int subZone = SCENARIO - orvex::Zone::subZoneCount * zone;
    const auto record = orvex::ZonesToPlay::getZoneObjectById(zone);
    // The price is read from the zone's record, so an unknown zone cannot be played, and without a
    // controller there is nobody to ask. In both cases the request ends with a log line.
    if (!record || !_srv) {
        runtime::Log::warn(logClass, "onPlayRandomOponent", "no zone for stage " + std::to_string(SCENARIO));
        return;
    }
    _srv->onPlayNowScenarioClick(zone, subZone, record->coinsOf(subZone));
}

} // namespace app
