/*
 * Runs the match screen for two seats: it builds and lays out the art, seats the players, and
 * plays a match as a chain of steps taken from queue_. playStep hands a step to the method for its
 * kind, and that method, or a later call it sets up, must reach gotoNextStep, or the match stands
 * still. On the player's own turn that happens after a column tap or the end of the turn clock.
 * BOARD holds the pieces by column while the zibsSpace layer shows them, so both are changed
 * together. Delayed work goes through later, so that resetVars and the destructor can cancel it.
 * ROOT, the controller and specials may be absent, and art nodes are looked up by path and tested
 * before use.
 */
#include "orvex/views/GameView.h"

#include "OwnSkin.h"
#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/utils/constants/ZonesToPlay.h"
#include "orvex/views/SeatBenefits.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/AssetPath.h"
#include "runtime/art/LoadQueue.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/Tweens.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr const char* logClass = "GameView";
// The other seat is worked out as 1 - seat in several places, so the code holds for exactly two
// seats.
constexpr int seats = 2;
constexpr double backdropAlpha = 0.7;
// Zone ids 0 to 17 can be played. initGame replaces any other id with zone 0, and onBtnNextLevel
// stops counting zones up at 17.
constexpr int playableZones = 18;

// Anything but seat 1 gives the left leaf, so this does not refuse a bad seat. Callers that may
// hold one test player(seat) for null before they touch the leaf.
const char* leafOf(int seat) {
    return seat == 1 ? "rightLeaf" : "leftLeaf";
}

// The result is the first part of a dotted art path: seat 1 with ".txtName" added reads
// "infoUser1.txtName". As with leafOf, a value other than 1 falls to seat 0.
std::string infoOf(int seat) {
    return "infoUser" + std::to_string(seat == 1 ? 1 : 0);
}

} // namespace

// The queue asks the hooks, which read the flags afresh at each call. For a guest with
// BOARD_GUEST_UPDATE still false, the second hook answers false for a "drop" and true for a
// "turn"; once a turn has set the flag, drops pass too. In the body, buildArt must come first:
// until _art exists part() finds nothing, and wireButtons would attach no listener.
GameView::GameView(std::shared_ptr<runtime::Container> layer, std::optional<runtime::Rect> deviceRect,
                   runtime::Runtime& runtime, runtime::ArtLibrary& library)
    : layer_(std::move(layer))
    , runtime_(runtime)
    , library_(library)
    , queue_(runtime.scheduler(), StepQueue::Hooks{
                                      [this] { return STARTED_GAME || GUEST; },
                                      [this](const GameStep& step) {
                                          // A watcher's drops mean nothing until a turn step has built its
                                          // board.
                                          return !(GUEST && step.stepType == "drop" && !BOARD_GUEST_UPDATE);
                                      },
                                      [this](const GameStep& step) { playStep(step); },
                                  }) {
    // A first value only: setPositions and setSkinPositions replace it with what deviceRect()
    // reports at that moment.
    _deviceSize = deviceRect.value_or(runtime::Rect{});
    // One bevel, filled in here once and put on the ring of either leaf by setColorToRing.
    _bevel.distance = 5;
    _bevel.angle = 45;
    _bevel.highlightColor = 0xFFFFFF;
    _bevel.highlightAlpha = 0.3;
    _bevel.shadowColor = 0x000000;
    _bevel.shadowAlpha = 0.3;
    _bevel.blurX = 5;
    _bevel.blurY = 5;
    _bevel.strength = 5;
    buildArt();
    wireButtons();
    tutorial_ = std::make_unique<GameTutorial>(*this);
}

// Calls made through later capture this and are kept by the scheduler, so they have to be
// cancelled before the screen goes. The address of matchCalls_ is the key under which later
// registers them.
GameView::~GameView() {
    runtime_.scheduler().cancelAll(&matchCalls_);
}

// When the library has no art, an empty clip takes its place. Path lookups then find nothing, and
// the null tests throughout the class turn the work into no-ops.
void GameView::buildArt() {
    _art = std::dynamic_pointer_cast<runtime::Clip>(library_.create("GameViewArt"));
    if (!_art) {
        runtime::Log::warn(logClass, "GameView", "no GameViewArt in the library; the screen is empty");
        _art = std::make_shared<runtime::Clip>();
    }
    _art->setName("gameView");
    _art->setField<std::string>("className", "GameViewArt");
    layer_->addChild(_art);
    // Places the seat's avatar at the inner end of its leaf. With a leaf 300 wide and 200 high and
    // a piece of 60 by 50, the left piece goes to x = 300 - 60 = 240 and the right one to x = 60 -
    // 300 = -240, as the right leaf extends leftwards from its origin; y is 200 - 2 * 50 = 100 for
    // both. Without a leaf the piece is still returned, but stands in no container.
    const auto addAvatar = [this](const char* leafName, bool left) {
        auto leaf = partAs<runtime::Container>(leafName);
        auto piece = newPiece();
        if (!leaf || !piece) {
            return piece;
        }
        piece->setName("zib");
        const double x = left ? leaf->width() - piece->width() : piece->width() - leaf->width();
        piece->setPosition(x, leaf->height() - 2 * piece->height());
        leaf->addChild(piece);
        return piece;
    };
    _leftZib = addAvatar("leftLeaf", true);
    _rightZib = addAvatar("rightLeaf", false);
    if (auto arrow = part("boardFront.tutArrow")) {
        arrow->setVisible(false);
    }
    if (auto front = part("boardFront")) {
        // The size has to be read here, before any scaling. getHeightForBoardFront and
        // setSkinPositions work out the board's scale from it, and the layout can run more than
        // once, so a size read later would already contain an earlier scale.
        boardFrontOriWidth = front->width();
        boardFrontOriHeight = front->height();
    }
    // Taps on the board reach the column zones beneath; the specials' targeting opens these layers itself.
    for (const char* over : {"zibsSpace", "zibsCaptured", "animations", "boardFront", "leftLeaf", "rightLeaf",
                             "infoUser0", "infoUser1", "gameLogo"}) {
        if (auto node = part(over)) {
            node->setTappable(false);
            node->setChildrenTappable(false);
        }
    }
    for (const char* hidden :
         {"specials.leftSpecials", "specials.rightSpecials", "specials.skillsMenu", "popupWinner"}) {
        if (auto node = part(hidden)) {
            node->setVisible(false);
        }
    }
}

// A button's children are made untappable so that the button takes the tap as a whole, not a label
// or shape inside it. A button the art does not have is left out.
void GameView::wireButtons() {
    const auto onTap = [this](std::string_view path, auto method) {
        if (auto node = part(path)) {
            node->setChildrenTappable(false);
            node->addListener(runtime::EventType::tap, this, method);
        }
    };
    onTap("exitDoor", &GameView::onFlagClick);
    onTap("popupWaitUsers.btnCancel", &GameView::onCancelClick);
    onTap("popupWinner.backToLobby", &GameView::onBackToLobby);
    onTap("popupWinner.btnNextLevel", &GameView::onBtnNextLevel);
    // This button means something different from one match end to the next, so its listener is
    // fixed and goes through playAgainAction_, which chooseEndButton sets.
    if (auto button = part("popupWinner.btnPlayAgain")) {
        button->setChildrenTappable(false);
        button->addListener(runtime::EventType::tap, this, &GameView::onPlayAgainTap);
    }
}

// Finds a node by its dotted path below _art, such as "popupWinner.btnPlayAgain". The answer is
// null when the art or the node is absent, so test it before use.
std::shared_ptr<runtime::Node> GameView::part(std::string_view path) const {
    return _art ? _art->findPath(path) : nullptr;
}

// A path that leads nowhere, or to something other than a text field, is passed over in silence.
// That is why callers write texts without looking for the field first.
void GameView::setText(std::string_view path, const std::string& text) const {
    if (auto field = partAs<runtime::TextField>(path)) {
        field->setText(text);
    }
}

// Without ROOT the text is empty, not null, so results can be joined without a test.
std::string GameView::lang(std::string_view key) const {
    return ROOT != nullptr ? ROOT->lang(key) : std::string();
}

// ROOT's rectangle comes first, and the bare stage size serves when no ROOT is set. The rectangle
// is asked for anew each time, which lets loadAssetsQueue notice a changed width.
runtime::Rect GameView::deviceRect() const {
    if (ROOT != nullptr) {
        return ROOT->deviceRect();
    }
    const auto& stage = runtime_.stage();
    return runtime::Rect::of(0, 0, stage.stageWidth(), stage.stageHeight());
}

// The pointer is borrowed from ROOT and may be null. Delayed calls in this class ask for it again
// when they fire instead of capturing it.
SrvController* GameView::controller() const {
    return ROOT != nullptr ? ROOT->_srv.get() : nullptr;
}

// Use this for any delayed call that captures this. The shared key lets resetVars drop all pending
// ones together, including a waiting gotoNextStep, so nothing of the old match runs on into the
// next.
void GameView::later(std::int64_t ms, std::function<void()> fn) {
    runtime_.callLater(ms, std::move(fn), &matchCalls_);
}

std::shared_ptr<app::Piece> GameView::newPiece() const {
    auto piece = std::dynamic_pointer_cast<app::Piece>(library_.create("Piece"));
    if (!piece) {
        runtime::Log::warn(logClass, "newPiece", "the library makes no Piece");
    }
    return piece;
}

// Null for any number but 0 and 1, and for both seats until initGame has made the players. MY_SEAT
// and OTHER_SEAT can be passed in directly: while they hold noSeat the answer is null.
app::Player* GameView::player(int seat) const {
    return seat == 0 ? PLAYER0.get() : seat == 1 ? PLAYER1.get() : nullptr;
}

// The list is the caller's own copy. Its order is the column order, because setActiveZones adds
// the zones from column 0 upwards, and entryPoint indexes it by column.
std::vector<std::shared_ptr<runtime::Node>> GameView::zones() const {
    auto layer = partAs<runtime::Container>("activeZones");
    return layer ? layer->children() : std::vector<std::shared_ptr<runtime::Node>>{};
}

// --- set-up and layout ---------------------------------------------------------

