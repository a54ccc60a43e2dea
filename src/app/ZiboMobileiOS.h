#pragma once

#include "AppServices.h"
#include "AppSounds.h"
#include "LanguageTable.h"
#include "orvex/utils/constants/ZonesToPlay.h"
#include "orvex/views/PopUpOptions.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"
#include "runtime/sound/SoundChannel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runtime {
class CredentialStore;
class Event;
class LoadQueue;
class LocalStore;
} // namespace runtime

namespace extensions {
class AdEvent;
}

namespace orvex {
struct UserStats;
struct Zone;
class FriendsView;
class GameView;
class GetCoinsView;
class InventoryView;
class ProfileView;
class HelperView;
class TipsView;
class RankingView;
class SetupPanel;
class SrvController;
class StoreView;
class SocialFriendsView;
class UsersView;
} // namespace orvex

namespace app {

struct EquippedItem;
class IslandMap;
class LobbyNotices;
class FacebookSignIn;
class LoginBoxController;
class OAuth2Google;
class OwnSkin;
class SideMenu;

// The app's root object: the first object made and the last one alive. It
// builds the seven layers, runs the start-up from the brand intro to the
// first layout and the automatic login, and holds what every screen shares.
// Every wait is a delayed call on the runtime's clock.
class ZiboMobileiOS : public runtime::Container {
public:
    using ControllerFactory = std::function<std::shared_ptr<orvex::SrvController>(ZiboMobileiOS&)>;

    explicit ZiboMobileiOS(AppServices services);
    ~ZiboMobileiOS() override;

    // Layers, bottom to top.
    std::shared_ptr<runtime::Container> clipBg;
    std::shared_ptr<runtime::Clip> _clipLobby;
    std::shared_ptr<runtime::Clip> _menuMobile;
    std::shared_ptr<runtime::Clip> _clipTutorial;
    std::shared_ptr<runtime::Container> clipGame;
    std::shared_ptr<runtime::Container> clipLoader;
    std::shared_ptr<runtime::Container> _clipTop;

    // The start-up layer's clips, bottom to top.
    std::shared_ptr<runtime::Clip> _initBrands;
    std::shared_ptr<runtime::Clip> _bgPresentation;
    std::shared_ptr<runtime::Clip> _logo;
    std::shared_ptr<runtime::Container> _ncPresentation;
    std::shared_ptr<runtime::Clip> _loginBox;
    std::shared_ptr<runtime::Clip> _loadingText;

    // Services.
    std::shared_ptr<const LanguageTable> XMLLang;
    std::shared_ptr<orvex::SrvController> _srv;
    std::unique_ptr<runtime::LocalStore> SO;
    runtime::LoaderContext& myLoaderContext;
    std::unique_ptr<runtime::LoadQueue> _assetsQueue;
    // The zone table as built at start; position in the list is the zone id.
    std::shared_ptr<orvex::ZonesToPlay::ZoneList> zones;

    // Screens.
    std::shared_ptr<orvex::GameView> GAME;
    std::shared_ptr<orvex::FriendsView> FRIENDS;
    std::shared_ptr<orvex::UsersView> USERS;
    // The invitation screen of the latest opening; a new one each time.
    std::shared_ptr<orvex::SocialFriendsView> INVITE;
    std::shared_ptr<orvex::RankingView> RANKING;
    std::shared_ptr<orvex::StoreView> STORE;
    std::shared_ptr<orvex::InventoryView> INVENTORY;
    std::shared_ptr<orvex::GetCoinsView> GETCOINS;
    std::shared_ptr<orvex::ProfileView> PROFILE;
    std::shared_ptr<orvex::HelperView> HELPER;
    std::unique_ptr<orvex::TipsView> TIPS;

    // Device and layout.
    std::optional<runtime::Rect> deviceSize;
    runtime::Rect adSize = runtime::Rect::of(0, 0, 0, 100);
    double screenCoe = 0;
    bool horizontal = false;
    double GLOBAL_SCALE = 1;
    double LOGO_ORI_WIDTH = 0;
    double LOGO_ORI_HEIGHT = 0;
    std::string LANGUAGE;
    std::string OS;

    // Player and match state.
    double LOCAL_ID = 0;
    bool IS_LOGGED = false;
    int SCENARIO = 0;
    bool FIRST_MATCH = false;
    bool WAITING_INVITATION = false;
    bool TUTORIAL_MODE = false;
    std::string NOTIFICATION_TYPE;

    // Login.
    std::string platform;
    bool registerMode = false;
    bool registerModeProccess = false;
    bool loginFacebookMode = false;
    std::string par_userName;
    std::string par_pwd;
    std::string par_email;
    std::string par_bday;
    std::string par_lang;
    std::string par_zone;
    std::string par_code;
    std::string par_accessToken;
    double par_tokenExpires = 0;

    // Sound.
    bool MUSIC_ON = true;
    bool EFFECTS_ON = true;
    runtime::SoundChannel MUSIC_CHANNEL;
    runtime::SoundChannel EFFECTS_CHANNEL;

