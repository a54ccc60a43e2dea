/*
 * Draws the skill bar inside the game view's art and passes taps on it to the two hooks. The row
 * of items, the energy segments and the refill button are looked up by path at each use, and a
 * missing piece of art usually means that step is skipped. Each item carries its index as a field,
 * which ties a tap, a selection and a cancel to the same skill. The count of uses lives in the
 * item's label after showSkills has filled it, and the visible cancel button marks the selected
 * item.
 */
#include "orvex/views/SkillBar.h"

#include "ZiboMobileiOS.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/utils/constants/Specials.h"
#include "orvex/views/GameView.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

#include <charconv>

namespace orvex {

namespace {

constexpr const char* logClass = "SkillBar";
constexpr double iconScale = 0.55;
constexpr double bgAlpha = 0.8;

void setText(const runtime::Container& clip, std::string_view path, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<runtime::TextField>(clip.findPath(path))) {
        field->setText(text);
    }
}

} // namespace

SkillBar::SkillBar(GameView& game, runtime::ArtLibrary& library, Hooks hooks)
    : game_(game)
    , library_(library)
    , hooks_(std::move(hooks)) {
    // Hidden until setSpecialsContainer places and shows it for the player's own seat.
    if (auto button = game_.part("specials.skillsMenu.btnRecharge")) {
        button->setVisible(false);
    }
}

SkillBar::~SkillBar() {
    // Item taps are registered on the row's children and the refill tap on its button, and both
    // belong to art that this object does not own; they are taken off here so that no tap reaches
    // a destroyed bar.
    if (auto row = part("specials.skillsMenu.habilities")) {
        for (const auto& child : row->children()) {
            child->removeListenersOf(this);
        }
    }
    if (auto button = game_.part("specials.skillsMenu.btnRecharge")) {
        button->removeListenersOf(this);
    }
}

std::shared_ptr<runtime::Container> SkillBar::part(const char* path) const {
    return game_.partAs<runtime::Container>(path);
}

void SkillBar::showSkills(int seat) {
    auto row = part("specials.skillsMenu.habilities");
    auto* record = game_.player(seat);
    if (!row || record == nullptr) {
        return;
    }
    // The row is built anew from the record, so counters changed on the labels since the last call
    // are replaced by the record's remUses.
    row->removeAllChildren();
    for (std::size_t i = 0; i < record->skills.size(); ++i) {
        if (auto made = makeItem(i, seat)) {
            row->addChild(made);
        }
    }
    // Centred after the items are in, since the row's width comes from them: on a screen 1000
    // wide, a row 300 wide starts at 350.
    row->setX(game_._deviceSize.width / 2 - row->width() / 2);
}

std::shared_ptr<runtime::Node> SkillBar::makeItem(std::size_t index, int seat) {
    auto made = std::dynamic_pointer_cast<runtime::Container>(library_.create("InvOutItem"));
    const auto* record = game_.player(seat);
    if (!made || record == nullptr) {
        runtime::Log::warn(logClass, "showSkills", "the library makes no InvOutItem");
        return nullptr;
    }
    const auto& skill = record->skills[index];
    made->setName("skill" + std::to_string(index));
    // The tap handler receives just the node, so the skill's index travels with it. The readers
    // ask for the same std::size_t type.
    made->setField<std::size_t>("index", index);
    setText(*made, "btnCancelUse.txt", game_.ROOT != nullptr ? game_.ROOT->lang("CANCEL_USE") : "");
    if (auto cancel = made->findPath("btnCancelUse")) {
        cancel->setVisible(false);
        cancel->setChildrenTappable(false);
    }
    auto img = std::dynamic_pointer_cast<runtime::Container>(made->findPath("img"));
    // An icon is requested only for an address that isItemAddress accepts; otherwise the item is
    // still made, without a picture.
    if (img && game_.ROOT != nullptr && Specials::isItemAddress(skill.url)) {
        auto loader = std::make_shared<runtime::Loader>(game_.ROOT->myLoaderContext);
        loader->setScale(iconScale);
        img->addChild(loader);
        SimpleUtils::load(loader, Specials::iconUrl(skill.url), [](runtime::Event*, SimpleUtils::Params&) {});
    }
    if (auto ring = std::dynamic_pointer_cast<runtime::Container>(made->findPath("ring"))) {
        if (auto face = ring->childByName("face")) {
            face->setTint(record->faceColor, 1);
        }
        ring->setVisible(true);
        ring->setFilters({game_._bevel});
    }
    made->setHeightKeepAspect(game_._deviceSize.height / 15);
    // The tutorial teaches with one use of a skill of 10.
    setText(*made, "actualEnergy.txt", game_.TUTORIAL_MODE ? "-10" : "-" + std::to_string(skill.energy));
    setText(*made, "counter.count", game_.TUTORIAL_MODE ? "1" : std::to_string(skill.remUses));
    // Taken after the height was set with its aspect kept, so the width is the final one and the
    // items stand edge to edge: at 60 wide, index 2 starts at 120.
    made->setX(static_cast<double>(index) * made->width());
    made->setChildrenTappable(false);
    // Another seat's items can be shown, but they get no listener and so never reach the hook.
    if (seat == game_.MY_SEAT) {
        made->addListener(runtime::EventType::tap, this, &SkillBar::onItemTap);
    }
    return made;
}