void GameView::initGame(bool tutorialMode) {
    // The order in this method matters. The scenario names the zone, the zone gives the scene and
    // possibly the winning count, and the seats and players must be new before
    // updateMyStartStatus, which can open the starting pop-up that prints ZIBS_TO_WIN.
    if (tutorialMode) {
        // Nothing of an earlier match may stand on the tutorial's empty board.
        resetVars();
    }
    // Zeroes the leaves and reopens the queue. STARTED_GAME then goes false, so for a player who
    // is not a guest the queue's first hook answers false until startMatch.
    restartGame();
    STARTED_GAME = false;
    if (tutorialMode) {
        // The three places are zone, sub-zone and pieces needed to win, so the tutorial plays zone
        // 0, sub-zone 0, with 4 to win.
        SCENARIO_ARRAY = std::array<int, 3>{0, 0, 4};
    } else {
        // The match type may be shorter than three numbers, or missing without a controller;
        // absent places become 0. A list of just {5} becomes {5, 0, 0}, and the last 0 means that
        // the zone's own winning count is used below.
        const auto type = controller() != nullptr ? controller()->getMatchType() : std::vector<int>{};
        SCENARIO_ARRAY = std::array<int, 3>{type.size() > 0 ? type[0] : 0, type.size() > 1 ? type[1] : 0,
                                            type.size() > 2 ? type[2] : 0};
    }
    if (SCENARIO_ARRAY[0] < 0 || SCENARIO_ARRAY[0] >= playableZones) {
        runtime::Log::warn(logClass, "initGame",
                           "zone " + std::to_string(SCENARIO_ARRAY[0]) +
                               " is not on the island; zone 0 is played");
        SCENARIO_ARRAY[0] = 0;
    }
    loadAssetsQueue(SCENARIO_ARRAY[0]);
    const auto zone = ZonesToPlay::getZoneObjectById(SCENARIO_ARRAY[0]);
    // A non-zero third number wins, then the count the zone gives for this sub-zone, then 4. {3,
    // 1, 0} therefore asks zone 3 for zibsToWinOf(1), while {3, 1, 5} gives 5 at once.
    ZIBS_TO_WIN = SCENARIO_ARRAY[2] != 0 ? SCENARIO_ARRAY[2]
                  : zone                 ? zone->zibsToWinOf(SCENARIO_ARRAY[1])
                                         : 4;
    USERS_PLAYING_LIST.assign(seats, std::nullopt);
    pendingSeats_ = {};
    // The two players are made together, so testing the first one stands for both.
    if (PLAYER0) {
        PLAYER0->die();
        PLAYER1->die();
    }
    PLAYER0 = std::make_unique<app::Player>(0);
    PLAYER1 = std::make_unique<app::Player>(1);
    // The tutorial has no waiting room or countdown; its script starts at the end of this method,
    // when the screen is set up.
    if (!tutorialMode) {
        updateMyStartStatus();
    }
    setLanguagesTexts();
    setPositions();
    for (int seat = 0; seat < seats; ++seat) {
        if (auto info = part(infoOf(seat))) {
            info->setVisible(false);
        }
    }
    _art->setTappable(true);
    _art->setChildrenTappable(true);
    runtime::Log::info(logClass, "initGame",
                       "room " + std::to_string(ROOM_GAME_ID) + " " + ROOM_GAME_NAME + ", zone " +
                           std::to_string(SCENARIO_ARRAY[0]) + ", sub-zone " +
                           std::to_string(SCENARIO_ARRAY[1]) + ", " + std::to_string(ZIBS_TO_WIN) +
                           " to win");
    if (tutorialMode) {
        playTutorial();
    }
}

void GameView::playTutorial() {
    tutorial_->playTutorial();
}

// Swaps in the zone's scene and lays the screen out around it. setPositions has to run before
// setSkinPositions, because it sets _skillsSize, whose height is taken off the room left for the
// board. The column zones come last and are built new each time, which also empties BOARD.
void GameView::loadAssetsQueue(int zone) {
    objSkin = ZonesToPlay::getZoneObjectById(zone);
    for (const char* name : {"bg", "skinFront"}) {
        if (auto layer = partAs<runtime::Container>(name)) {
            layer->removeAllChildren();
        }
    }
    auto bg = partAs<runtime::Container>("bg");
    auto scene = ROOT != nullptr && ROOT->_assetsQueue
                     ? ROOT->_assetsQueue->content("bg" + std::to_string(zone))
                     : nullptr;
    if (bg && scene) {
        bg->addChild(scene);
    } else {
        runtime::Log::warn(logClass, "loadAssetsQueue", "no scene for zone " + std::to_string(zone));
    }
    if (ROOT != nullptr) {
        ROOT->setPositions();
    }
    setPositions();
    // A screen that changed size since the leaves were laid out lays them out again.
    if (!ALREADY_SET_INFOUSER_POSITIONS || infoUserWidth_ != deviceRect().width) {
        setInfoUserPositions();
    }
    setSkinPositions();
    setActiveZones();
}

// Places what depends on the screen size alone and can be called repeatedly. It also hides the end
// pop-up, so a call while that is showing closes it.
void GameView::setPositions() {
    const auto device = deviceRect();
    const double w = device.width;
    const double h = device.height;
    _deviceSize = runtime::Rect::of(0, 0, w, h);
    for (const char* name : {"popupWaitUsers", "popupWaitUsersStarting"}) {
        if (auto popup = part(name)) {
            popup->setWidthKeepAspect(w / 2);
            popup->setPosition((w - popup->width()) / 2, (h - popup->height()) / 2);
        }
    }
    if (auto winner = part("popupWinner")) {
        winner->setWidthKeepAspect(w - 0.2 * winner->width());
        winner->setPosition(w / 2, h / 2);
        winner->setVisible(false);
    }
    // The skill bar is sized only while the board has not been laid out. On a screen 1200 high, s
    // is 20: the bars get height 20, barBg is then set to 100, the energy node becomes 40 high at
    // y = -20, and _skillsSize is 100 high. The bars get their width later, in setSkinPositions.
    if (!ALREADY_SET_SKIN_POSITIONS) {
        const double s = h / 60;
        for (const char* name :
             {"specials.skillsMenu.barBg", "specials.skillsMenu.totalBar", "specials.skillsMenu.colorMask"}) {
            if (auto bar = part(name)) {
                bar->setHeight(s);
            }
        }
        if (auto barBg = part("specials.skillsMenu.barBg")) {
            barBg->setHeightKeepAspect(h / 12);
        }
        if (auto habilities = part("specials.skillsMenu.habilities")) {
            habilities->setY(s);
        }
        if (auto energy = part("specials.skillsMenu.actualEnergy")) {
            energy->setHeightKeepAspect(2 * s);
            energy->setPosition(w, -s);
        }
        _skillsSize = runtime::Rect::of(0, 0, w, h / 12);
    }
    if (auto specialsArea = part("specials")) {
        specialsArea->setX(0);
    }
    if (auto logo = part("gameLogo"); logo && part("leftLeaf")) {
        logo->setY(part("leftLeaf")->y() + part("leftLeaf")->height() / 2);
    }
    // The skill bar appears only in a running match in which one of the two seats is the player's
    // own. That is why startMatch sets STARTED_GAME before it calls this method.
    if (STARTED_GAME && (MY_SEAT == 0 || MY_SEAT == 1)) {
        if (const auto* mine = player(MY_SEAT); mine != nullptr && mine->benefits) {
            setUserBenefits(MY_SEAT, *mine->benefits);
        }
        if (auto menu = part("specials.skillsMenu")) {
            menu->setVisible(true);
        }
    }
}

// Fits each leaf to a third of the screen width and gives the player's info block the same scale.
// A leaf 400 wide on a 900 wide screen becomes 300, a scale of 0.75. The scales go back to 1
// first, or a second layout would measure the shrunken leaf as its original width. infoUserWidth_
// keeps the width used, so that loadAssetsQueue can tell when to do this again.
void GameView::setInfoUserPositions() {
    const double w = deviceRect().width;
    infoUserWidth_ = w;
    for (const char* name : {"leftLeaf", "rightLeaf"}) {
        if (auto leaf = part(name)) {
            leaf->setScale(1);
        }
    }
    if (auto left = part("leftLeaf")) {
        leafLeftOriWidth = left->width();
        left->setWidthKeepAspect(w / 3);
        leafLeftScale = leafLeftOriWidth > 0 ? left->width() / leafLeftOriWidth : 1;
    }
    if (auto right = part("rightLeaf")) {
        leafRightOriWidth = right->width();
        right->setWidthKeepAspect(w / 3);
        leafRightScale = leafRightOriWidth > 0 ? right->width() / leafRightOriWidth : 1;
    }
    for (const auto& [name, scale] :
         {std::pair{"leftLeaf", leafLeftScale}, std::pair{"infoUser0", leafLeftScale},
          std::pair{"rightLeaf", leafRightScale}, std::pair{"infoUser1", leafRightScale}}) {
        if (auto node = part(name)) {
            node->setScale(scale);
        }
    }
    if (auto logo = part("gameLogo")) {
        logo->setX(w / 2);
        logo->setScale(leafRightScale);
    }
    for (const char* name : {"infoUser0", "leftLeaf"}) {
        if (auto node = part(name)) {
            node->setPosition(5, 0);
        }
    }
    for (const char* name : {"infoUser1", "rightLeaf"}) {
        if (auto node = part(name)) {
            node->setPosition(w - 5, 0);
        }
    }
    ALREADY_SET_INFOUSER_POSITIONS = true;
}

// Fits the board into the room above the skill bar: with a height of 1200 and a bar of 100 that is
// 1200 - 100 - 12 = 1088. The background is stretched on each call, but the board is placed only
// while ALREADY_SET_SKIN_POSITIONS is false; startMatch clears the flag to have it done again.
void GameView::setSkinPositions() {
    const auto device = deviceRect();
    const double w = device.width;
    const double h = device.height;
    _deviceSize = runtime::Rect::of(0, 0, w, h);
    const double available = h - _skillsSize.height - h / 100;
    if (auto bg = part("bg")) {
        bg->setPosition(0, 0);
        // An empty background has no size to stretch, so it is left alone.
        if (bg->width() > 0 && bg->height() > 0) {
            bg->setWidth(w);
            bg->setHeight(h);
        }
        bg->setCacheAsBitmap(true);
    }
    auto front = part("boardFront");
    if (!ALREADY_SET_SKIN_POSITIONS && front && boardFrontOriHeight > 0) {
        // Set only once the board's frame is there with a known height, so a call without them
        // leaves the layout to a later one.
        ALREADY_SET_SKIN_POSITIONS = true;
        const double height = getHeightForBoardFront(available);
        // One factor for all board layers keeps zones, cells, pieces and animations in line, and
        // lets positions on the board be reckoned in unscaled units on any screen.
        const double k = height / boardFrontOriHeight;
        for (const char* name : {"skinFront", "boardFront", "activeZones", "boardBack", "zibsSpace",
                                 "zibsCaptured", "animations", "exitDoor"}) {
            if (auto layer = part(name)) {
                layer->setScale(k);
            }
        }
        auto back = part("boardBack");
        // Must follow the loop above, because the scaled height is needed. Without a boardBack the
        // height of the front stands in.
        const double backHeight = back ? back->height() : height;
        front->setPosition((w - front->width()) / 2, available - backHeight);
        if (auto skinFront = part("skinFront")) {
            skinFront->setY(available - height);
        }
        const auto place = [this](const char* name, double x, double y) {
            if (auto node = part(name)) {
                node->setPosition(x, y);
            }
        };
        // boardBack, zibsSpace and animations get the same origin, so a cell, a piece and an
        // effect with equal coordinates meet on screen. Moving one of them means moving the
        // others.
        place("activeZones", front->x() + 5.2, front->y() + 4.8);
        place("boardBack", front->x() + 5, front->y() + 5);
        place("zibsSpace", front->x() + 5, front->y() + 5);
        place("animations", front->x() + 5, front->y() + 5);
        place("zibsCaptured", front->x(), front->y());
        if (auto door = part("exitDoor")) {
            door->setPosition(0, available);
            door->setChildrenTappable(false);
        }
        for (const char* name :
             {"specials.skillsMenu.barBg", "specials.skillsMenu.totalBar", "specials.skillsMenu.colorMask"}) {
            if (auto bar = part(name)) {
                bar->setWidth(w);
            }
        }
        if (auto mask = part("specials.skillsMenu.colorMask")) {
            mask->setAlpha(0);
        }
        if (auto menu = part("specials.skillsMenu")) {
            menu->setX(0);
        }
        if (auto specialsArea = part("specials")) {
            specialsArea->setY(h - _skillsSize.height);
        }
    }
    // Runs on each call, also when the board was laid out before, so the screen is shown and the
    // ads are hidden either way.
    layer_->setVisible(true);
    _art->setVisible(true);
    if (ROOT != nullptr) {
        ROOT->hideAds();
    }
}

// Begins at 12/16 of the room and gives up a sixteenth at a time until the width fits the screen.
// With 1600 of room, art of 800 by 600 and a screen 1000 wide, 12/16 gives 1200 high and 1600
// wide, which is too wide; 8/16 still gives 1066 wide, and 7/16 gives 700 high and 933 wide, so
// 700 is returned. The count stops at 0, so the loop ends even if nothing fits.
double GameView::getHeightForBoardFront(double relativeHeight) const {
    const double w = deviceRect().width;
    int n = 12;
    double h = relativeHeight * n / 16;
    while (n > 0 && boardFrontOriHeight > 0 && h * boardFrontOriWidth / boardFrontOriHeight > w) {
        --n;
        h = relativeHeight * n / 16;
    }
    return h;
}