    // Switches that no operation sets.
    bool ACTIVE_TUTORIAL_FOR_NEW_USERS = false;
    // The lobby tour that follows the tutorial match: set when that match ends, never cleared.
    bool playingLobbyTutorial = false;
    int TUT_CURRENT_STEP = 1;
    int TUT_PREV_STEP = 0;
    bool LOCAL_DEBUG_MODE = false;

    extensions::AdNetwork& adnet;

    // Every login attempt asks this for its new controller (the host sets it;
    // tests put their own here). Without one nothing connects.
    ControllerFactory controllerFactory;

    // A clip of the app's art library by class name, tagged with it.
    std::shared_ptr<runtime::Node> createArt(const std::string& className) const;
    std::shared_ptr<runtime::Clip> createClip(const std::string& className) const;
    // The loaded language text of a key; empty while no language file has loaded.
    std::string lang(std::string_view key) const;

    void initGameTimer();

    // Layout.
    void handleResize(bool force = false);
    void testInfoUserToShowIsland();
    void setPositions();
    void createSea();

    // Adverts.
    void configAds();
    void showAds();
    void showInterstitialAds();
    void hideAds();
    void onAdReceived(runtime::Event& event);
    void onAdFailedReceive(runtime::Event* event = nullptr);
    void onAdFailed(runtime::Event& event);

    // Life cycle (armed on "android" only).
    void exitApp();
    void openApp();
    void handleKeys(runtime::Event& event);
    void onExitQuestionResponse(runtime::Event& event);
    bool checkConnection() const;

    // The lobby-ready checklist, for the rest of the app.
    void setFunctionsToSetLobbyAsReady(std::vector<std::string> names);
    void setFunctionDone(const std::string& name);
    void resetFunctionsDone();
    bool checkIfFunctionIsDone(const std::string& name) const;
    std::vector<std::string> checkAllFunctionsToSetLobbyAsReady() const;

    // Promotion.
    void getAllZibsPresentation();
    void onAllZibsPresentationLoaded();

    // Language, sounds and the setup panel.
    void loadXMLLang(const std::string& language);
    void onLangLoaded();
    void playSound(const std::string& name, int type = 1, int loops = 1);
    void getRandomBackgroundMusic();
    void onBtnSetupClick(runtime::Event* event = nullptr);
    AppSounds& sounds() { return *sounds_; }

    // Login box.
    void setLoginBoxLanguage();
    void setListeners();
    void loginDirectly();
    // The social-network sign-in; only a tap may open a new session.
    void onLoginWithFacebook(bool fromTap);
    // The Google logins with the provider's authorisation code; only the
    // first-time one remembers on the device that Google was used.
    void onLoginForTheFirstTimeWithGoogle(const std::string& code);
    void onGooglePlusEnter(const std::string& code);
    // A new Google sign-in, kept in place of the last one; the caller starts it.
    OAuth2Google& newOAuth2Google();
    // The loading text slides in under the logo while the box fades.
    void slideLoadingTextIn();
    // The controller of a new login attempt, kept as _srv.
    void newSrvController();
    // After a confirmed log-out: the login box on frame 1 over the start-up layer.
    void showLoginBoxAfterLogOut();
    // Keeps the nick in the settings store and the password in the credential store.
    void rememberLogin(const std::string& nick, const std::string& password);

    // The server's login outcomes and the new player's nickname form.
    void onLogin();
    void onLoginForTheFirstTime();
    void initNickRegister();
    void showLoginBoxAgain();

    // The user-info panel and the own piece.
    void showInfoUser(int coins, const std::string& id, const orvex::UserStats& stats, int credits,
                      int achievements = 0, bool isA = true);
    void getYourMainSkin();
    void onInventoryEquippedRecieved(const std::vector<EquippedItem>& entries);

    // The island map.
    void setScenario(int scenario, int zone = 0, int subZone = 0);
    void onNewRoomByZone(orvex::Zone& zone);

    LoginBoxController& loginBox() { return *loginBox_; }
    IslandMap& islandMap() { return *islandMap_; }
    OwnSkin& ownSkin() { return *ownSkin_; }
    // The device rectangle of the layout, taken from the stage until the first layout sets it.
    runtime::Rect deviceRect();

