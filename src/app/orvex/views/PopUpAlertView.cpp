/*
 * Builds a pop-up from an art clip, fills in its texts and buttons, and puts it on the top layer
 * as a plain alert, a scenario result or a two-step challenge. ROOT must be set before init, and
 * init must come before a show method; the object must be owned by a shared_ptr, since init stores
 * one in the clip. Clearing the layer drops the clip and with it the pop-up, so a handler that
 * still needs its members afterwards holds a shared_ptr to itself. In challenge mode the state
 * lies partly in the members and partly in the text fields, and is gathered when the invitation is
 * sent.
 */
#include "orvex/views/PopUpAlertView.h"

#include "OwnSkin.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/utils/constants/Zone.h"
#include "orvex/utils/constants/ZonesToPlay.h"
#include "orvex/views/FriendsView.h"
#include "orvex/views/GameView.h"
#include "runtime/art/AssetPath.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextField.h"

#include <charconv>

namespace orvex {

namespace {

constexpr std::string_view logClass = "PopUpAlertView";

const std::vector<std::string> labelledButtons = {"btnUnique", "btn00",  "btn01",
                                                  "btn000",    "btn001", "btn002"};

void setText(runtime::Container& clip, std::string_view path, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<runtime::TextField>(clip.findPath(path))) {
        field->setText(text);
    }
}

std::string textOf(const runtime::Container& clip, std::string_view path) {
    const auto field = std::dynamic_pointer_cast<runtime::TextField>(clip.findPath(path));
    return field ? field->text() : std::string();
}

// The whole number a value field shows; a text that is no number counts as 0.
int intOf(const std::string& text) {
    // from_chars stops at the first character that is no digit, so the check on the end turns
    // "50x" into 0 instead of 50. Empty text, a leading space and a number too large for an int
    // give 0 as well.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The zones the challenge offers: the table's length less 3, so the last two are never chosen.
int lastChallengeZone() {
    // With ten zones this gives 7, so the choice runs over the ids 0 to 7.
    return static_cast<int>(ZonesToPlay::zones()->size()) - 3;
}

constexpr std::string_view itemsFolder = "assets/collections/items/";

} // namespace

// A mode that is not known gets the normal alert's art.
std::string PopUpAlertView::artClassOf(const std::string& mode) {
    if (mode == "challenge") {
        return "ChallengeAlert";
    }
    return mode == "scenarioComplete" ? "ScenarioCompletePopup" : "NormalAlert";
}

void PopUpAlertView::init(runtime::Container* layer, runtime::Rect rect, std::string popupMode) {
    container = layer;
    deviceRect = rect;
    mode = std::move(popupMode);
    auto clip = ROOT->createClip(artClassOf(mode));
    // The clip is what the layer holds; it keeps this pop-up alive for as long as it is there.
    clip->setField("popUp", std::static_pointer_cast<PopUpAlertView>(shared_from_this()));
    // The lasting pointer is weak because the clip already owns this pop-up. The strong one
    // bridges the time until the clip is on the layer; without it the clip would be gone when init
    // returns.
    mc_ = clip;
    unshown_ = clip;
    if (mode == "normal") {
        // The input stays hidden unless the pop-up is opened through showWithTextInput.
        if (auto input = clip->childByName("textInput")) {
            input->setVisible(false);
        }
        makeButtonsWhole(*clip);
    }
    if (auto close = clip->childByName("btnClose")) {
        close->setChildrenTappable(false);
    }
}

// Taps are taken by the button as a whole and not by its label or picture. Names the art does not
// have are passed over.
void PopUpAlertView::makeButtonsWhole(runtime::Clip& clip) const {
    for (const auto& name : labelledButtons) {
        if (auto button = clip.childByName(name)) {
            button->setChildrenTappable(false);
        }
    }
}

void PopUpAlertView::showWithTextInput() {
    if (auto clip = mc(); clip) {
        if (auto input = clip->childByName("textInput")) {
            input->setVisible(true);
        }
    }
    show();
}

void PopUpAlertView::show() {
    auto clip = mc();
    if (!clip || container == nullptr) {
        runtime::Log::warn(logClass, "show", "not initialised, nothing shown");
        return;
    }
    setText(*clip, "title", title);
    setText(*clip, "txt", message);
    labelButtons(*clip);
    addAndFit(clip);
    if (auto close = clip->childByName("btnClose")) {
        close->addListener(runtime::EventType::tap, this, &PopUpAlertView::onClearTop);
    }
    // ProfileView finds an open alert on the top layer by this name, so the two must change
    // together.
    clip->setName("alert");
    centre(*clip);
}

void PopUpAlertView::labelButtons(runtime::Clip& clip) {
    // Without a list the OK button clears the layer itself. With a list, even an empty one, the
    // taps go to the callback instead.
    if (!buttons) {
        hideButtons(clip, {"btn00", "btn01", "btn000", "btn001", "btn002"});
        labelButton(clip, "btnUnique", ROOT->lang("OK"), false);
        return;
    }
    const auto& labels = *buttons;
    // The art has separate buttons for one, two and three labels, and the sets not in use are
    // hidden. Of a longer list the first three labels are used: with A, B, C and D, the label D is
    // dropped.
    if (labels.size() >= 3) {
        hideButtons(clip, {"btnUnique", "btn00", "btn01"});
        labelButton(clip, "btn000", labels[0], true);
        labelButton(clip, "btn001", labels[1], true);
        labelButton(clip, "btn002", labels[2], true);
    } else if (labels.size() == 2) {
        hideButtons(clip, {"btnUnique", "btn000", "btn001", "btn002"});
        labelButton(clip, "btn00", labels[0], true);
        labelButton(clip, "btn01", labels[1], true);
    } else {
        hideButtons(clip, {"btn00", "btn01", "btn000", "btn001", "btn002"});
        labelButton(clip, "btnUnique", labels.empty() ? ROOT->lang("OK") : labels[0], true);
    }
}

void PopUpAlertView::labelButton(runtime::Clip& clip, const std::string& name, const std::string& label,
                                 bool callsBack) {
    auto button = std::dynamic_pointer_cast<runtime::Container>(clip.childByName(name));
    // A missing button is logged and skipped, so the rest of the pop-up still appears.
    if (!button) {
        runtime::Log::warn(logClass, "show", "the art has no " + name);
        return;
    }
    button->setVisible(true);
    setText(*button, "txt", label);
    if (callsBack) {
        button->addListener(runtime::EventType::tap, this, &PopUpAlertView::onButton);
    } else {
        button->addListener(runtime::EventType::tap, this, &PopUpAlertView::onClearTop);
    }
}

void PopUpAlertView::hideButtons(runtime::Clip& clip, const std::vector<std::string>& names) const {
    for (const auto& name : names) {
        if (auto button = clip.childByName(name)) {
            button->setVisible(false);
        }
    }
}

void PopUpAlertView::addToLayer(const std::shared_ptr<runtime::Clip>& clip) {
    // The layer takes the clip before the strong pointer is let go, so the clip is never without
    // an owner. Afterwards mc() answers through the weak pointer, and gives null once the clip has
    // gone.
    container->addChild(clip);
    // From now on the layer holds the clip, and the clip this pop-up.
    unshown_.reset();
}

void PopUpAlertView::addAndFit(const std::shared_ptr<runtime::Clip>& clip) {
    addToLayer(clip);
    const double width = clip->width();
    // A clip without width has no proportions to keep. On a device rectangle 400 wide the others
    // become 320 wide, whatever size their art has.
    if (width > 0) {
        clip->setWidthKeepAspect(0.8 * deviceRect.width);
    }
}

void PopUpAlertView::centre(runtime::Clip& clip) const {
    // This sets the clip's origin, not its corner, so the art is expected to be drawn around its
    // origin.
    clip.setPosition(deviceRect.width / 2, deviceRect.height / 2);
}

void PopUpAlertView::showAlertScenarioComplete(int scenario) {
    auto clip = mc();
    if (!clip || container == nullptr) {
        runtime::Log::warn(logClass, "showAlertScenarioComplete", "not initialised, nothing shown");
        return;
    }
    addToLayer(clip);
    // Finishing scenario 3 shows 3 in the old circle and 4 in the new one.
    setText(*clip, "oldZone.circle.txt", std::to_string(scenario));
    setText(*clip, "newZone.circle.txt", std::to_string(scenario + 1));
    setText(*clip, "title", title);
    if (clip->width() > 0) {
        clip->setWidthKeepAspect(0.8 * deviceRect.width);
    }
    labelButton(*clip, "btnUnique", ROOT->lang("OK"), false);
    if (auto close = clip->childByName("btnClose")) {
        close->addListener(runtime::EventType::tap, this, &PopUpAlertView::onClearTop);
    }
    ROOT->playSound("success2");
    centre(*clip);
}

void PopUpAlertView::onClearTop() {
    // Clearing the layer can release the last owner of this pop-up. Code that runs on after this
    // call needs its own shared_ptr, as onRandom has.
    if (container != nullptr) {
        ROOT->removeBackground(*container);
    }
}

void PopUpAlertView::onButton(runtime::Event& event) {
    if (callback) {
        // The callback may clear the layer and so end this pop-up; keep it alive until it returns.
        auto self = shared_from_this();
        // The copy keeps the running function alive even if the member is changed or destroyed
        // during the call.
        auto call = callback;
        call(event);
    }
}

// ---- challenge -------------------------------------------------------------

void PopUpAlertView::showChallenge(const std::string& user) {
    auto clip = mc();
    if (!clip || container == nullptr) {
        runtime::Log::warn(logClass, "showChallenge", "not initialised, nothing shown");
        return;
    }
    // Frame 1 is the choice of an opponent and frame 2 the settings. A named opponent skips frame
    // 1, and -1 records that the name has to be taken from the text field, not from the friends
    // list.
    if (!user.empty()) {
        clip->stopAt(2);
        SELECTED_FRIEND = -1;
        setText(*clip, "userTxt", user);
        setUpSettingsFrame(*clip);
        loadZone(0);
    } else {
        clip->stopAt(1);
        setUpOpponentFrame(*clip);
        // Index 0 is set even when nobody is online. showFriend then shows an empty name and no
        // skin, and onNext refuses to go on.
        SELECTED_FRIEND = 0;
        showFriend(0);
        const auto& own = ROOT->ownSkin().MY_SKIN_OBJ;
        showSkin("mySkin", own ? own->storeGraphic : std::string());
        const auto& me = SrvController::rootLink.USER_OBJECT;
        setText(*clip, "youTxt", me ? me->name : std::string());
    }
    addAndFit(clip);
    if (auto close = clip->childByName("btnClose")) {
        close->addListener(runtime::EventType::tap, this, &PopUpAlertView::onClearTop);
    }
    clip->setName("alert");
    centre(*clip);
}

void PopUpAlertView::hook(runtime::Clip& clip, std::string_view name, void (PopUpAlertView::*method)()) {
    if (auto button = clip.childByName(name)) {
        button->setChildrenTappable(false);
        button->addListener(runtime::EventType::tap, this, method);
    }
}

void PopUpAlertView::setUpOpponentFrame(runtime::Clip& clip) {
    // The same button name serves both frames, so each set-up takes off the other frame's handler
    // before adding its own.
    if (auto go = clip.childByName("btnGo")) {
        go->removeListener(runtime::EventType::tap, this, &PopUpAlertView::onChallengeGo);
    }
    setText(clip, "title", ROOT->lang("CHALLENGE"));
    setText(clip, "subtitle", ROOT->lang("CHOOSE_YOUR_OPPONENT"));
    setText(clip, "btnRandom.txt", ROOT->lang("RANDOM"));
    setText(clip, "btnGo.txt", ROOT->lang("NEXT_BTN"));
    // The list is taken once and not refreshed while the pop-up is open, so SELECTED_FRIEND keeps
    // pointing at the same friend.
    FRIENDS_ONLINE = ROOT->FRIENDS->isAnyoneOnline();
    const bool choice = FRIENDS_ONLINE.size() > 1;
    for (const auto* name : {"btnFriendsUp", "btnFriendsDown"}) {
        if (auto arrow = clip.childByName(name)) {
            arrow->setAlpha(choice ? 1 : 0.5);
        }
    }
    // The arrows need at least two friends. With an empty list onFriendDown would set the index to
    // -1, which stands for a named opponent.
    if (choice) {
        hook(clip, "btnFriendsUp", &PopUpAlertView::onFriendUp);
        hook(clip, "btnFriendsDown", &PopUpAlertView::onFriendDown);
    }
    hook(clip, "btnRandom", &PopUpAlertView::onRandom);
    hook(clip, "btnGo", &PopUpAlertView::onNext);
}

void PopUpAlertView::setUpSettingsFrame(runtime::Clip& clip) {
    if (auto go = clip.childByName("btnGo")) {
        // If onNext stayed on the button, a tap to send the challenge would also run it and set
        // the zone back to 0.
        go->removeListener(runtime::EventType::tap, this, &PopUpAlertView::onNext);
    }
    setText(clip, "scenarioLabel", ROOT->lang("SCENARIO"));
    setText(clip, "coinsLabel", ROOT->lang("COINS"));
    setText(clip, "zibsToWinLabel", ROOT->lang("ZIBS_TO_HUNT"));
    setText(clip, "btnGo.txt", ROOT->lang("CHALLENGE"));
    if (auto lock = clip.childByName("lock")) {
        lock->setVisible(false);
    }
    hook(clip, "btnScenarioUp", &PopUpAlertView::onScenarioUp);
    hook(clip, "btnScenarioDown", &PopUpAlertView::onScenarioDown);
    hook(clip, "btnCoinsUp", &PopUpAlertView::onCoinsUp);
    hook(clip, "btnCoinsDown", &PopUpAlertView::onCoinsDown);
    hook(clip, "btnHuntUp", &PopUpAlertView::onHuntUp);
    hook(clip, "btnHuntDown", &PopUpAlertView::onHuntDown);
    hook(clip, "btnGo", &PopUpAlertView::onChallengeGo);
}

void PopUpAlertView::showFriend(int index) {
    auto clip = mc();
    if (!clip) {
        return;
    }
    const bool within = index >= 0 && index < static_cast<int>(FRIENDS_ONLINE.size());
    // The conditional yields a temporary object, which the reference keeps alive to the end of the
    // method. An index outside the list gives an empty friend.
    const auto& chosen = within ? FRIENDS_ONLINE[static_cast<std::size_t>(index)] : MyFriendObject();
    showSkin("opponentSkin", within ? chosen.zibSkin : std::string());
    setText(*clip, "userTxt", chosen.nickname);
}

// The skin's graphic, at 1.5 of its size; only an item graphic is ever loaded.
void PopUpAlertView::showSkin(std::string_view holderName, const std::string& address) {
    auto clip = mc();
    auto holder = clip ? clip->childAs<runtime::Container>(holderName) : nullptr;
    if (!holder) {
        return;
    }
    // The old picture goes before the address is checked, so a friend without a usable skin does
    // not keep the one shown before.
    holder->removeAllChildren();
    if (address.empty() || !runtime::AssetPath::isWithin(address, itemsFolder)) {
        return;
    }
    auto img = std::make_shared<runtime::Clip>();
    img->setName("img");
    // The base name lies between the last slash and the last dot after it:
    // "assets/collections/items/hat.png" gives "hat". A dot in a folder name is ignored, and a
    // name without a dot is taken whole.
    const auto slash = address.rfind('/');
    const auto dot = address.rfind('.');
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    const auto baseName =
        address.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
    img->setField("storeGraphic", baseName);
    auto loader = std::make_shared<runtime::Loader>(ROOT->myLoaderContext);
    img->addChild(loader);
    img->setScale(1.5);
    holder->addChild(img);
    auto* root = ROOT;
    // The handler holds the loader weakly, since a strong pointer inside the loader's own listener
    // would keep it alive for good. It captures root and not this, so it does not depend on the
    // pop-up still being there when the picture arrives.
    loader->addListener(runtime::EventType::complete,
                        [root, weak = std::weak_ptr(loader), baseName](runtime::Event&) {
                            if (auto done = weak.lock()) {
                                root->ownSkin().onLoadSkinCompleteToAnimate(done, baseName, nullptr);
                            }
                        });
    loader->load(address);
}

void PopUpAlertView::loadZone(int zone) {
    auto clip = mc();
    // An unknown id changes nothing, so the chosen zone and the name and icon on show stay in
    // step.
    const auto record = ZonesToPlay::getZoneObjectById(zone);
    if (!clip || !record) {
        return;
    }
    SELECTED_SCENARIO = zone;
    setText(*clip, "zoneName", record->name);
    if (auto lock = clip->childByName("lock")) {
        lock->setVisible(false);
    }
    if (auto holder = clip->childAs<runtime::Container>("zoneContainer")) {
        holder->removeAllChildren();
        if (auto icon = ROOT->createArt(record->i)) {
            icon->setScale(0.5);
            holder->addChild(icon);
        }
    }
}

void PopUpAlertView::stepValue(std::string_view field, int step, int low, int high) {
    auto clip = mc();
    if (!clip) {
        return;
    }
    // The text field is the only place the value is kept; onChallengeGo reads it back from there.
    // The limit is checked before the step, so the result stays in range as long as the value sits
    // on the step's grid: 950 coins go up to 1000 and stop there. A field without a number counts
    // as 0, and its first step up gives 50.
    const int value = intOf(textOf(*clip, field));
    if ((step > 0 && value < high) || (step < 0 && value > low)) {
        setText(*clip, field, std::to_string(value + step));
    }
}

void PopUpAlertView::onFriendUp() {
    const int count = static_cast<int>(FRIENDS_ONLINE.size());
    // The choice wraps round: with three friends, up from index 2 goes to 0, and down from 0 goes
    // to 2.
    SELECTED_FRIEND = SELECTED_FRIEND + 1 >= count ? 0 : SELECTED_FRIEND + 1;
    showFriend(SELECTED_FRIEND);
}

void PopUpAlertView::onFriendDown() {
    const int count = static_cast<int>(FRIENDS_ONLINE.size());
    SELECTED_FRIEND = SELECTED_FRIEND <= 0 ? count - 1 : SELECTED_FRIEND - 1;
    showFriend(SELECTED_FRIEND);
}

void PopUpAlertView::onRandom() {
    // The call below may clear the layer; this pointer keeps the pop-up alive for onClearTop,
    // which still reads its members.
    auto self = shared_from_this();
    ROOT->onPlayRandomOponent();
    onClearTop();
}

// With nobody left to choose there is nothing to set up.
void PopUpAlertView::onNext() {
    auto clip = mc();
    if (!clip || SELECTED_FRIEND < 0 || SELECTED_FRIEND >= static_cast<int>(FRIENDS_ONLINE.size())) {
        runtime::Log::info(logClass, "onNext", "no friend online to challenge");
        return;
    }
    // The frame changes first, so that the texts and handlers are set on the parts of the settings
    // frame.
    clip->stopAt(2);
    setText(*clip, "userTxt", FRIENDS_ONLINE[static_cast<std::size_t>(SELECTED_FRIEND)].nickname);
    setUpSettingsFrame(*clip);
    loadZone(0);
}

void PopUpAlertView::onScenarioUp() {
    // The scenario wraps like the friends do: with ten zones, up from 7 goes to 0 and down from 0
    // goes to 7.
    loadZone(SELECTED_SCENARIO >= lastChallengeZone() ? 0 : SELECTED_SCENARIO + 1);
}

void PopUpAlertView::onScenarioDown() {
    loadZone(SELECTED_SCENARIO <= 0 ? lastChallengeZone() : SELECTED_SCENARIO - 1);
}

void PopUpAlertView::onCoinsUp() {
    stepValue("coins", 50, 50, 1000);
}

void PopUpAlertView::onCoinsDown() {
    stepValue("coins", -50, 50, 1000);
}

void PopUpAlertView::onHuntUp() {
    stepValue("zibsToWin", 5, 5, 100);
}

void PopUpAlertView::onHuntDown() {
    stepValue("zibsToWin", -5, 5, 100);
}

void PopUpAlertView::onChallengeGo() {
    auto clip = mc();
    // No invitation goes out once a game has started, even if the pop-up is still open.
    if (!clip || (ROOT->GAME && ROOT->GAME->STARTED_GAME)) {
        return;
    }
    const bool named = SELECTED_FRIEND == -1;
    // The index is checked again here because it is used on the list below.
    const bool chosen = SELECTED_FRIEND >= 0 && SELECTED_FRIEND < static_cast<int>(FRIENDS_ONLINE.size());
    if (!named && !chosen) {
        return;
    }
    const auto nick =
        named ? textOf(*clip, "userTxt") : FRIENDS_ONLINE[static_cast<std::size_t>(SELECTED_FRIEND)].nickname;
    // The values are read out of the fields before the waiting pop-up replaces this one, and sent
    // from these copies.
    const int coins = intOf(textOf(*clip, "coins"));
    const int zibs = intOf(textOf(*clip, "zibsToWin"));
    const int zone = SELECTED_SCENARIO;
    // The waiting pop-up clears the layer, and with it this pop-up: keep it until the end.
    auto self = shared_from_this();
    ROOT->WAITING_INVITATION = true;
    ROOT->showWaitingForAnswer();
    if (ROOT->_srv) {
        ROOT->_srv->roomInvite(nick, coins, zibs, zone);
    }
}

} // namespace orvex