// Builds one invisible zone per column, side by side: with zones 50 wide, column 3 starts at 150.
// onSelectZone reads the "index" field to learn the column. No listener is added here;
// activeBoardZones does that for each own turn. BOARD is emptied first, so the caller must mean to
// start from an empty board.
void GameView::setActiveZones() {
    BOARD.makeColumns();
    auto layer = partAs<runtime::Container>("activeZones");
    if (!layer) {
        return;
    }
    layer->removeAllChildren();
    for (int column = 0; column < MatchBoard::columnCount; ++column) {
        auto zone = library_.create("ActiveZone");
        zone->setField<std::string>("className", "ActiveZone");
        zone->setName("zone" + std::to_string(column));
        zone->setField<int>("index", column);
        zone->setX(zone->width() * column);
        zone->setAlpha(0);
        layer->addChild(zone);
    }
}

void GameView::setLanguagesTexts() {
    setText("popupWaitUsers.btnCancel.txt", lang("CANCEL"));
    const std::string language = ROOT != nullptr ? ROOT->LANGUAGE : std::string();
    // Looks for the code anywhere in the language string, so "es" and "es-MX" both count as
    // Spanish. Russian is tested first and wins if both are found, and an empty string shows the
    // English caption.
    const auto contains = [&language](const char* part) { return language.find(part) != std::string::npos; };
    const auto show = [this](const char* name, bool visible) {
        if (auto node = part(std::string("popupWaitUsersStarting.") + name)) {
            node->setVisible(visible);
        }
    };
    // Exactly one caption shows: the art may draw all three.
    const bool russian = contains("ru");
    const bool spanish = !russian && contains("es");
    show("startingInRu", russian);
    show("startingInEs", spanish);
    show("startingInEn", !russian && !spanish);
    setText("popupWinner.gameResults", lang("GAME_RESULTS"));
    setText("popupWinner.rematch.txt", lang("REMATCH"));
    setText("popupWinner.backToLobby.txt", lang("BACK_TO_LOBBY"));
    setText("popupWinner.btnPlayAgain.txt0", lang("PLAY_AGAIN"));
    setText("popupWinner.btnPlayAgain.txt1", lang("RANDOM_OPPONENT"));
    setText("popupWinner.btnNextLevel.txt", lang("GO_TO_NEXT_SCENARIO"));
    for (int seat = 0; seat < seats; ++seat) {
        if (auto label = part(std::string(leafOf(seat)) + ".labelTxt")) {
            label->setVisible(false);
        }
        setText(std::string(leafOf(seat)) + ".labelPoints", lang("POINTS"));
    }
}

// --- seats, waiting room and the start countdown -------------------------------

void GameView::updateMyStartStatus(const std::string& recover) {
    // Decides whether a pop-up of the waiting room is due. A guest gets none from here: for a
    // guest the method ends after closing the waiting pop-up.
    hiddePopups();
    if (GUEST) {
        return;
    }
    // Comes before the checks below so that users the room has listed in the meantime get their
    // seats first.
    retryPendingSeats();
    // True when the controller reports a running match that this screen has not started itself.
    // Neither the waiting pop-up nor the countdown belongs on top of that.
    const bool running = !STARTED_GAME && controller() != nullptr && controller()->isGameStarted();
    if (recover == "recover" || running) {
        return;
    }
    if (auto winner = part("popupWinner"); winner && winner->visible()) {
        return;
    }
    actWaitUsers();
}

// Chooses between countdown and waiting by comparing the users in the room with its capacity. The
// test for a capacity above 0 matters: without a controller both numbers are 0, and equality alone
// would start a match in an empty room.
void GameView::actWaitUsers() {
    auto* cont = controller();
    const int users = cont != nullptr ? cont->getActUsersRoom() : 0;
    const int capacity = cont != nullptr ? cont->getMaxUsersRoom() : 0;
    runtime::Log::info(logClass, "actWaitUsers",
                       std::to_string(users) + " of " + std::to_string(capacity) + " in the room");
    if (capacity > 0 && users == capacity) {
        // Several paths lead here, such as updateMyStartStatus and each seat filled by
        // controlUserRoom. The timer's existence marks a countdown that has begun, so a second
        // call does not start it over.
        if (!myTimeStart) {
            showStartingPopup();
        }
        return;
    }
    auto waiting = part("popupWaitUsers");
    if (waiting && !waiting->visible()) {
        showWaitingPopup();
    }
}

void GameView::showStartingPopup() {
    hiddePopups();
    auto starting = part("popupWaitUsersStarting");
    if (starting) {
        starting->setVisible(true);
    }
    // Kept beyond this pop-up: fillEndBlock takes the stake off the players' coins at the end.
    betCoins = controller() != nullptr ? controller()->getBetCoins() : 0;
    setText("popupWaitUsersStarting.txtCoins", std::to_string(betCoins) + " " + lang("COINS"));
    setText("popupWaitUsersStarting.countDown", std::to_string(TIME_TO_START));
    if (auto message = partAs<runtime::Clip>("popupWaitUsersStarting.messageClip")) {
        message->stopAt(1);
    }
    setText("popupWaitUsersStarting.messageClip.txt0", lang("ONE_LINE_WHAT_TO_DO"));
    std::string goal = lang("ZIBS_TO_WIN_MESSAGE");
    // The translated text carries "0000" where the number belongs. With 4 to win, "Join 0000
    // pieces" would become "Join 4 pieces"; a text without the mark is shown unchanged, and only
    // the first mark is replaced.
    if (const auto at = goal.find("0000"); at != std::string::npos) {
        goal.replace(at, 4, std::to_string(ZIBS_TO_WIN));
    }
    setText("popupWaitUsersStarting.messageClip.txt1", goal);
    createBlackBackground(starting);
    // Ticks once a second, startSeconds times. countDownToStart handles the ticks and the
    // completion calls startMatch. Resetting this member is how resetVars and onStepEnd call the
    // start off.
    myTimeStart = std::make_unique<runtime::Timer>(runtime_.scheduler(), 1000, startSeconds);
    myTimeStart->addListener(runtime::EventType::timer, this, &GameView::countDownToStart);
    myTimeStart->addListener(runtime::EventType::timerComplete, this, &GameView::startMatch);
    myTimeStart->start();
    if (ROOT != nullptr) {
        ROOT->playSound("countdownStart");
    }
    later(2000, [this] {
        if (auto* cont = controller()) {
            cont->getSpecialBags();
        }
    });
}

// Shows the waiting pop-up with the text that fits: waiting for a friend's answer after an
// invitation, or for more players otherwise. It closes the starting pop-up first, so the two do
// not stand together.
void GameView::showWaitingPopup() {
    if (auto starting = part("popupWaitUsersStarting")) {
        starting->setVisible(false);
    }
    auto waiting = part("popupWaitUsers");
    if (auto cancel = part("popupWaitUsers.btnCancel")) {
        cancel->setVisible(true);
    }
    if (auto counter = part("popupWaitUsers.counter")) {
        counter->setVisible(false);
    }
    const bool invited = ROOT != nullptr && ROOT->WAITING_INVITATION;
    // WAITING_FRIEND makes this branch run once per invitation; on a repeat, onRemoveTopPopup
    // would be called again and the text is already right. CHALLENGE is remembered for
    // chooseEndButton, which then offers a rematch with the same opponent.
    if (invited && !WAITING_FRIEND) {
        WAITING_FRIEND = true;
        CHALLENGE = true;
        ROOT->onRemoveTopPopup();
        setText("popupWaitUsers.txt", lang("WAITING_FOR_FRIEND_ANSWER"));
    } else if (!invited) {
        setText("popupWaitUsers.txt", lang("WAITING_MORE_PLAYERS"));
    }
    if (waiting) {
        waiting->setVisible(true);
    }
    createBlackBackground(waiting);
    TIMER_WAITING_OPPONENT = std::make_unique<runtime::Timer>(runtime_.scheduler(), waitingNudgeMs, 1);
    TIMER_WAITING_OPPONENT->addListener(runtime::EventType::timer, this, &GameView::checkRoomVarsUpdate);
    TIMER_WAITING_OPPONENT->start();
}

// Runs once, waitingNudgeMs after the waiting pop-up opened. If the player is still alone in a
// room with an id above 1, the room's variables are asked for; otherwise nothing is sent.
void GameView::checkRoomVarsUpdate() {
    auto* cont = controller();
    if (cont != nullptr && cont->getActUsersRoom() == 1 && ROOM_GAME_ID > 1) {
        cont->getRoomVarsUpdate();
    }
    if (TIMER_WAITING_OPPONENT) {
        TIMER_WAITING_OPPONENT->stop();
    }
}

// The test for 3 comes before the subtraction, so the coin changes on the tick that takes the
// number from 3 to 2. The number stops at 0.
void GameView::countDownToStart() {
    if (TIME_TO_START == 3) {
        if (auto coin = partAs<runtime::Clip>("gameLogo.twoFacesCoin")) {
            coin->stopAt(2);
        }
    }
    if (TIME_TO_START > 0) {
        --TIME_TO_START;
        setText("popupWaitUsersStarting.countDown", std::to_string(TIME_TO_START));
    }
}

// STARTED_GAME comes first, since setPositions looks at it for the skill bar. The layout flag is
// cleared only after setPositions: with the board already laid out, that call keeps the skill
// bar's sizes, and just the board is placed anew by setSkinPositions.
void GameView::startMatch() {
    if (auto starting = part("popupWaitUsersStarting")) {
        starting->setVisible(false);
    }
    STARTED_GAME = true;
    setPositions();
    ALREADY_SET_SKIN_POSITIONS = false;
    setSkinPositions();
    updatePlayersInfo();
    removeBlackBackground();
    runtime::Log::info(logClass, "startMatch",
                       "the match runs; seat " + std::to_string(MY_SEAT) + " is mine");
}

// Gives a user a seat, or notes the id in pendingSeats_ when the room does not know the user yet.
// updateMyStartStatus tries the noted ids again through retryPendingSeats. A position other than 0
// or 1 is refused, as it would index past the seat arrays.
void GameView::controlUserRoom(int pos, std::int64_t playerId) {
    if (pos < 0 || pos >= seats) {
        runtime::Log::warn(logClass, "controlUserRoom", "no seat " + std::to_string(pos) + "; ignored");
        return;
    }
    auto* cont = controller();
    auto info = cont != nullptr ? cont->getUserInfo(playerId, pos) : std::nullopt;
    if (!info) {
        // The room will list the user soon; the seat waits for it.
        runtime::Log::info(logClass, "controlUserRoom",
                           "user " + std::to_string(playerId) + " is not in the room yet; seat " +
                               std::to_string(pos) + " waits");
        pendingSeats_[static_cast<std::size_t>(pos)] = playerId;
        return;
    }
    pendingSeats_[static_cast<std::size_t>(pos)].reset();
    PlayerSeat seat;
    seat.info = *info;
    seat.pos = pos;
    seat.idSrv = static_cast<int>(playerId);
    USERS_PLAYING_LIST[static_cast<std::size_t>(pos)] = seat;
    // The room may have just become full, so the choice between waiting and countdown is made
    // again.
    actWaitUsers();
}

// Learns the outcome from the slot: controlUserRoom empties it on success and writes the same id
// back on failure. The id is copied before the call, because the call changes the slot. The
// players' display is refreshed only if at least one seat was filled.
void GameView::retryPendingSeats() {
    bool filled = false;
    for (int pos = 0; pos < seats; ++pos) {
        if (const auto id = pendingSeats_[static_cast<std::size_t>(pos)]) {
            controlUserRoom(pos, *id);
            filled = filled || !pendingSeats_[static_cast<std::size_t>(pos)];
        }
    }
    if (filled) {
        updatePlayersInfo();
    }
}

