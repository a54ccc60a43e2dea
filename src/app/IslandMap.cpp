/*
 * Shows the lobby's zones as a vertical strip, lets the player move along it one zone at a time
 * and opens a stage's tooltip from its marker. Data runs in a loop: loadIslandZones queues a zone
 * and its neighbours, the queue's completion calls showIslandZones, which rebuilds the strip,
 * marks the current scene and arms the moves. A move disarms them, slides the strip and, once the
 * slide ends, loads the target zone. The members _zone and moveRunning_ carry the state of that
 * loop, and the scenario progress in the root decides which markers are open.
 */
#include "IslandMap.h"

#include "OwnSkin.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/utils/constants/Zone.h"
#include "orvex/views/PopUpOptions.h"
#include "runtime/art/LoadEvent.h"
#include "runtime/art/LoadQueue.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr std::string_view logClass = "IslandMap";

// A path that leads nowhere, or to something other than a text field, is passed over, so a scene
// or tooltip may lack a label.
void setText(runtime::Container& clip, std::string_view path, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<runtime::TextField>(clip.findPath(path))) {
        field->setText(text);
    }
}

runtime::BevelFilter openBevel() {
    runtime::BevelFilter bevel;
    bevel.distance = 4;
    bevel.angle = 45;
    bevel.blurX = 20;
    bevel.blurY = 20;
    return bevel;
}

// The scene art must use these names for its markers: zone 3 has "zone3_0" to "zone3_3".
std::string markerName(int zone, int subZone) {
    return "zone" + std::to_string(zone) + "_" + std::to_string(subZone);
}

} // namespace

IslandMap::IslandMap(ZiboMobileiOS& root)
    : root_(root) {}

// Scheduler entries, queue listeners and the listeners on the lobby clip's nodes all point at this
// object, while the arrows and the strip belong to the lobby clip, so each is detached here.
IslandMap::~IslandMap() {
    root_.runtime().scheduler().cancelAll(this);
    if (_zonesQueue) {
        _zonesQueue->removeListenersOf(this);
    }
    disarmMoves();
}

std::shared_ptr<runtime::Node> IslandMap::island() const {
    return root_._clipLobby->childByName("island");
}

std::shared_ptr<runtime::Node> IslandMap::arrow(const char* name) const {
    return root_._clipLobby->childByName(name);
}

// The screen height left after the advertisement. It is at once the height each scene is scaled to
// and the length of one move, so the two must stay the same value or a move would stop between
// scenes.
double IslandMap::visibleHeight() const {
    return root_.deviceRect().height - root_.adSize.height;
}

// ---- progress and loading -----------------------------------------------

void IslandMap::setScenario(int scenario, int zone, int subZone) {
    (void)subZone;
    // Compared before SCENARIO is overwritten below; afterwards the old progress would be lost and
    // growth could not be seen.
    const bool grew = scenario > root_.SCENARIO;
    root_.SCENARIO = scenario;
    auto holder = std::dynamic_pointer_cast<runtime::Container>(island());
    // The given zone counts only while the strip is empty. Once scenes are there, a progress
    // update leaves the player at the zone being viewed.
    if (holder && holder->numChildren() == 0) {
        loadIslandZones(zone);
    }
    if (!root_.ownSkin().ownPieceShown || grew) {
        root_.getYourMainSkin();
    }
}

void IslandMap::loadIslandZones(int zone, int subZone) {
    (void)subZone;
    if (zone < 0 || zone > lastZone) {
        runtime::Log::warn(logClass, "loadIslandZones",
                           "no zone " + std::to_string(zone) + "; nothing loaded");
        return;
    }
    // One queue serves all loads, so its listeners are added once; adding them on every call would
    // risk repeated rebuilds for one completion.
    if (!_zonesQueue) {
        _zonesQueue = std::make_unique<runtime::LoadQueue>("zone", root_.myLoaderContext);
        _zonesQueue->addListener(runtime::EventType::complete, this, &IslandMap::showIslandZones);
        _zonesQueue->addListener(runtime::LoadEvent::itemError, this, &IslandMap::onSceneError);
    }
    _zone = zone;
    // The zone itself is queued first, then the neighbours that exist: zone 5 asks for 5, 6 and 4,
    // zone 0 for 0 and 1, zone 17 for 17 and 16.
    std::vector<int> wanted{zone};
    if (zone < lastZone) {
        wanted.push_back(zone + 1);
    }
    if (zone > 0) {
        wanted.push_back(zone - 1);
    }
    for (int id : wanted) {
        // A fresh query each time, so a changed scene file is read again.
        const std::string address =
            "assets/zones/zone" + std::to_string(id) + "?v=" + std::to_string(sceneCounter_++);
        _zonesQueue->append(address, "zone" + std::to_string(id));
    }
    _zonesQueue->start();
}