    // The side menu and the screens it opens; each opener also serves as a tap handler and an
    // alert callback.
    void onOpenMenu(runtime::Event* event = nullptr);
    void onCloseMenu(runtime::Event* event = nullptr);
    void setMenuMobileLanguage();
    void onBtnShopClick(runtime::Event* event = nullptr);
    void onBtnInventoryClick(runtime::Event* event = nullptr);
    void onBtnFriendsClick(runtime::Event* event = nullptr);
    void onBtnUsersClick(runtime::Event* event = nullptr);
    void openSocialFriendsView();
    // The tutorial match left by its way back to the lobby: connects again and runs the lobby tour.
    void initAfterTutorial();
    // With the switch on, zone 0 leads a player who has not finished the tour into the tutorial match.
    bool offersTutorialMatch(int zoneId) const;
    // The match screen plays the tutorial match, without the server (the island's entry).
    void playTutorial();
    void onBtnRankingClick(runtime::Event* event = nullptr);
    void onBtnCoinClick(runtime::Event* event = nullptr);
    // The not-enough-coins alert's answer: get-more (btn01) leads to the free coins.
    void checkGetCoins(runtime::Event* event);
    void onBtnProfileClick(runtime::Event* event = nullptr);
    void onBtnHelperClick(runtime::Event* event = nullptr);
    // The tips, each shown at most once a run; nothing in the game asks for them yet.
    void showTipXmas();
    void showTipHeroes();
    void onPlayNowClick(runtime::Event* event = nullptr);
    SideMenu& sideMenu() { return *sideMenu_; }
    LobbyNotices& notices() { return *notices_; }

    // Pop-ups.
    void showAlert(const std::string& text);
    void showAlertWarning(const std::string& text, std::optional<orvex::PopUpOptions> options = std::nullopt,
                          std::optional<std::string> title = std::nullopt);
    void showAlertWithTextInput(const std::string& text,
                                std::optional<orvex::PopUpOptions> options = std::nullopt,
                                std::optional<std::string> title = std::nullopt);
    void showAlertScenarioComplete(int scenario);
    // The lost-connection alert; its one button asks the live controller to connect again.
    void showConnectionLost();

    // Challenges: the challenge pop-up (against the named user, or choosing a
    // friend first), the wait for the friend's answer, play now and a match
    // against anyone at the player's stage.
    void showAlertChallenge(const std::string& user = "");
    void showWaitingForAnswer();
    void onPlayRandomOponent();
    void onSuscribe(runtime::Event& event);
    void createBlackBackground(runtime::Container& clip, const runtime::Node* clipOver = nullptr,
                               const std::string& name = "square");
    void removeBlackBackground(runtime::Container& clip);
    void removeBackground(runtime::Container& clip);
    // Removes those of the clips that are still on the top layer, then plays the button sound.
    void onRemoveTopPopup(const std::vector<std::shared_ptr<runtime::Node>>& clips);
    // Clears the whole top layer, then plays the button sound; also the default alert callback.
    void onRemoveTopPopup();

    runtime::Runtime& runtime() { return services_.runtime; }
    runtime::Device& device() { return services_.device; }
    const AppServices& services() const { return services_; }
    bool presentationFinished() const { return PRESENTATION_FINISHED; }
    bool advertSettled() const { return adPresent; }

private:
    void playLobbyTutorial();
    void nextTutorialStep(int step, std::int64_t afterMs);
    void glowForTutorial(const std::shared_ptr<runtime::Node>& node);
    void buildLayers();
    void buildStartupLayer();
    void startIntro();
    void placeLoadingText();
    void openStore();
    void createLobbyScreens();
    void onIntroFrame();
    void loadSkins();
    void onSkinCompleteHandler();
    void onSkinErrorHandler(runtime::Event& event);
    void getGame();
    void armLifeCycle();
    void armResize();
    void onResize();
    void onBannerReceived(const extensions::AdEvent& ad);
    void onInterstitialReceived();
    void afterFirstLayout();
    void layoutLoginBox();
    void layoutLobbyClip();
    void onLangFailed(int code);
    bool storedLoginExpected() const;
    void finishStoredLogin();
    void loginWithGoogleCode(const std::string& code);
    void wireRootLink();
    // The preset, the callback and the labels an alert's options stand for; nothing without options.
    std::optional<orvex::PopUpOptions> resolveOptions(std::optional<orvex::PopUpOptions> options);
    void openNormalAlert(const std::string& text, std::optional<orvex::PopUpOptions> options,
                         std::optional<std::string> title, const std::string& backdropName, bool withInput);
    void later(std::int64_t ms, std::function<void()> fn);

    AppServices services_;
    std::unique_ptr<runtime::CredentialStore> credentials_;
    std::unique_ptr<AppSounds> sounds_;
    std::unique_ptr<orvex::SetupPanel> setupPanel_;
    std::unique_ptr<LoginBoxController> loginBox_;
    std::unique_ptr<FacebookSignIn> facebookSignIn_;
    std::unique_ptr<OAuth2Google> oauth2Google_;
    std::unique_ptr<OwnSkin> ownSkin_;
    std::unique_ptr<IslandMap> islandMap_;
    std::unique_ptr<SideMenu> sideMenu_;
    std::unique_ptr<LobbyNotices> notices_;
    bool PRESENTATION_FINISHED = false;
    bool adPresent = false;
    bool resizeArmed_ = false;
    bool langFailed_ = false;
    // The stored nick's login was due but found no network.
    bool storedLoginGaveUp_ = false;
    // A layout has run at least once.
    bool layoutAsked_ = false;
    int lifeCycleListener_ = 0;
};

} // namespace app