// Copies each seated user into the player record and onto the screen, once per seat entry, as
// "updated" marks those done. The own seat is found by comparing names: a match in seat 1 makes
// MY_SEAT 1 and OTHER_SEAT 0. If no name matches, or the own name is empty, both stay as they
// were.
void GameView::updatePlayersInfo() {
    const std::string myName = SrvController::rootLink.userData ? SrvController::rootLink.userData->name : "";
    for (int seat = 0; seat < seats; ++seat) {
        auto& entry = USERS_PLAYING_LIST[static_cast<std::size_t>(seat)];
        if (!entry) {
            continue;
        }
        entry->seat = seat;
        if (entry->updated) {
            continue;
        }
        if (!myName.empty() && entry->info.name == myName) {
            MY_SEAT = seat;
            OTHER_SEAT = 1 - seat;
        }
        auto* record = player(seat);
        // The entry is not marked as done in this case, so a later call tries again once the
        // players exist.
        if (record == nullptr) {
            continue;
        }
        // The first info stays, so fillEndBlock shows level, points and coins as they were when
        // the seat was filled.
        if (!record->itemData) {
            record->itemData = entry->info;
        }
        if (auto info = partAs<runtime::Clip>(infoOf(seat))) {
            info->setVisible(true);
            info->stopAt(2);
        }
        setText(infoOf(seat) + ".txtName", entry->info.name);
        setText(infoOf(seat) + ".txtStars", std::to_string(entry->info.level));
        setText(std::string(leafOf(seat)) + ".maxZibs", "/" + std::to_string(ZIBS_TO_WIN));
        entry->updated = true;
        record->NICKNAME = entry->info.name;
        record->FACEID = entry->info.facebookID;
        // An empty list is stored as no benefits at all, which is what setPositions tests for.
        // setUserBenefits still runs with the empty list, so the seat gets its colour either way.
        record->benefits.reset();
        if (!entry->info.benefits.empty()) {
            record->benefits = entry->info.benefits;
        }
        setUserBenefits(seat, entry->info.benefits);
    }
}

// Turns a seat's benefits into a colour, an energy value and possibly a skin. The colour must be
// in the record before showColorInLeaf runs, because that reads it from there.
void GameView::setUserBenefits(int seat, const std::vector<Benefit>& benefits) {
    auto* record = player(seat);
    if (record == nullptr) {
        return;
    }
    const auto looks = SeatBenefits::read(benefits, seat);
    record->faceColor = looks.faceColor;
    if (specials) {
        specials->setSpecialsContainer(seat, looks.energy);
    }
    // The leaf shows the colour until a skin has loaded, so a skin that never loads leaves no empty leaf.
    showColorInLeaf(seat);
    if (looks.skin) {
        loadZibSkin(seat, *looks.skin);
    }
}

void GameView::loadZibSkin(int seat, const std::string& address, std::function<void()> shown) {
    // The address comes from another player's variables: it may name an item graphic and nothing else.
    if (ROOT == nullptr || !runtime::AssetPath::isWithin(address, app::OwnSkin::itemsFolder)) {
        runtime::Log::warn(logClass, "setUserBenefits", "not an item graphic: " + address + "; not loaded");
        return;
    }
    auto loader = std::make_shared<runtime::Loader>(ROOT->myLoaderContext);
    auto& slot = skinLoaders_[static_cast<std::size_t>(seat)];
    // The slot keeps the loader alive and names the seat's latest load. The callback holds the
    // loader only weakly and compares it with the slot, so when a second skin is asked for before
    // the first has arrived, the first one's answer is dropped.
    slot = loader;
    SimpleUtils::load(loader, address,
                      [this, seat, address, shown,
                       weak = std::weak_ptr(loader)](runtime::Event* event, SimpleUtils::Params& params) {
                          auto mine = weak.lock();
                          // A load of an earlier match, or of an earlier record of the seat, is not shown.
                          if (!mine || skinLoaders_[static_cast<std::size_t>(seat)] != mine) {
                              return;
                          }
                          auto source = mine;
                          // When the callback comes without an event, the loader with the content
                          // is the last parameter but one, not the one made here. It must be
                          // stored there as a shared pointer to a Loader, since any_cast throws on
                          // any other type.
                          if (event == nullptr && params.size() >= 2) {
                              source =
                                  std::any_cast<std::shared_ptr<runtime::Loader>>(params[params.size() - 2]);
                          }
                          onLoadZibSkin(source, seat, address);
                          if (shown) {
                              shown();
                          }
                      });
}

// Emptying the slot matters as much as clearing the record: a skin still loading no longer matches
// it, so it cannot appear after the seat has gone back to its plain colour.
void GameView::clearSeatSkin(int seat, std::uint32_t color) {
    auto* record = player(seat);
    if (record == nullptr) {
        return;
    }
    skinLoaders_[static_cast<std::size_t>(seat)].reset();
    record->zibSkinClass = nullptr;
    record->zibSkinName.clear();
    record->zibSkinWithFace = false;
    record->zibEqualSkin = false;
    record->faceColor = color;
    if (auto avatar = seat == 1 ? _rightZib : _leftZib) {
        avatar->buildSkin();
    }
    showColorInLeaf(seat);
}

// Stores how to make the skin, not a finished one: each call of zibSkinClass makes a new instance,
// so pieces do not share a node. The stored function holds the loader itself, so it keeps working
// after the seat's loader slot has been emptied.
void GameView::onLoadZibSkin(const std::shared_ptr<runtime::Loader>& loader, int seat,
                             const std::string& address) {
    auto* record = player(seat);
    if (record == nullptr) {
        return;
    }
    const auto name = SimpleUtils::baseName(address);
    record->zibSkinName = name;
    record->zibSkinClass = [loader, name] { return loader->createClass(name); };
    // Made only to see whether the graphic has a "face" part. A skin without one is not worn, and
    // the seat stays with its colour.
    const auto sample = std::dynamic_pointer_cast<runtime::Container>(record->zibSkinClass());
    record->zibSkinWithFace = sample && sample->childByName("face") != nullptr;
    if (!record->zibSkinWithFace) {
        runtime::Log::info(logClass, "onLoadZibSkin", name + " has no face; the seat keeps its colour");
    }
    const auto* other = player(1 - seat);
    // Marks only the seat being loaded. If both players wear the same skin and seat 0 loads first,
    // seat 0 finds no equal and stays plain, then seat 1 finds the same name and is marked, so
    // dressPiece tints its pieces.
    record->zibEqualSkin = other != nullptr && !other->zibSkinName.empty() && other->zibSkinName == name;
    showSkinInLeaf(seat);
}

// Falls back to the plain colour unless the skin has a face, which is also what dressPiece
// requires. Leaf and board therefore agree on how the seat looks.
void GameView::showSkinInLeaf(int seat) {
    const auto* record = player(seat);
    auto leaf = partAs<runtime::Container>(leafOf(seat));
    auto avatar = seat == 1 ? _rightZib : _leftZib;
    if (record == nullptr || !leaf || !avatar || !record->zibSkinWithFace) {
        showColorInLeaf(seat);
        return;
    }
    avatar->setVisible(true);
    dressPiece(*avatar, seat);
    setColorToRing(*leaf, record->faceColor);
    avatar->activateEyes();
    leaf->setVisible(true);
}

// The number is not used. For a guest, updateMyStartStatus ends after closing the waiting pop-up,
// so that is all this call brings about.
void GameView::setPlayer(int) {
    if (GUEST) {
        updateMyStartStatus();
    }
}

// Only the seat entry is emptied; the player record with its name and score stays for the end
// pop-up. The bound comes from the list itself, which covers a call before initGame has filled it.
void GameView::removePlayer(int num) {
    if (num < 0 || num >= static_cast<int>(USERS_PLAYING_LIST.size())) {
        runtime::Log::warn(logClass, "removePlayer", "no seat " + std::to_string(num) + "; nothing emptied");
        return;
    }
    USERS_PLAYING_LIST[static_cast<std::size_t>(num)].reset();
}

void GameView::setPlaceholderSeats() {
    USERS_PLAYING_LIST.assign(seats, std::nullopt);
    for (auto& seat : USERS_PLAYING_LIST) {
        seat.emplace();
        seat->info.name = "aa";
        seat->color = "aa";
    }
}

void GameView::showColorInLeaf(int seat) {
    auto* record = player(seat);
    auto leaf = partAs<runtime::Container>(leafOf(seat));
    auto avatar = seat == 1 ? _rightZib : _leftZib;
    if (record == nullptr || !leaf) {
        return;
    }
    if (avatar) {
        avatar->setVisible(true);
        avatar->activateEyes();
        avatar->setFaceColor(record->faceColor);
    }
    setColorToRing(*leaf, record->faceColor);
    leaf->setVisible(true);
}

// Tints only the "face" inside the ring and leaves the rest of its art alone. setFilters replaces
// the ring's filters, so the bevel does not pile up over repeated calls.
void GameView::setColorToRing(runtime::Container& leaf, std::uint32_t color) {
    auto ring = leaf.childByName("ring");
    if (!ring) {
        return;
    }
    if (auto ringClip = std::dynamic_pointer_cast<runtime::Container>(ring)) {
        if (auto face = ringClip->childByName("face")) {
            face->setTint(color, 1);
        }
    }
    ring->setVisible(true);
    ring->setFilters({_bevel});
}

std::uint32_t GameView::getColorFromString(const std::string& name) {
    // One colour table for the whole game: a grey piece in the lobby is grey here too.
    return SimpleUtils::getColorFromString(name);
}

// Dresses a piece by what the record holds: the skin if it has a face, else the plain colour, or
// the seat's standard colour when there is no record. When both seats wear the same skin, a tint
// of 0.4 in the seat's colour keeps the two sides apart.
void GameView::dressPiece(app::Piece& piece, int seat) const {
    const auto* record = player(seat);
    if (record == nullptr) {
        piece.setFaceColor(app::Player::seatColor(seat));
        return;
    }
    if (record->zibSkinWithFace && record->zibSkinClass) {
        piece.buildSkin(record->zibSkinClass());
        if (record->zibEqualSkin) {
            piece.setTint(record->faceColor, 0.4);
        }
        return;
    }
    piece.setFaceColor(record->faceColor);
}

// Closes the waiting pop-up alone; the starting pop-up is hidden by the methods that take over
// from it.
void GameView::hiddePopups() {
    if (auto waiting = part("popupWaitUsers")) {
        waiting->setVisible(false);
    }
}

// Darkens the screen behind a pop-up. The old square goes first, so two backdrops never add up to
// a darker one.
void GameView::createBlackBackground(const std::shared_ptr<runtime::Node>& clipOver) {
    removeBlackBackground();
    auto top = partAs<runtime::Container>("clipTop");
    if (!top) {
        return;
    }
    top->setPosition(0, 0);
    const auto device = deviceRect();
    auto square = std::make_shared<runtime::Shape>();
    square->setName("square");
    runtime::GradientBox box{device.width, device.height, 0, 0, 0};
    square->beginGradientFill(
        runtime::GradientType::Linear,
        {{0x000000, backdropAlpha, 0}, {0x000000, backdropAlpha, 128}, {0x000000, backdropAlpha, 255}}, box);
    square->drawRect(0, 0, device.width, device.height);
    square->endFill();
    top->addChild(square);
    // The square was added on top, so it trades places with the pop-up. From {waiting, starting,
    // winner, square} with "starting" as the pop-up comes {waiting, square, winner, starting}: the
    // pop-up ends in front and the square behind it.
    if (clipOver && top->indexOf(clipOver.get())) {
        top->swapChildren(square.get(), clipOver.get());
    }
}