void SkillBar::setSpecialsContainer(int seat, int energy) {
    auto menu = part("specials.skillsMenu");
    if (!menu) {
        return;
    }
    if (seat != game_.MY_SEAT) {
        menu->setVisible(false);
        return;
    }
    const auto* record = game_.player(seat);
    // Without a player record the seat's default colour stands in, so the bar can still be tinted.
    const std::uint32_t face = record != nullptr ? record->faceColor : app::Player::seatColor(seat);
    if (auto barBg = menu->childByName("barBg")) {
        barBg->setTint(game_.objSkin ? game_.objSkin->ca : 0x1B3A6B, 1);
        barBg->setAlpha(bgAlpha);
    }
    for (const char* name : {"specialsBg", "bg", "skillsTab.bg"}) {
        if (auto node = menu->findPath(name)) {
            node->setTint(face, 1);
            // Of the three tinted parts, this one alone is made partly transparent.
            if (std::string_view(name) == "bg") {
                node->setAlpha(bgAlpha);
            }
        }
    }
    menu->setFilters({game_._bevel});
    drawSegments(energy);
    if (auto button = menu->childByName("btnRecharge")) {
        // At the bar's right end, clear of the centred row of skills.
        const double bar = game_._deviceSize.height / 12;
        const double top = game_._deviceSize.height / 60;
        // On a screen 600 high the bar is 50 and the gap 10, so the button is 24 high, sits at y
        // 18 and leaves 10 free on its right.
        button->setHeightKeepAspect((bar - top) * 0.6);
        button->setPosition(game_._deviceSize.width - button->width() - top,
                            top + (bar - top - button->height()) / 2);
        button->setVisible(true);
        button->setChildrenTappable(false);
        button->addListener(runtime::EventType::tap, this, &SkillBar::onRefillTap);
    }
}

void SkillBar::updateEnergyBar(int energy) {
    drawSegments(energy);
}

void SkillBar::drawSegments(int energy) {
    // Kept apart from the art, so shownEnergy() answers correctly even when the segments cannot be
    // drawn.
    energy_ = energy;
    auto holder = part("specials.skillsMenu.restContainers");
    auto mask = game_.part("specials.skillsMenu.colorMask");
    if (holder) {
        // The segments are made again on each change of energy, which spares any tracking of which
        // one changed colour.
        holder->removeAllChildren();
        const double w = game_._deviceSize.width / segments;
        for (int k = 1; k <= segments; ++k) {
            auto segment =
                std::dynamic_pointer_cast<runtime::Container>(library_.create("SpecialsRestItemV"));
            if (!segment) {
                runtime::Log::warn(logClass, "updateEnergyBar", "the library makes no SpecialsRestItemV");
                // One failure ends the loop, so the log gets a single warning instead of ten; the
                // energy number below is still written.
                break;
            }
            segment->setName("segment" + std::to_string(k));
            segment->setX(k * w);
            auto body = segment->childByName("body");
            if (body) {
                body->setHeight(w);
                // A segment turns full when its whole ten is reached: energy 35 fills the ones
                // labelled 10, 20 and 30 and leaves 40 to 100 empty.
                body->setTint(10 * k <= energy ? fullColor : emptyColor, 1);
            }
            if (auto border = segment->childByName("border")) {
                border->setWidth(w / 10);
            }
            if (mask) {
                segment->setHeight(mask->height());
            }
            setText(*segment, "txt", std::to_string(10 * k));
            holder->addChild(segment);
        }
    }
    if (auto field = game_.partAs<runtime::TextField>("specials.skillsMenu.actualEnergy.txt")) {
        // The number is not capped by the segments: at 120 all ten are full and the label still
        // reads 120.
        field->setText(std::to_string(energy));
    }
}

void SkillBar::resetSpecialContainer(int seat) {
    auto row = part("specials.skillsMenu.habilities");
    if (!row) {
        return;
    }
    // The uses labels are left as they are; a use is returned through markCancelled or
    // giveUseBack.
    for (const auto& child : row->children()) {
        if (auto cancel = std::dynamic_pointer_cast<runtime::Container>(child)) {
            if (auto button = cancel->childByName("btnCancelUse")) {
                button->setVisible(false);
            }
        }
        game_.tweenLook(child, 1, 1, 0.5);
        child->setTappable(seat == game_.MY_SEAT);
    }
}