void IslandMap::onSceneError(runtime::Event& event) {
    const auto* failed = dynamic_cast<runtime::LoadEvent*>(&event);
    runtime::Log::warn(logClass, "onSceneError", failed ? failed->text : std::string("a scene failed"));
}

// ---- display ------------------------------------------------------------

std::shared_ptr<runtime::Container> IslandMap::sceneHolder(int zone, double y, bool picture) {
    // The newest loader of the name: earlier loads of the same scene are stale.
    auto content = _zonesQueue->content("zone" + std::to_string(zone));
    auto holder = std::make_shared<runtime::Container>();
    holder->setName("scene" + std::to_string(zone));
    if (content) {
        // The loaded content is moved out of any holder of an earlier display, so that it hangs in
        // the new one only.
        content->removeFromParent();
        holder->addChild(content);
    }
    holder->setCacheAsBitmap(picture);
    // Without loaded content the holder has no height to scale from, so it stays unscaled and the
    // strip is still built around it.
    if (holder->height() > 0) {
        holder->setHeightKeepAspect(visibleHeight());
    }
    // Centring uses the width after scaling, so this has to follow the height change.
    holder->setPosition((root_.deviceRect().width - holder->width()) / 2, y);
    return holder;
}

// Runs when the queue completes and rebuilds the strip from nothing, with the current scene back
// at y 0. This is what hides the jump after a move: the neighbour that slid into view is replaced
// by the same zone as the live, tappable scene.
void IslandMap::showIslandZones() {
    auto strip = std::dynamic_pointer_cast<runtime::Container>(island());
    if (!strip) {
        runtime::Log::warn(logClass, "showIslandZones", "the lobby clip has no island");
        return;
    }
    strip->removeAllChildren();
    showArrows();
    current_ = sceneHolder(_zone, 0, false);
    addListenersToIslandZones();
    strip->addChild(current_);
    strip->setPosition(0, 0);
    strip->setVisible(true);
    if (_zone < lastZone) {
        auto next = sceneHolder(_zone + 1, 0, true);
        // The next zone lies above the current one. With a visible height of 900 its holder sits
        // at y -900 and the previous zone's at 900, so moving the strip by 900 either way brings
        // exactly one neighbour into view.
        next->setY(-next->height());
        numberMarkers(*next, _zone + 1);
        strip->addChild(next);
    }
    if (_zone > 0) {
        auto previous = sceneHolder(_zone - 1, visibleHeight(), true);
        numberMarkers(*previous, _zone - 1);
        strip->addChild(previous);
    }
    // Armed last, because armMoves wires only arrows that showArrows has left visible.
    armMoves();
}

void IslandMap::showArrows() {
    const auto device = root_.deviceRect();
    auto up = arrow("up");
    auto down = arrow("down");
    if (!up || !down) {
        return;
    }
    up->setWidthKeepAspect(device.width / 8);
    // The down arrow takes over the up arrow's scale rather than being fitted by its own width,
    // which keeps the two at one scale.
    down->setScaleX(up->scaleX());
    down->setScaleY(up->scaleY());
    up->setPosition(device.width / 2, 0.1 * device.height);
    down->setPosition(device.width / 2, 0.9 * device.height);
    // There is nothing above the last zone or below zone 0, so the arrow that would lead there is
    // hidden.
    up->setVisible(_zone < lastZone);
    down->setVisible(_zone > 0);
}

void IslandMap::armMoves() {
    for (const char* name : {"up", "down"}) {
        if (auto button = arrow(name); button && button->visible()) {
            // With tappable children the event could come from a part inside the arrow;
            // onBtnIslandMoveTap reads the direction from the name of the arrow itself.
            button->setChildrenTappable(false);
            button->addListener(runtime::EventType::tap, this, &IslandMap::onArrowTap);
        }
    }
    if (auto strip = island()) {
        strip->addListener(runtime::EventType::press, this, &IslandMap::moveIslandBegin);
        strip->addListener(runtime::EventType::release, this, &IslandMap::moveIslandEnd);
    }
}

// Unlike armMoves it ignores visibility, so an arrow hidden since it was armed loses its listener
// too.
void IslandMap::disarmMoves() {
    for (const char* name : {"up", "down"}) {
        if (auto button = arrow(name)) {
            button->removeListener(runtime::EventType::tap, this, &IslandMap::onArrowTap);
        }
    }
    if (auto strip = island()) {
        strip->removeListener(runtime::EventType::press, this, &IslandMap::moveIslandBegin);
        strip->removeListener(runtime::EventType::release, this, &IslandMap::moveIslandEnd);
    }
}