void GameView::removeBlackBackground() {
    if (auto top = partAs<runtime::Container>("clipTop")) {
        if (auto square = top->childByName("square")) {
            top->removeChild(square);
        }
    }
}

// Kept for the end pop-up, where fillEndBlock shows it as the winner's coins.
void GameView::updateBagCoins(int bag) {
    BAG = bag;
}

void GameView::updateMatchName(const std::string&) {}

// Clears what belongs to a single match and drops its timers and delayed calls. STARTED_GAME,
// SCENARIO_ARRAY and the two player records are left, so callers that need the flag down set it
// themselves. The column zones are removed too and come back only through setActiveZones. Code
// that needs the opponent must read it first, because OTHER_SEAT is lost here.
void GameView::resetVars() {
    TIME_TO_START = startSeconds;
    GUEST = false;
    BOARD_GUEST_UPDATE = false;
    runtime_.scheduler().cancelAll(&matchCalls_);
    PTIMER.reset();
    myTimeStart.reset();
    TIMER_WAITING_OPPONENT.reset();
    TURN_SEAT = -1;
    MY_SEAT = noSeat;
    OTHER_SEAT = noSeat;
    ROUND = 0;
    BAG = 0;
    TURN_PIECE.reset();
    BOARD.clear();
    for (const char* name : {"zibsCaptured", "zibsSpace", "activeZones"}) {
        if (auto layer = partAs<runtime::Container>(name)) {
            layer->removeAllChildren();
        }
    }
    for (int seat = 0; seat < seats; ++seat) {
        setText(std::string(leafOf(seat)) + ".points", "0");
    }
    SCORES.clear();
    queue_.clear();
    WAITING_FRIEND = false;
    CHALLENGE = false;
    REVENGE = false;
    SCENARIO_COMPLETE = -1;
    boardStale_ = false;
    turnSetUpRound_.reset();
    pendingSeats_ = {};
    // With the slots empty, a skin still loading for the old match finds no match in loadZibSkin's
    // callback and is not shown.
    skinLoaders_ = {};
    if (specials) {
        specials->reset();
    }
}

// Zeroes the score display and reopens the queue. placeOwnPiece sends a drop only while the queue
// is open, so a new match needs this call first.
void GameView::restartGame() {
    for (int seat = 0; seat < seats; ++seat) {
        setText(std::string(leafOf(seat)) + ".points", "0");
        setText(std::string(leafOf(seat)) + ".zibs", "0");
        if (auto count = partAs<runtime::Clip>(std::string(leafOf(seat)) + ".zibsCount")) {
            count->stopAt(1);
        }
    }
    queue_.reopen();
}

// Does what chooseEndButton chose for this end. In the cases where that hides the button the
// action is empty, and nothing happens.
void GameView::onPlayAgainTap() {
    if (playAgainAction_) {
        playAgainAction_();
    }
}

void GameView::onCancelClick() {
    exitGame();
}

// Only the button named "btn01" means yes to leaving. Any other target just closes the pop-up, and
// the match goes on.
void GameView::onClosePopup(runtime::Event& event) {
    const auto* button = event.targetAs<runtime::Node>();
    onClosePopup(button != nullptr && button->name() == "btn01");
}

void GameView::onClosePopup(bool leave) {
    if (ROOT != nullptr) {
        ROOT->removeBackground(*ROOT->_clipTop);
    }
    if (leave) {
        exitGame();
    }
}

// Leaves the match for the lobby. The special and column layers are made visible and tappable
// again, since removeListeners may have closed the specials to taps. onBackToLobby finishes the
// job: it resets the match variables and has the controller show the lobby.
void GameView::exitGame() {
    restartGame();
    for (const char* name : {"specials", "activeZones"}) {
        if (auto node = part(name)) {
            node->setChildrenTappable(true);
            node->setVisible(true);
        }
    }
    removeBlackBackground();
    stopGameTimer();
    STARTED_GAME = false;
    if (auto* cont = controller()) {
        cont->joinLobbyRoom();
    } else {
        runtime::Log::warn(logClass, "exitGame", "no controller; the lobby is not asked for");
    }
    onBackToLobby();
}

// Does nothing without force. Unlike exitGame it does not go through onBackToLobby, so no ads and
// no showLobby call follow from here. resetVars comes before restartGame, so the queue is emptied
// and then reopened.
void GameView::onClickExitGame(bool force) {
    if (!force) {
        return;
    }
    stopGameTimer();
    resetVars();
    restartGame();
    STARTED_GAME = false;
    if (auto* cont = controller()) {
        cont->joinLobbyRoom();
    } else {
        runtime::Log::warn(logClass, "onClickExitGame", "no controller; the lobby is not asked for");
    }
}

// --- spectators ------------------------------------------------------------------

void GameView::setGuest() {
    // From here the queue's first hook answers true without a started match, and setTurn never
    // hands the turn to this screen. resetVars takes the flag back, so it has to be set after a
    // reset.
    GUEST = true;
}

// The cancel button stays: the backdrop takes the exit door's taps meanwhile.
void GameView::setGuestInWaitingMode() {
    if (auto starting = part("popupWaitUsersStarting")) {
        starting->setVisible(false);
    }
    if (auto counter = part("popupWaitUsers.counter")) {
        counter->setVisible(false);
    }
    if (auto cancel = part("popupWaitUsers.btnCancel")) {
        cancel->setVisible(true);
    }
    setText("popupWaitUsers.txt", lang("LOADING_MATCH"));
    auto waiting = part("popupWaitUsers");
    if (waiting) {
        waiting->setVisible(true);
    }
    createBlackBackground(waiting);
}

// The board is empty here: every drop before this turn was refused. The
// loading pop-up's backdrop goes with it, or it would hold the exit door's
// taps until a countdown that a match joined late never runs.
void GameView::checkBoardForGuests(const std::vector<std::string>& status) {
    // Set before the pieces are placed; from now on the queue's second hook lets drops through,
    // and later turns no longer come here.
    BOARD_GUEST_UPDATE = true;
    if (auto layer = partAs<runtime::Container>("zibsSpace")) {
        placePiecesFromStatus(*layer, status);
    }
    hiddePopups();
    removeBlackBackground();
}

// --- the step queue and the turns ----------------------------------------------

void GameView::nextStep(const std::string& type, GameStep obj) {
    queue_.nextStep(type, std::move(obj));
}

void GameView::gotoNextStep() {
    queue_.gotoNextStep();
}

// Looks every 300 ms for a step behind the head and calls decide once, with that step or with null
// when behindHeadWaitMs is used up. A step that arrives after 700 ms is found by the look at 900
// ms. The waiting goes through later, so a reset in between drops it and decide is never called.
// The pointer leads into the queue and should be used within the call, not kept.
void GameView::whenStepBehindHead(std::function<void(const GameStep* behind)> decide, std::int64_t waited) {
    constexpr std::int64_t pollMs = 300;
    const auto* behind = queue_.behindHead();
    if (behind != nullptr || waited >= behindHeadWaitMs) {
        decide(behind);
        return;
    }
    later(pollMs, [this, decide, waited] { whenStepBehindHead(decide, waited + pollMs); });
}

// Hands the head step to the method for its kind. A kind nobody knows is logged and passed, since
// otherwise it would block the steps behind it.
void GameView::playStep(const GameStep& step) {
    const auto& kind = step.stepType;
    if (kind == "drop") {
        step.special ? playSpecialDrop(step) : playOpponentDrop(step);
    } else if (kind == "turn") {
        playTurn(step);
    } else if (kind == "scores" || kind == "scoresUp" || kind == "scoresDown") {
        playScoresStep(step);
    } else if (kind == "reset") {
        stopGameTimer();
        playReset();
    } else if (kind == "end") {
        stopGameTimer();
        onStepEnd(step);
    } else {
        runtime::Log::warn(logClass, "playStep", "no player for \"" + kind + "\"; skipped");
        gotoNextStep();
    }
}

// When specials are present they take over the whole step, including moving the queue on, as this
// method then returns without doing so. Otherwise boardStale_ makes the next playTurn rebuild the
// board.
void GameView::playSpecialDrop(const GameStep& step) {
    if (specials) {
        specials->playSpecialDrop(step);
        return;
    }
    // Nothing here can replay it: the next turn's board status shows where the pieces are.
    runtime::Log::info(logClass, "playStep",
                       "special " + std::to_string(step.type) + " is not replayed here");
    boardStale_ = true;
    gotoNextStep();
}

void GameView::playOpponentDrop(const GameStep& step) {
    auto layer = partAs<runtime::Container>("zibsSpace");
    auto piece = newPiece();
    if (layer && piece) {
        piece->seat = step.p;
        piece->activateEyes();
        dressPiece(*piece, step.p);
        const auto entry = entryPoint(step.c, *piece);
        piece->setPosition(entry.x, entry.y);
        layer->addChild(piece);
        // append gives the piece its row, and the target cell is worked out from that row, so it
        // has to come first. If the column takes no piece there is no fall, but the step still
        // ends below.
        if (BOARD.append(step.c, piece)) {
            const auto cell = getPositionOnBoard(step.c, piece->row);
            runtime_.tweens().to(piece, 0.5, runtime::TweenProps().x(cell.x).y(cell.y));
        }
    }
    // Equal to the half second of the fall, so the next step begins when the piece has landed.
    later(500, [this] { gotoNextStep(); });
}

// Shows what was captured, with a pause before the first score. The number passed on tells
// playScore how the pieces settle afterwards: -1 for "scoresUp", 0 for "scores", 1 for
// "scoresDown"; playScore only treats -1 differently. For "scoresDown" the pieces settle first,
// and three seconds are left for that.
void GameView::playScoresStep(const GameStep& step) {
    stopGameTimer();
    if (step.scores.empty()) {
        // A scores step without a score has nothing that would end it.
        runtime::Log::warn(logClass, "playStep", "\"" + step.stepType + "\" without scores; moved on");
        gotoNextStep();
        return;
    }
    SCORES.assign(step.scores.begin(), step.scores.end());
    if (step.stepType == "scoresDown") {
        BOARD.updatePiecePositionsOnBoard(runtime_.tweens(), true);
        later(3000, [this] { playScore(1); });
        return;
    }
    const int settle = step.stepType == "scoresUp" ? -1 : 0;
    later(500, [this, settle] { playScore(settle); });
}

// Sets up a turn, then waits for the player or moves on. A rebuild of the board has to happen
// before setTurn, because it removes all pieces and clears TURN_PIECE, and would take away the
// piece that addListeners makes. setTurn is last because for the other seat it moves the queue on
// at once.
void GameView::playTurn(const GameStep& step) {
    runtime::Log::info(logClass, "playTurn",
                       "turn " + std::to_string(step.round) + " of seat " + std::to_string(step.playerTurn));
    stopGameTimer();
    ROUND = step.round;
    greySides(step.playerTurn);
    if (ROOT != nullptr) {
        ROOT->playSound("", 2);
    }
    TURN_SEAT = step.playerTurn;
    if (GUEST && !BOARD_GUEST_UPDATE) {
        checkBoardForGuests(step.s);
    } else if (boardStale_) {
        rebuildGameFromSever();
        boardStale_ = false;
    }
    if (GUEST && specials) {
        specials->checkWatchedTurn();
    }
    if (auto coin = partAs<runtime::Clip>("gameLogo.twoFacesCoin")) {
        coin->stopAt(1);
    }
    showMatchTimer();
    setTurn(step.playerTurn, MY_SEAT);
}

// Fades the info block, leaf and specials of the seat that is not on turn to a tenth of their
// saturation and half their brightness, and brings the other side back. A number that is no seat
// greys both sides.
void GameView::greySides(int seatOnTurn) {
    for (int seat = 0; seat < seats; ++seat) {
        const bool onTurn = seat == seatOnTurn;
        for (const auto& name :
             {infoOf(seat), std::string(leafOf(seat)),
              std::string(seat == 0 ? "specials.leftSpecials" : "specials.rightSpecials")}) {
            if (auto node = part(name)) {
                tweenLook(node, onTurn ? 1 : 0.1, onTurn ? 1 : 0.5, 0.25);
            }
        }
    }
}