void SkillBar::markSelected(std::size_t index) {
    auto row = part("specials.skillsMenu.habilities");
    if (!row) {
        return;
    }
    // The use is taken off the label at once, at selection; a refusal must be balanced by
    // giveUseBack and a cancel by markCancelled, or the label stays one too low.
    addUses(index, -1);
    for (const auto& child : row->children()) {
        // The fallback index + 1 can never equal index, so a child without the field counts as not
        // selected. The selected child is one that makeItem built as a container, which the static
        // cast below relies on.
        const bool selected = child->fieldOr<std::size_t>("index", index + 1) == index;
        if (selected) {
            // The tutorial's selection cannot be taken back.
            auto button = std::static_pointer_cast<runtime::Container>(child)->childByName("btnCancelUse");
            if (button && !game_.TUTORIAL_MODE) {
                button->setVisible(true);
            }
            // The selected item stays tappable, because a tap on it is how the selection is
            // cancelled.
            child->setTappable(true);
            continue;
        }
        game_.tweenLook(child, 0.1, 0.5, 0.5);
        child->setTappable(false);
    }
}

void SkillBar::markCancelled(std::size_t index) {
    addUses(index, 1);
    auto row = part("specials.skillsMenu.habilities");
    if (!row) {
        return;
    }
    for (const auto& child : row->children()) {
        setItemOpen(*child, true);
        // The cancelled item was not dimmed by markSelected, so only the others need their look
        // brought back.
        if (child->fieldOr<std::size_t>("index", index + 1) != index) {
            game_.tweenLook(child, 1, 1, 0.5);
        }
    }
}

void SkillBar::setItemOpen(runtime::Node& node, bool open) {
    node.setTappable(open);
    if (auto* container = dynamic_cast<runtime::Container*>(&node)) {
        if (auto button = container->childByName("btnCancelUse")) {
            // Open and cancellable exclude each other: opening an item hides its cancel button,
            // closing it would show the button.
            button->setVisible(!open);
        }
    }
}

void SkillBar::giveUseBack(std::size_t index) {
    addUses(index, 1);
}

void SkillBar::addUses(std::size_t index, int delta) {
    auto made = std::dynamic_pointer_cast<runtime::Container>(item(index));
    auto field =
        made ? std::dynamic_pointer_cast<runtime::TextField>(made->findPath("counter.count")) : nullptr;
    if (!field) {
        return;
    }
    // The label is itself the store: "3" with a delta of -1 is rewritten as "2". Text that does
    // not begin with a number leaves uses at 0, and the skill's record is not touched.
    const std::string text = field->text();
    long long uses = 0;
    std::from_chars(text.data(), text.data() + text.size(), uses);
    field->setText(std::to_string(uses + delta));
}

void SkillBar::playBright() {
    for (std::size_t i = 0; i < itemCount(); ++i) {
        auto made = std::dynamic_pointer_cast<runtime::Container>(item(i));
        // Items whose ring has no bright clip are passed over, the rest still flash.
        if (auto bright =
                made ? std::dynamic_pointer_cast<runtime::Clip>(made->findPath("ring.bright")) : nullptr) {
            bright->playFrom(2);
        }
    }
}

bool SkillBar::cancelShows(std::size_t index) const {
    auto made = std::dynamic_pointer_cast<runtime::Container>(item(index));
    auto button = made ? made->childByName("btnCancelUse") : nullptr;
    // The button's visibility is the record of the selection, so code that shows or hides it also
    // changes what onItemTap reports.
    return button && button->visible();
}

std::size_t SkillBar::itemCount() const {
    auto row = part("specials.skillsMenu.habilities");
    return row ? row->numChildren() : 0;
}

std::shared_ptr<runtime::Node> SkillBar::item(std::size_t index) const {
    auto row = part("specials.skillsMenu.habilities");
    return row ? row->childAt(index) : nullptr;
}

void SkillBar::onItemTap(runtime::Event& event) {
    const auto* node = event.currentTargetAs<runtime::Node>();
    if (node == nullptr || !hooks_.itemTapped) {
        return;
    }
    // A node without the field yields itemCount(), which fails the range check below, so the hook
    // is not called.
    const auto index = node->fieldOr<std::size_t>("index", itemCount());
    if (index < itemCount()) {
        // The flag lets the hook tell a tap on the selected item, a cancel, from a new selection.
        hooks_.itemTapped(index, cancelShows(index));
    }
}

void SkillBar::onRefillTap() {
    if (auto button = game_.part("specials.skillsMenu.btnRecharge")) {
        // Hidden before the hook runs, so a hook that makes the button visible again has the last
        // word.
        button->setVisible(false);
    }
    if (hooks_.refillTapped) {
        hooks_.refillTapped();
    }
}

} // namespace orvex