// ---- markers ------------------------------------------------------------

void IslandMap::forEachMarker(const runtime::Container* holder, int zone,
                              const std::function<void(runtime::Container&, int label, int subZone)>& fn) {
    if (holder == nullptr || holder->numChildren() == 0) {
        return;
    }
    auto scene = std::dynamic_pointer_cast<runtime::Container>(holder->childAt(0));
    if (!scene) {
        return;
    }
    // Stage numbers run on across zones, four to a zone: zone 0 starts at 1, zone 2 at 9. The
    // label advances only for markers that are found with a "circle", while subZone counts every
    // position. If zone 2 lacked its second marker, sub-zones 0, 2 and 3 would carry 9, 10 and 11,
    // and zone 3 would still start at 13.
    int label = zone * 4 + 1;
    for (int subZone = 0; subZone < 4; ++subZone) {
        auto marker =
            std::dynamic_pointer_cast<runtime::Container>(scene->childByName(markerName(zone, subZone)));
        if (!marker || !marker->childByName("circle")) {
            continue;
        }
        fn(*marker, label, subZone);
        ++label;
    }
}

void IslandMap::addListenersToIslandZones() {
    forEachMarker(current_.get(), _zone, [this](runtime::Container& marker, int label, int subZone) {
        markMarker(marker, label, subZone);
    });
}

void IslandMap::numberMarkers(const runtime::Container& holder, int zone) {
    // A neighbour slides in showing its own stage numbers, not the art's.
    forEachMarker(&holder, zone, [](runtime::Container& marker, int label, int) {
        if (auto circle = marker.childAs<runtime::Container>("circle")) {
            setText(*circle, "txt", std::to_string(label));
        }
    });
}

// Expects a marker handed out by forEachMarker, which has checked that it is a container and has a
// "circle". The root's zones must hold an entry for _zone.
void IslandMap::markMarker(runtime::Node& node, int label, int subZone) {
    auto& marker = static_cast<runtime::Container&>(node);
    const auto& zone = (*root_.zones)[static_cast<std::size_t>(_zone)];
    auto circle = std::static_pointer_cast<runtime::Container>(marker.childByName("circle"));
    if (auto bg = circle->childByName("bg")) {
        bg->setTint(zone->ca, 1);
    }
    setText(*circle, "txt", std::to_string(label));
    marker.setChildrenTappable(false);
    marker.addListener(runtime::EventType::tap, this, &IslandMap::onSelectZone);
    // These three fields are all that the tap handlers know of the stage: onSelectZone reads them
    // back from the marker, so the names and types must match there.
    marker.setField("obj", zone);
    marker.setField("zoneIndex", label);
    marker.setField("subZoneIndex", subZone);
    // Progress counts finished stages, so the one after it is still open. With SCENARIO 5, markers
    // up to 6 get the bevel and 7 onwards are greyed.
    if (label > root_.SCENARIO + 1) {
        circle->setFilters({runtime::ColorMatrixFilter{}});
        root_.runtime().tweens().to(circle, 1, runtime::TweenProps().colorMatrix(0.1, 0.5));
    } else {
        circle->setFilters({openBevel()});
    }
    // A marker keeps nothing of an earlier marking: the own piece goes on the current one afresh.
    for (const char* holder : {"skinContainer", "tipContainer"}) {
        if (auto inner = marker.childAs<runtime::Container>(holder)) {
            inner->removeAllChildren();
        }
    }
    // Only the newest open stage carries the player's own piece. If the piece is not known yet,
    // the flag records that this marker still lacks it.
    if (label == root_.SCENARIO + 1) {
        if (root_.ownSkin().known()) {
            root_.ownSkin().showYourSkinOnMap(marker);
        } else {
            waitsForOwnPiece = true;
        }
    }
    marker.setAlpha(1);
}

// The same limit as the greying in markMarker; change both together, or a greyed stage could be
// played or a bright one refused.
bool IslandMap::checkZoneRequirements(const runtime::Node& marker) const {
    return marker.fieldOr<int>("zoneIndex", 0) <= root_.SCENARIO + 1;
}

// ---- tooltip and play ---------------------------------------------------