void GameView::tweenLook(const std::shared_ptr<runtime::Node>& node, double saturation, double brightness,
                         double seconds) {
    if (!node) {
        return;
    }
    // The tween needs a colour filter to start from, so a neutral one is added the first time. It
    // is appended to a copy of the present filters, because setFilters would otherwise drop them.
    if (!node->filterOf<runtime::ColorMatrixFilter>()) {
        auto filters = node->filters();
        filters.push_back(runtime::ColorMatrixFilter::saturationBrightness(1, 1));
        node->setFilters(filters);
    }
    runtime_.tweens().to(node, seconds, runtime::TweenProps().colorMatrix(saturation, brightness));
}

// The clock starts half a second into the turn. Until then PTIMER is null, and onSelectZone
// ignores a tap that would place an ordinary piece.
void GameView::showMatchTimer() {
    later(500, [this] {
        if (auto coin = partAs<runtime::Clip>("gameLogo.twoFacesCoin")) {
            coin->stopAt(2);
        }
        setText("gameLogo.twoFacesCoin.coinFaceA.bet", std::to_string(turnSeconds));
        PTIMER = std::make_unique<runtime::Timer>(runtime_.scheduler(), 1000, turnSeconds);
        PTIMER->addListener(runtime::EventType::timer, this, &GameView::showTimer);
        PTIMER->start();
    });
}

// A null PTIMER means that no turn clock is running, and onSelectZone and showTimer both test for
// it.
void GameView::stopGameTimer() {
    PTIMER.reset();
}

// Shows the seconds left: if a turn had 20 seconds, the fifth tick would show 15. At 0 the turn is
// over, except in the tutorial, where the player may take as long as needed.
void GameView::showTimer() {
    if (!PTIMER) {
        return;
    }
    const int left = turnSeconds - PTIMER->currentCount();
    setText("gameLogo.twoFacesCoin.coinFaceA.bet", std::to_string(left));
    if (left == 0 && !TUTORIAL_MODE) {
        onTurnTimeUp();
    }
}

// Without a connection the match is left and the player is told why. On the own turn, onSelectZone
// with no event gives the turn up here at once, and the server is told a second later. On someone
// else's turn only the notice appears.
void GameView::onTurnTimeUp() {
    if (ROOT != nullptr && !ROOT->checkConnection()) {
        onClosePopup(true);
        resetVars();
        ROOT->showAlertWarning(lang("CANT_CONNECT"), std::nullopt, lang("ERROR_TITLE"));
        return;
    }
    if (TURN_SEAT == MY_SEAT) {
        onSelectZone(nullptr);
        showTimeOut();
        later(1000, [this] {
            if (auto* cont = controller()) {
                cont->sendStepTimeout();
            }
        });
        return;
    }
    showTimeOut();
}

// Shows the notice only if the clock really reads "0", the lobby is not in front, and the last
// notice has been closed.
void GameView::showTimeOut() {
    const auto bet = partAs<runtime::TextField>("gameLogo.twoFacesCoin.coinFaceA.bet");
    const bool lobbyHidden = ROOT == nullptr || !ROOT->_clipLobby || !ROOT->_clipLobby->visible();
    if (!bet || bet->text() != "0" || !lobbyHidden || ROOT == nullptr) {
        return;
    }
    if (timeOutNoticeOpen()) {
        return;
    }
    ROOT->playSound("nooo");
    ROOT->showAlertWarning(lang("OUT_OF_TIME_0") + " " + lang("OUT_OF_TIME_1"), std::nullopt, "NOOO!!!");
    // The alert just shown is taken to be the topmost child. It is held weakly, so remembering it
    // does not keep a closed notice alive.
    if (ROOT->_clipTop && ROOT->_clipTop->numChildren() > 0) {
        timeOutNotice_ = ROOT->_clipTop->children().back();
    }
}

// Someone who watches, or leaves the match alone, would otherwise collect a
// notice per turn, each with its own backdrop, until the screen is black.
bool GameView::timeOutNoticeOpen() const {
    // Being alive is not enough: a notice taken off the screen may still be held elsewhere, and
    // having no parent shows that it is closed.
    const auto notice = timeOutNotice_.lock();
    return notice && notice->parent() != nullptr;
}

// A guest never gets the tap listeners, even if the seat numbers agree. When another seat is on
// turn the queue moves on at once, so that seat's drop can be played as the next step.
void GameView::setTurn(int seat, int mySeat) {
    if (seat == mySeat && !GUEST) {
        addListeners();
        return;
    }
    removeListeners();
    gotoNextStep();
}

// Gives the player a piece and opens the columns. An existing TURN_PIECE means that the turn is
// already set up, so a second call changes nothing. Whoever wants the turn set up again, as
// refuseColumn does, must clear TURN_PIECE first.
void GameView::addListeners() {
    if (TURN_PIECE) {
        return;
    }
    auto layer = partAs<runtime::Container>("zibsSpace");
    auto piece = newPiece();
    if (layer && piece) {
        // Waits just above the screen; onSelectZone moves it over the chosen column before it
        // falls.
        piece->setPosition(deviceRect().width / 2, -piece->height());
        piece->activateEyes();
        piece->seat = MY_SEAT;
        dressPiece(*piece, MY_SEAT);
        layer->addChild(piece);
        TURN_PIECE = piece;
    }
    activeBoardZones();
    for (const char* name : {"activeZones", "specials"}) {
        if (auto node = part(name)) {
            node->setChildrenTappable(true);
            node->setVisible(true);
        }
    }
    // A refused column brings the same turn here again. Remembering the round lets the specials
    // check run once per round and not once per attempt.
    if (turnSetUpRound_ != ROUND) {
        turnSetUpRound_ = ROUND;
        if (specials) {
            specials->checkSpecialsExceedsTurn();
        }
    }
    showBrightOnBoardCubes();
    showHelpHints();
}

// Listens for a press in local debug mode and for a tap otherwise. The zone's children are made
// untappable so that the zone, which carries the column index, takes the event.
void GameView::activeBoardZones() {
    const auto tapKind =
        ROOT != nullptr && ROOT->LOCAL_DEBUG_MODE ? runtime::EventType::press : runtime::EventType::tap;
    for (const auto& zone : zones()) {
        if (auto zoneClip = std::dynamic_pointer_cast<runtime::Container>(zone)) {
            zoneClip->setChildrenTappable(false);
        }
        zone->addListener(tapKind, this, &GameView::onZoneTap);
    }
}

// Takes off both kinds of listener, so it need not know which one activeBoardZones used. The
// specials are closed to taps as well, since they belong to the player's turn.
void GameView::removeListeners() {
    for (const auto& zone : zones()) {
        zone->removeListener(runtime::EventType::tap, this, &GameView::onZoneTap);
        zone->removeListener(runtime::EventType::press, this, &GameView::onZoneTap);
        zone->setAlpha(0);
    }
    if (auto specialsArea = part("specials")) {
        specialsArea->setChildrenTappable(false);
    }
}

void GameView::showBrightOnBoardCubes() {
    for (int column = 0; column < MatchBoard::columnCount; ++column) {
        if (!BOARD.validColumn(column) || BOARD.full(column)) {
            continue;
        }
        // The number of pieces in a column is also the row of its next free cell, as rows count
        // from 0. With two pieces in column 3, the light in "boardBack.r2c3.bright" plays.
        const auto cell =
            "boardBack.r" + std::to_string(BOARD.count(column)) + "c" + std::to_string(column) + ".bright";
        if (auto bright = partAs<runtime::Clip>(cell)) {
            bright->playFrom(2);
        }
    }
}

// Each hint is noted in the local store when shown and does not come again while that entry lasts.
// This runs only when the own turn is set up, so two neighbouring rounds are accepted: the player
// may have either of them.
void GameView::showHelpHints() {
    if (ROOT == nullptr || !ROOT->SO) {
        return;
    }
    auto& store = *ROOT->SO;
    if ((ROUND == 0 || ROUND == 1) && !store.has("helpRound1")) {
        showHelpPopup("GAME_POPUP_HELP_1_0", "GAME_POPUP_HELP_1_1", true);
        store.set("helpRound1", true);
    } else if ((ROUND == 4 || ROUND == 5) && !store.has("helpRound5")) {
        showHelpPopup("GAME_POPUP_HELP_2_0", "GAME_POPUP_HELP_2_1", false);
        store.set("helpRound5", true);
    }
}

// Slides a hint in, lets it rest and slides it out at the bottom. On a screen 1200 high with a
// popup 200 high, one from the top goes from -200 to 600; one from below goes from 1400 to 900 if
// the specials begin at 1100. Both tweens are set up together, so the 3 second delay includes the
// 1 second of arrival. ROOT must be set; showHelpHints checks it.
void GameView::showHelpPopup(const std::string& key0, const std::string& key1, bool fromTop) {
    auto popup = ROOT->createClip("PopupHelpMessage");
    popup->setName("popup");
    // A hint only: the columns under it still take the player's tap.
    popup->setTappable(false);
    popup->setChildrenTappable(false);
    const auto device = deviceRect();
    popup->setWidthKeepAspect(device.width / 2);
    popup->setX(device.width / 2);
    if (auto text = std::dynamic_pointer_cast<runtime::TextField>(popup->findPath("txt0"))) {
        text->setText(lang(key0));
    }
    if (auto text = std::dynamic_pointer_cast<runtime::TextField>(popup->findPath("txt1"))) {
        text->setText(lang(key1));
    }
    const double startY = fromTop ? -popup->height() : device.height + popup->height();
    const auto specialsArea = part("specials");
    const double endY =
        fromTop ? device.height / 2 : (specialsArea ? specialsArea->y() : device.height) - popup->height();
    popup->setY(startY);
    ROOT->_clipTop->addChild(popup);
    runtime_.tweens().to(popup, 1, runtime::TweenProps().y(endY));
    runtime::TweenOptions away;
    away.delaySeconds = 3;
    away.onComplete = [this] {
        if (ROOT != nullptr) {
            ROOT->onRemoveTopPopup();
        }
    };
    runtime_.tweens().to(popup, 1, runtime::TweenProps().y(device.height + popup->height()), away);
}

// --- the column choice and the board -------------------------------------------

runtime::Point GameView::entryPoint(int column, const runtime::Node& piece) const {
    // Gives the point above the board from which a piece falls. A zone at 150 that is 50 wide
    // gives x = 150 + 25 + 7 = 182, and a piece 48 high gives y = -50. Without a zone for that
    // column the centre of the cell is used, with the column forced into 0 to 6.
    const auto all = zones();
    const double x = column >= 0 && column < static_cast<int>(all.size())
                         ? all[static_cast<std::size_t>(column)]->x() +
                               all[static_cast<std::size_t>(column)]->width() / 2 + 7
                         : MatchBoard::cellCentre(std::clamp(column, 0, 6), 1).x;
    return {x, -(piece.height() + 2)};
}

// Handles the player's choice of a column; a call without an event means that the time ran out. An
// ordinary piece is accepted only while the turn clock runs, a special also without it.
void GameView::onSelectZone(runtime::Event* event) {
    if (event == nullptr) {
        onTimeOutPath();
        return;
    }
    auto* piece = dynamic_cast<app::Piece*>(TURN_PIECE.get());
    // A special is either a Piece marked as one or a turn node that is not a Piece at all.
    const bool carriesSpecial = (piece != nullptr && piece->special) || (TURN_PIECE && !piece);
    if (!PTIMER && !carriesSpecial) {
        return;
    }
    const auto* zone =
        event->currentTarget() != nullptr ? dynamic_cast<runtime::Node*>(event->currentTarget()) : nullptr;
    const int column = zone != nullptr ? zone->fieldOr<int>("index", -1) : -1;
    if (column < 0 || column >= MatchBoard::columnCount) {
        return;
    }
    // Closed before anything else happens, so a second tap cannot place another piece in the same
    // turn.
    removeListeners();
    if (TURN_PIECE) {
        const auto entry = entryPoint(column, *TURN_PIECE);
        TURN_PIECE->setPosition(entry.x, entry.y);
    }
    // A special with a clip of its own may go to a full column. A Piece may not, even when it
    // carries a special.
    const bool ownClip = TURN_PIECE && !piece;
    if (BOARD.full(column) && !ownClip) {
        refuseColumn();
        return;
    }
    // Comes after the test for a full column, so a refused choice leaves the clock running and
    // wins no extra time.
    stopGameTimer();
    if (carriesSpecial) {
        if (specials) {
            specials->playOwnSpecial(column);
        } else {
            runtime::Log::warn(logClass, "onSelectZone", "a special without the specials; played as a piece");
            placeOwnPiece(column);
        }
        return;
    }
    placeOwnPiece(column);
}

// Drops the piece on this screen at once, without waiting for an answer, and sends the column to
// the server only while the queue is open. The delayed call lets go of TURN_PIECE before it moves
// on, so that the next own turn can make a new piece; the dropped one stays in its layer and in
// BOARD.
void GameView::placeOwnPiece(int column) {
    auto piece = std::dynamic_pointer_cast<app::Piece>(TURN_PIECE);
    if (piece && BOARD.append(column, piece)) {
        const auto cell = getPositionOnBoard(column, piece->row);
        runtime_.tweens().to(piece, 0.5, runtime::TweenProps().x(cell.x).y(cell.y));
    }
    later(400, [this] {
        TURN_PIECE.reset();
        gotoNextStep();
    });
    if (queue_.isOpen()) {
        if (auto* cont = controller()) {
            cont->sendStepDrop(column, MY_SEAT);
        }
    }
}

void GameView::refuseColumn() {
    if (specials) {
        specials->columnRefused();
    }
    if (ROOT != nullptr) {
        ROOT->showAlertWarning(lang("YOU_CANT_0") + " " + lang("YOU_CANT_1"), std::nullopt, "NOOO!!!");
    }
    if (TURN_PIECE) {
        TURN_PIECE->removeFromParent();
    }
    // Has to happen before addListeners below. That method returns at once while a turn piece
    // exists, and the columns would stay closed.
    TURN_PIECE.reset();
    if (auto layer = part("activeZones")) {
        layer->setVisible(true);
    }
    if (auto animations = part("animations")) {
        animations->setChildrenTappable(true);
    }
    addListeners();
}

// Gives up the turn when the time has run out. If a special was waiting for its target, the board
// may have been touched, so it is rebuilt from the status of the step at the head; otherwise the
// unused piece is removed. The queue moves on after a short pause.
void GameView::onTimeOutPath() {
    removeListeners();
    stopGameTimer();
    if (specials && specials->selectionPending()) {
        specials->endTargeting();
        rebuildGameFromSever();
    } else if (TURN_PIECE) {
        TURN_PIECE->removeFromParent();
    }
    later(400, [this] {
        TURN_PIECE.reset();
        gotoNextStep();
    });
}

// Without a piece the turn piece is meant. If there is none either, the answer is a default Point,
// which a caller cannot tell from a real result with the same values.
runtime::Point GameView::getColumnAndRow(const runtime::Node* piece) const {
    const auto* node = piece != nullptr ? piece : TURN_PIECE.get();
    return node != nullptr ? MatchBoard::columnAndRowOf({node->x(), node->y()}) : runtime::Point{};
}

// Replaces all pieces by those in the status of the queue's head, so it is meant to run while a
// turn step stands there, as it does when playTurn and onTimeOutPath call it.
void GameView::rebuildGameFromSever() {
    auto layer = partAs<runtime::Container>("zibsSpace");
    const auto* head = queue_.head();
    BOARD.makeColumns();
    if (!layer || head == nullptr) {
        return;
    }
    layer->removeAllChildren();
    placePiecesFromStatus(*layer, head->s);
    if (specials && MY_SEAT >= 0) {
        specials->resetSpecialContainer(MY_SEAT);
    }
    // The turn piece was removed along with the layer's other children. If the pointer stayed,
    // addListeners would take the turn as set up and make no new piece.
    TURN_PIECE.reset();
}

// Appends each column's seats in the order given, and append hands out the rows: seats {0, 1} in
// an empty column become rows 0 and 1. The pieces go straight to their cells without a fall. BOARD
// must be empty beforehand, or they would land on top of old ones.
void GameView::placePiecesFromStatus(runtime::Container& layer, const std::vector<std::string>& status) {
    const auto seatsOfColumns = MatchBoard::seatsFromStatus(status);
    for (int column = 0; column < MatchBoard::columnCount; ++column) {
        for (const int seat : seatsOfColumns[static_cast<std::size_t>(column)]) {
            auto piece = showAvatarInClip(seat, layer, false);
            if (piece && BOARD.append(column, piece)) {
                const auto cell = getPositionOnBoard(column, piece->row);
                piece->setPosition(cell.x, cell.y);
            }
        }
    }
}

// Makes a piece in the seat's look and adds it to the container. Pass false for removingAll when
// the container holds pieces that must stay, as the board does.
std::shared_ptr<app::Piece> GameView::showAvatarInClip(int seat, runtime::Container& container,
                                                       bool removingAll) {
    if (removingAll) {
        container.removeAllChildren();
    }
    auto piece = newPiece();
    if (!piece) {
        return nullptr;
    }
    piece->activateEyes();
    piece->seat = seat;
    dressPiece(*piece, seat);
    container.addChild(piece);
    return piece;
}

// --- scores ----------------------------------------------------------------------

std::shared_ptr<app::Piece> GameView::captureCopy(const app::Piece& piece) {
    // Captures are animated on a copy in another layer. The real piece can then leave the board at
    // once and let the column settle while the copy is still shrinking.
    auto layer = partAs<runtime::Container>("zibsCaptured");
    auto copy = newPiece();
    if (!layer || !copy) {
        return nullptr;
    }
    copy->seat = piece.seat;
    dressPiece(*copy, piece.seat);
    copy->setPosition(piece.x(), piece.y());
    layer->addChild(copy);
    if (copy->bright) {
        copy->bright->setVisible(true);
        copy->bright->playFrom(2);
    }
    copy->desactivateRandomExpression();
    return copy;
}

// Plays the first entry of SCORES and calls itself again until the list is empty, then moves the
// queue on. The totals in a score are final values that replace the old ones, not amounts to add.
// timeSum gathers the seconds to wait: two captured lines, a board that settles and a combo of 2
// give 1 + 1 + 0.5 + 0.25 = 2.75, so 2750 ms.
void GameView::playScore(int g) {
    if (SCORES.empty()) {
        gotoNextStep();
        return;
    }
    // A copy, because the entry is popped further down while the score is still needed after that.
    const StepScore score = SCORES.front();
    auto* record = player(score.player);
    if (record != nullptr) {
        record->matchPoints = score.total;
        record->matchZib = score.zib;
    }
    double timeSum = 0;
    std::vector<ScoreCell> removal;
    auto& tweens = runtime_.tweens();
    for (const auto& line : score.lines) {
        std::shared_ptr<app::Piece> previous;
        for (std::size_t d = 0; d < line.size(); ++d) {
            const auto& cell = line[d];
            auto piece = BOARD.getPieceOnBoard(cell.c, cell.r);
            if (!piece) {
                continue;
            }
            auto copy = captureCopy(*piece);
            // The new copy changes places with the one before it, so the earlier piece of the line
            // lies above the later one.
            if (copy && previous && copy->parent() != nullptr) {
                copy->parent()->swapChildren(copy.get(), previous.get());
            }
            if (copy) {
                runtime::TweenOptions shrink;
                shrink.delaySeconds = 1;
                // After a second at full size each piece shrinks a little longer than the one
                // before: the first takes 1 second, the third 1.4, so the line vanishes in
                // sequence.
                tweens.to(copy, 1 + 0.2 * static_cast<double>(d), runtime::TweenProps().scale(0), shrink);
                previous = copy;
            }
            const int scorer = score.player;
            later(1000, [this, scorer] {
                if (ROOT != nullptr) {
                    ROOT->playSound(scorer == 1 ? "captureSeat1" : "captureSeat0");
                }
            });
            if (d == 0) {
                timeSum += 1;
            }
            // A piece can belong to two crossing lines but must be removed once. Cells are only
            // collected here, because the lines still to come must find their pieces on the board.
            if (std::find(removal.begin(), removal.end(), cell) == removal.end()) {
                removal.push_back(cell);
            }
        }
    }
    // Higher rows go first. To remove rows 1 and 2 of a column, row 2 is taken and then row 1; the
    // other way round, the piece from row 2 would slide into row 1, and row 2 would then name a
    // different piece.
    std::sort(removal.begin(), removal.end(),
              [](const ScoreCell& a, const ScoreCell& b) { return a.r > b.r; });
    for (const auto& cell : removal) {
        if (auto piece = BOARD.removeAt(cell.c, cell.r)) {
            BOARD.updateColIndex(cell.c);
            piece->removeFromParent();
        }
    }
    const bool moved = g == -1 && specials ? specials->updatePiecePositionsOnBoardWithZeroG()
                                           : BOARD.updatePiecePositionsOnBoard(tweens);
    if (moved) {
        timeSum += 0.5;
    }
    if (score.combo > 1) {
        timeSum += 0.25;
    }
    SCORES.pop_front();
    const auto ms = [](double seconds) { return static_cast<std::int64_t>(seconds * 1000 + 0.5); };
    if (!SCORES.empty()) {
        later(ms(timeSum), [this, g] { playScore(g); });
        return;
    }
    const auto* head = queue_.head();
    const auto* behind = queue_.behindHead();
    // After the last score of a "scoresUp" the board is put back to normal here, with 3 more
    // seconds for it. If a "scoresDown" follows, that step settles the pieces itself and this is
    // skipped.
    if (head != nullptr && head->stepType == "scoresUp" &&
        (behind == nullptr || behind->stepType != "scoresDown")) {
        BOARD.rebuildBoard(tweens);
        timeSum += 3;
    }
    later(ms(timeSum), [this] { gotoNextStep(); });
    showLeafScore(score.player);
}

// The frame of the counter is the percentage reached: 3 of 4 gives 75. Frames begin at 1, so 0
// percent is shown by frame 1, and a ZIBS_TO_WIN of 0 is caught before the division.
void GameView::showLeafScore(int seat) {
    const auto* record = player(seat);
    if (record == nullptr) {
        return;
    }
    const std::string leaf = leafOf(seat);
    setText(leaf + ".zibs", std::to_string(record->matchZib));
    if (auto count = partAs<runtime::Clip>(leaf + ".zibsCount")) {
        const int percent = ZIBS_TO_WIN > 0 ? record->matchZib * 100 / ZIBS_TO_WIN : 0;
        count->stopAt(std::max(1, percent));
    }
    setText(leaf + ".points", std::to_string(record->matchPoints));
}

void GameView::playReset() {
    auto layer = partAs<runtime::Container>("zibsSpace");
    // A copy of the list, because removeFromParent changes the layer's own list while the loop
    // runs.
    const auto children = layer ? layer->children() : std::vector<std::shared_ptr<runtime::Node>>{};
    for (const auto& child : children) {
        if (auto* piece = dynamic_cast<app::Piece*>(child.get())) {
            if (auto copy = captureCopy(*piece)) {
                runtime::TweenOptions shrink;
                shrink.delaySeconds = 0.5;
                runtime_.tweens().to(copy, 0.5, runtime::TweenProps().scale(0), shrink);
                later(500, [this] {
                    if (ROOT != nullptr) {
                        ROOT->playSound("captureSeat0");
                    }
                });
            }
        }
        child->removeFromParent();
    }
    BOARD.makeColumns();
    // A delay of 0 moves the queue on from a call of its own, not from inside the step being
    // played. The shrinking copies finish in their own layer meanwhile.
    later(0, [this] { gotoNextStep(); });
}