void IslandMap::onSelectZone(runtime::Event& event) {
    auto* marker = event.currentTargetAs<runtime::Node>();
    const auto* zone = marker ? marker->field<std::shared_ptr<orvex::Zone>>("obj") : nullptr;
    if (zone == nullptr || !*zone) {
        runtime::Log::warn(logClass, "onSelectZone", "a marker without its zone; ignored");
        return;
    }
    // The background goes into the top layer before the tooltip, so that the tooltip is drawn over
    // it.
    root_.createBlackBackground(*root_._clipTop);
    auto tip = root_.createClip("ZoneToolTip");
    tip->setName("zoneTip");
    root_._clipTop->addChild(tip);
    root_.playSound("buttonTap");
    const int label = marker->fieldOr<int>("zoneIndex", 0);
    const int subZone = marker->fieldOr<int>("subZoneIndex", 0);
    fillToolTip(*tip, **zone, label, subZone);
    const auto device = root_.deviceRect();
    tip->setWidthKeepAspect(device.width * 2 / 3);
    tip->setPosition((device.width - tip->width()) / 2, (device.height - tip->height()) / 2);

    const std::string_view type =
        root_.LOCAL_DEBUG_MODE ? runtime::EventType::press : runtime::EventType::tap;
    // The strip may be rebuilt while the tooltip is open. The weak pointer neither keeps an old
    // marker alive nor leaves the play button with a dangling one.
    std::weak_ptr<runtime::Node> weakMarker = marker->shared_from_this();
    // Decided once, when the tooltip opens; the play listener keeps this copy, so progress made
    // meanwhile counts from the next opening.
    const bool open = (*zone)->available && checkZoneRequirements(*marker);
    if (auto play = tip->findPath("btnPlay")) {
        play->setChildrenTappable(false);
        play->addListener(type, [this, open, weakMarker](runtime::Event&) {
            if (!open) {
                onSelectZoneNotAvailable();
                return;
            }
            root_.onRemoveTopPopup();
            if (auto target = weakMarker.lock()) {
                onSelectZoneToPlay(*target);
            }
        });
    }
    if (auto close = tip->findPath("btnClose")) {
        close->setChildrenTappable(false);
        close->addListener(type, [this](runtime::Event&) { root_.onRemoveTopPopup(); });
    }
}

// A bank or shop zone gets the short form with name and message only, and returns before the stage
// fields are touched. The other zones show the label counted from 1 and the sub-zone also from 1:
// label 10 with sub-zone 1 reads "10. name 2".
void IslandMap::fillToolTip(runtime::Container& tip, const orvex::Zone& zone, int label, int subZone) {
    if (auto clip = dynamic_cast<runtime::Clip*>(&tip); clip && (zone.bank || zone.shop)) {
        clip->stopAt(2);
        setText(tip, "zoneName", zone.name);
        setText(tip, "txt0", root_.lang(zone.bank ? "BANK_TIP_MESSAGE" : "STORE_TIP_MESSAGE"));
        return;
    }
    setText(tip, "zoneName", std::to_string(label) + ". " + zone.name + " " + std::to_string(subZone + 1));
    setText(tip, "coins", std::to_string(zone.coinsOf(subZone)));
    setText(tip, "level", std::to_string(zone.levelRequired));
    setText(tip, "zibsToWin", std::to_string(zone.zibsToWinOf(subZone)));
    setText(tip, "levelLabel", root_.lang("LEVEL"));
    setText(tip, "coinsLabel", root_.lang("COINS"));
    setText(tip, "zibsToWinLabel", root_.lang("ZIBS_TO_HUNT"));
    setText(tip, "btnPlay.txt", root_.lang("PLAY_NOW"));
    auto holder = tip.childAs<runtime::Container>("zoneContainer");
    auto matchName = tip.childByName("matchName");
    if (!holder || !matchName) {
        return;
    }
    holder->removeAllChildren();
    auto icon = root_.createArt(zone.i);
    // The icon is doubled first, since both coordinates depend on its final size: a width of 40
    // becomes 80, and under a matchName 200 wide it stands at x 60, raised by its own height.
    icon->setWidthKeepAspect(icon->width() * 2);
    icon->setPosition((matchName->width() - icon->width()) / 2, -icon->height());
    holder->addChild(icon);
}

// The pop-up's one button closes it and goes on to the coin offer, in place of an entry to the
// stage.
void IslandMap::onSelectZoneNotAvailable() {
    orvex::PopUpOptions options;
    options.buttons = std::vector<std::string>{root_.lang("DAILY_COINS_TXT3")};
    options.callback = [this](runtime::Event&) {
        root_.onRemoveTopPopup();
        root_.onBtnCoinClick();
    };
    root_.showAlertWarning(root_.lang("ZONE_NOT_ENOUGH_MESSAGE"), options);
}