// --- the end of the match --------------------------------------------------------

void GameView::onStepEnd(const GameStep& step) {
    auto* cont = controller();
    if (!TUTORIAL_MODE && cont != nullptr) {
        cont->desactivateUserExitRoom();
    }
    TIMER_WAITING_OPPONENT.reset();
    // A spectator's countdown may still run: its start must not follow the end.
    myTimeStart.reset();
    gotoNextStep();
    // Only the two seats can win. The rest of the method reads the loser as 1 - w, so any other
    // number goes to the lobby.
    if (step.w != 0 && step.w != 1) {
        leaveInvalidEnd(step.w);
        return;
    }
    stopGameTimer();
    removeListeners();
    auto popup = part("popupWinner");
    if (!popup) {
        STARTED_GAME = false;
        return;
    }
    createBlackBackground(popup);
    popup->setVisible(true);
    for (const char* hidden : {"popupWinner.rematch", "popupWinner.btnNextLevel"}) {
        if (auto node = part(hidden)) {
            node->setVisible(false);
        }
    }
    if (TUTORIAL_MODE) {
        // The tutorial shows the way back only once its last tip has been read.
        tutorial_->hideEndButtons();
    } else {
        chooseEndButton();
    }
    // The winner's seat fills the fields ending in W and the other seat those ending in L: with w
    // = 1, seat 0 goes to the L side.
    fillEndBlock(step.w, "W", true);
    fillEndBlock(1 - step.w, "L", false);
    STARTED_GAME = false;
    runtime::Log::info(logClass, "onStepEnd", "seat " + std::to_string(step.w) + " won");
}

void GameView::leaveInvalidEnd(int winner) {
    // Nothing to show for no seat: the lobby is the way on.
    runtime::Log::warn(logClass, "onStepEnd",
                       "winner " + std::to_string(winner) + " is no seat; back to the lobby");
    stopGameTimer();
    STARTED_GAME = false;
    if (auto* cont = controller()) {
        cont->joinLobbyRoom();
    }
    onBackToLobby();
}

// Picks what the end pop-up offers, in this order: a finished scenario leads to the next stage, a
// match with a friend offers a rematch, a rematch request already received is shown, and otherwise
// a new random match is offered. The action is emptied first, so a case that hides the button
// leaves nothing from an earlier match behind it.
void GameView::chooseEndButton() {
    auto button = part("popupWinner.btnPlayAgain");
    auto next = part("popupWinner.btnNextLevel");
    playAgainAction_ = nullptr;
    const auto show = [](const std::shared_ptr<runtime::Node>& node, bool visible) {
        if (node) {
            node->setVisible(visible);
        }
    };
    if (SCENARIO_COMPLETE != -1) {
        if (ROOT != nullptr) {
            ROOT->showAlertScenarioComplete(SCENARIO_COMPLETE);
        }
        show(button, false);
        show(next, true);
        setText("popupWinner.btnNextLevel.txt", lang("GO_TO_NEXT_SCENARIO"));
    } else if (CHALLENGE && !REVENGE) {
        show(button, true);
        setText("popupWinner.btnPlayAgain.txt0", lang("REMATCH"));
        const auto* other = player(OTHER_SEAT);
        setText("popupWinner.btnPlayAgain.txt1", lang("PLAY_WITH") + " " + (other ? other->NICKNAME : ""));
        playAgainAction_ = [this] { onRevenge(); };
    } else if (REVENGE) {
        show(button, false);
        // The request waits a second, so the result is seen first. It is cleared once shown, so
        // the next end does not repeat it; a reset within that second cancels the call.
        later(1000, [this] {
            if (ROOT != nullptr && REVENGE_OBJ) {
                ROOT->showAlertWarning(REVENGE_MSG, REVENGE_OBJ, lang("REMATCH"));
            }
            REVENGE = false;
            REVENGE_OBJ.reset();
        });
    } else {
        show(button, true);
        setText("popupWinner.btnPlayAgain.txt0", lang("PLAY_AGAIN"));
        setText("popupWinner.btnPlayAgain.txt1", lang("RANDOM_OPPONENT"));
        playAgainAction_ = [this] { onBtnPlayAgain(); };
    }
}

// Fills one side of the end pop-up. The winner's match points are shown doubled: 120 appears as
// 240, while the loser's 120 stays 120. The winner gets the value of BAG as coins, the loser 0.
// Without info about the player, the account fields are hidden instead of showing old values.
void GameView::fillEndBlock(int seat, const std::string& side, bool winner) {
    const auto* record = player(seat);
    const std::string base = "popupWinner.";
    const int points = record != nullptr ? record->matchPoints : 0;
    setText(base + "txtMatchPoints" + side, std::to_string(winner ? points * 2 : points));
    setText(base + "txtMatchCoins" + side, winner ? std::to_string(BAG) : "0");
    if (auto holder = partAs<runtime::Container>(base + "myImg" + side)) {
        showAvatarInClip(seat, *holder);
    }
    const bool known = record != nullptr && record->itemData.has_value();
    for (const char* name : {"txtStars", "txtPoints", "txtCoins", "tillNowPoints"}) {
        if (auto node = part(base + name + side)) {
            node->setVisible(known);
        }
    }
    if (!known) {
        return;
    }
    const auto& info = *record->itemData;
    setText(base + "txtStars" + side, std::to_string(info.level));
    setText(base + "txtPoints" + side, std::to_string(info.points));
    // The info dates from the seating, so the stake is taken off here: 500 coins with a stake of
    // 50 show as 450.
    setText(base + "txtCoins" + side, std::to_string(info.coins - betCoins));
    auto bar = part(base + "tillNowPoints" + side);
    auto barBg = part(base + "pointsBg" + side);
    if (bar && barBg) {
        // The percentage is held within 0 to 100, so the bar cannot leave its background: 25
        // percent of 200 is 50, and 130 percent counts as 100. At zero width the bar is hidden and
        // its width is not touched.
        const double width = barBg->width() * std::clamp(info.percent, 0, 100) / 100.0;
        bar->setVisible(width > 0);
        if (width > 0) {
            bar->setWidth(width);
        }
    }
}

// Read by chooseEndButton when the match ends; -1, which resetVars restores, means that no
// scenario was completed.
void GameView::setScenarioCompleteToShow(int scenario) {
    SCENARIO_COMPLETE = scenario;
}

// A rematch request can come before or after the end pop-up opens. If the pop-up is open, the
// request is shown at once and takes the place of the play-again button; if not, it is kept for
// chooseEndButton.
void GameView::setRevengeMessage(const std::string& msg, const PopUpOptions& options) {
    auto popup = part("popupWinner");
    if (popup && popup->visible()) {
        if (auto button = part("popupWinner.btnPlayAgain")) {
            button->setVisible(false);
        }
        if (ROOT != nullptr) {
            ROOT->showAlertWarning(msg, options, lang("REMATCH"));
        }
        return;
    }
    REVENGE = true;
    REVENGE_MSG = msg;
    REVENGE_OBJ = options;
}

void GameView::onRoomRematch() {
    runtime::Log::info(logClass, "onRoomRematch", "the end pop-up offers no rematch; nothing changes");
}

void GameView::onFlagClick() {
    runtime::Log::info(logClass, "onFlagClick");
    if (TUTORIAL_MODE) {
        // The tutorial match has no door: it ends through its own end pop-up.
        return;
    }
    // A guest gives nothing up, so no question is asked. A player must confirm first, and the
    // answer arrives in onClosePopup.
    if (GUEST) {
        onClickExitGame(true);
        return;
    }
    if (ROOT == nullptr) {
        return;
    }
    PopUpOptions options;
    options.myType = "yesno";
    options.callback = [this](runtime::Event& event) { onClosePopup(event); };
    ROOT->showAlertWarning(lang("SURE_GIVE_UP"), options, lang("SURE_TITLE"));
}

// Cleans up the match, then goes one of two ways: in the tutorial the script decides what follows,
// otherwise ads are shown and the controller opens the lobby.
void GameView::onBackToLobby() {
    resetVars();
    if (TUTORIAL_MODE) {
        tutorial_->onBackToLobby();
        return;
    }
    if (ROOT != nullptr) {
        ROOT->showInterstitialAds();
        ROOT->showAds();
    }
    if (auto* cont = controller()) {
        cont->activateUserExitRoom();
        cont->showLobby();
    }
}

// The stake comes from the zone's record, so nothing is sent for a zone that is not known.
void GameView::playScenario(int zone, int subZone) {
    const auto record = ZonesToPlay::getZoneObjectById(zone);
    if (!record) {
        runtime::Log::warn(logClass, "playScenario", "no zone " + std::to_string(zone));
        return;
    }
    if (auto* cont = controller()) {
        cont->onPlayNowScenarioClick(zone, subZone, record->coinsOf(subZone));
    }
}

void GameView::onBtnPlayAgain() {
    const auto [zone, subZone, zibs] = SCENARIO_ARRAY;
    (void)zibs;
    resetVars();
    playScenario(zone, subZone);
}

void GameView::onBtnNextLevel() {
    // These are copies, so counting up does not change SCENARIO_ARRAY. If a zone had three
    // sub-zones, (4, 1) would lead to (4, 2), (4, 2) to (5, 0), and (17, 2) would stay as it is.
    auto [zone, subZone, zibs] = SCENARIO_ARRAY;
    (void)zibs;
    resetVars();
    if (subZone < Zone::subZoneCount - 1) {
        ++subZone;
    } else if (zone < playableZones - 1) {
        ++zone;
        subZone = 0;
    }
    // After the last stage of the last zone the same stage is asked again.
    playScenario(zone, subZone);
}

void GameView::onRevenge() {
    const auto* other = player(OTHER_SEAT);
    // Copied before resetVars, which sets OTHER_SEAT to noSeat; afterwards the opponent could no
    // longer be found.
    const std::string nickname = other != nullptr ? other->NICKNAME : "";
    resetVars();
    auto* cont = controller();
    if (nickname.empty() || ROOT == nullptr || cont == nullptr) {
        runtime::Log::warn(logClass, "onRevenge", "no opponent to challenge; nothing sent");
        return;
    }
    // Makes showWaitingPopup treat the coming wait as one for a friend's answer, which in turn
    // marks the new match as a challenge.
    ROOT->WAITING_INVITATION = true;
    ROOT->showWaitingForAnswer();
    cont->activateUserExitRoom();
    // No zone, stake or pieces of its own: the server plays the last match again.
    cont->roomInvite(nickname, 0, 0, -1);
}

// --- what the specials answers bring ---------------------------------------------

void GameView::onSpecialBags(const std::vector<SpecialBag>& bags) {
    // Receives the bags that showStartingPopup asks for two seconds into the countdown. Without
    // specials they are only logged.
    if (specials) {
        specials->onSpecialBags(bags);
        return;
    }
    runtime::Log::info(logClass, "onSpecialBags",
                       std::to_string(bags.size()) + " bags; no skill bar to fill");
}

// Without specials there is no selection that could be waiting for this answer, so it is dropped.
void GameView::onSpecialSelected(bool allowed) {
    if (specials) {
        specials->onSpecialSelected(allowed);
    }
}

void GameView::onSpecialEnergy(int seat, int energy) {
    if (specials) {
        specials->onSpecialEnergy(seat, energy);
    }
}

} // namespace orvex