void IslandMap::onSelectZoneToPlay(const runtime::Node& marker) {
    const auto* zone = marker.field<std::shared_ptr<orvex::Zone>>("obj");
    if (zone == nullptr || !*zone) {
        return;
    }
    // The tutorial replaces the normal match altogether: no room is asked for and the zone's
    // subType stays as it was.
    if (root_.offersTutorialMatch((*zone)->id)) {
        root_.TUTORIAL_MODE = true;
        root_.playTutorial();
        return;
    }
    root_.playSound("success1");
    (*zone)->subType = marker.fieldOr<int>("subZoneIndex", 0);
    // The sub-zone chosen on the marker has just been stored in the shared zone object, from which
    // onNewRoomByZone reads it; without a value there it falls back to 0.
    onNewRoomByZone(**zone);
}

void IslandMap::onNewRoomByZone(orvex::Zone& zone) {
    const int subZone = zone.subType.value_or(0);
    // From 1 to 1000: a fraction of exactly 0 would otherwise name room 0.
    const int number = std::max(1, static_cast<int>(std::ceil(1000 * root_.runtime().randomUnit())));
    if (!root_._srv) {
        runtime::Log::warn(logClass, "onNewRoomByZone", "no connection; no room asked for");
        return;
    }
    // The room is named after the zone and the drawn number: a fraction of 0.2345 gives 235. The
    // price comes from the chosen sub-zone.
    root_._srv->newRoom(zone.name + std::to_string(number), {}, zone.coinsOf(subZone), 2, true, false,
                        zone.id, subZone);
}

// ---- moves --------------------------------------------------------------

void IslandMap::onArrowTap(runtime::Event& event) {
    onBtnIslandMoveTap(&event);
}

// Serves both arrows and swipes. With an event, the tapped arrow's name replaces the direction
// argument; a swipe passes null and names its direction. Listeners go first, so no second gesture
// can start during the slide; showIslandZones puts them back after the new zone has loaded.
void IslandMap::onBtnIslandMoveTap(runtime::Event* event, const std::string& direction) {
    disarmMoves();
    root_.playSound("scaleNote");
    auto strip = island();
    root_.runtime().tweens().killTweensOf(strip.get(), runtime::TweenProperty::Y);
    std::string way = direction;
    if (event != nullptr) {
        if (const auto* button = event->currentTargetAs<runtime::Node>()) {
            way = button->name();
        }
    }
    int target = -1;
    if (way == "up" && _zone < lastZone && moveRunning_ == 0) {
        target = _zone + 1;
    } else if (way == "down" && _zone > 0 && moveRunning_ == 0) {
        target = _zone - 1;
    }
    if (target < 0) {
        // Nothing moves: the arrows and the swipe must keep working.
        if (moveRunning_ == 0) {
            armMoves();
        }
        return;
    }
    moveRunning_ = 1;
    // Going up a zone moves the strip down, because the next scene waits above: from zone 4 to 5
    // with 900 visible, y goes from 0 to 900.
    const double by = target > _zone ? visibleHeight() : -visibleHeight();
    runtime::TweenOptions options;
    options.onComplete = [this, target] { onZoneCompleteMove(target); };
    root_.runtime().tweens().to(strip, 1, runtime::TweenProps().byY(by), options);
}

void IslandMap::moveIslandBegin(runtime::Event& event) {
    swipeStart_ = event.stageY;
}

void IslandMap::moveIslandEnd(runtime::Event& event) {
    root_.runtime().tweens().killTweensOf(island().get(), runtime::TweenProperty::Y);
    // The scene follows the finger. Stage y grows downwards, so a release above the press point
    // pulls in the zone below, and a release under it the zone above. Equal positions, as in a
    // plain tap, move nothing.
    if (event.stageY < swipeStart_ && _zone > 0) {
        onBtnIslandMoveTap(nullptr, "down");
    } else if (event.stageY > swipeStart_ && _zone < lastZone) {
        onBtnIslandMoveTap(nullptr, "up");
    }
}

// The slide is over, but _zone changes only inside loadIslandZones, and the strip keeps its
// shifted position until the queue completes. The arrows are set from the target zone already,
// without waiting for the load.
void IslandMap::onZoneCompleteMove(int zone) {
    moveRunning_ = 0;
    root_.runtime().tweens().killTweensOf(island().get(), runtime::TweenProperty::Y);
    loadIslandZones(zone);
    if (auto up = arrow("up")) {
        up->setVisible(zone < lastZone);
    }
    if (auto down = arrow("down")) {
        down->setVisible(zone > 0);
    }
}

} // namespace app
