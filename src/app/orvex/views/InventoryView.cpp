/*
 * Shows the player's items as pages of tiles under three tabs. init lays out the fixed parts and
 * asks the controller for the inventory; when the list arrives, loadInventory sorts it into one
 * list per tab and showTab builds the tiles of the selected one. SELECTED_TAB and the page index
 * outlive a reload, so a fresh list leaves the player in the same place. A tap on a tile only
 * sends a request, and the tiles stay as they are until another list comes. Closing fetches the
 * main skin again if such a request was sent.
 */
#include "orvex/views/InventoryView.h"

#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/ItemPicture.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/Tweens.h"

namespace orvex {

namespace {

constexpr const char* logClass = "InventoryView";

// A missing node is ignored, and so is one of zero width, which has no aspect ratio to keep.
void fitWidth(const std::shared_ptr<runtime::Node>& node, double width) {
    if (node && node->width() > 0) {
        node->setWidthKeepAspect(width);
    }
}

} // namespace

// The raised y and alpha 0 hold only until init, which sets both anew.
InventoryView::InventoryView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    ROOT->createBlackBackground(*layer_);
    art_ = ROOT->createClip("InventoryViewArt");
    art_->setName("inventoryView");
    art_->setAlpha(0);
    art_->setY(art_->y() + 20);
    layer_->addChild(art_);
}

int InventoryView::tabOf(const InventoryEntry& entry) {
    const auto kind = entry.item.kind();
    if (kind == "skill") {
        return 0;
    }
    if (kind == "skin" || kind == "color" || kind.empty()) {
        return 1;
    }
    // An entry of an unknown kind gets -1; loadInventory keeps it in ITEMS but puts it under no
    // tab, so it has no tile.
    return kind == "energy" ? 2 : -1;
}

void InventoryView::init(const runtime::Rect& rect) {
    SELECTED_TAB = 0;
    // Kept because showTab works out its grid from this width later, when the list arrives.
    deviceSize_ = rect;
    const double W = rect.width;
    const double H = rect.height;
    if (auto bg = art_->childByName("bg")) {
        bg->setWidth(W);
        bg->setHeight(H);
        bg->setAlpha(0);
    }
    art_->setPosition(rect.x, rect.y);
    art_->setAlpha(1);
    parts::setText(*art_, "logoInventory.txt", ROOT->lang("MY_INVENTORY"));
    using runtime::EventType::tap;
    if (auto left = parts::button(*art_, "leftArrow")) {
        left->addListener(tap, this, &InventoryView::prevPage);
    }
    if (auto right = parts::button(*art_, "rightArrow")) {
        right->addListener(tap, this, &InventoryView::nextPage);
    }
    if (auto close = parts::button(*art_, "btnClose")) {
        close->addListener(tap, this, &InventoryView::onBtnClose);
        close->setWidth(W / 8);
        close->setHeight(W / 8);
        close->setPosition(W - W / 8, 0);
    }
    auto logo = art_->childByName("logoInventory");
    fitWidth(logo, W / 3);
    if (logo) {
        logo->setPosition((W - logo->width()) / 2, H / 80);
    }
    auto tabs = art_->childByName("btnContainer");
    fitWidth(tabs, W);
    // Each part starts where the one above ends. With H 800 the logo sits at y 10; if it is 60
    // tall the tabs start at 70, and tabs 50 tall put the items at 70 + 1.2 * 50 = 130.
    const double tabsY = logo ? logo->y() + logo->height() : 0;
    if (tabs) {
        tabs->setPosition(0, tabsY);
        // Hidden until setUpTabs has labelled and coloured them.
        tabs->setVisible(false);
    }
    if (auto area = parts::container(*art_, "itemsContainer")) {
        area->setPosition(0, tabsY + (tabs ? 1.2 * tabs->height() : 0));
        pages_.clear(*area);
    }
    // This start value serves the counter when the art has no arrows. Otherwise the loop replaces
    // it so that the arrows end H / 20 above the bottom: with H 800 and arrows 30 tall, 800 - 40 -
    // 30 = 730.
    double arrowY = H - H / 20;
    for (const auto* name : {"leftArrow", "rightArrow"}) {
        if (auto arrow = art_->childByName(name)) {
            fitWidth(arrow, W / 16);
            arrowY = H - H / 20 - arrow->height();
            arrow->setPosition(std::string_view(name) == "leftArrow" ? W / 40 : W - W / 40 - arrow->width(),
                               arrowY);
        }
    }
    if (auto counter = parts::container(*art_, "pagesNText")) {
        if (auto arrow = art_->childByName("leftArrow"); arrow && counter->height() > 0) {
            counter->setHeightKeepAspect(arrow->height());
        }
        counter->setPosition((W - counter->width()) / 2, arrowY);
        counter->setTappable(false);
        counter->setChildrenTappable(false);
    }
    // There is no page to turn yet; showTab brings the controls back once it has tiles.
    PagedList::hideControls(controls());
    if (!ROOT->_srv) {
        runtime::Log::warn(logClass, "init", "no controller; the inventory is not asked for");
        return;
    }
    ROOT->_srv->getInventory();
}

// Replaces the whole inventory. The tab lists are emptied first, or entries of the former list
// would show up twice.
void InventoryView::loadInventory(std::vector<InventoryEntry> list) {
    ITEMS = std::move(list);
    for (auto& tab : ITEMS_TYPES) {
        tab.clear();
    }
    for (const auto& entry : ITEMS) {
        if (const int tab = tabOf(entry); tab >= 0) {
            ITEMS_TYPES[static_cast<std::size_t>(tab)].push_back(entry);
        }
    }
    setUpTabs();
    showTab(true);
}

void InventoryView::setUpTabs() {
    auto& tweens = ROOT->runtime().tweens();
    for (int i = 0; i < 3; ++i) {
        auto tab = parts::container(*art_, "btnContainer.btn" + std::to_string(i));
        if (!tab) {
            continue;
        }
        parts::setText(*tab, "txt", ROOT->lang(TABS[static_cast<std::size_t>(i)]));
        tab->setField("index", i);
        // Lets the tap land on the tab as a whole, not on its label or background.
        tab->setChildrenTappable(false);
        if (auto bg = tab->childByName("bg")) {
            bg->setTint(TAB_COLORS[static_cast<std::size_t>(i)], 1);
        }
        tab->addListener(runtime::EventType::tap, [this, i](runtime::Event&) { onTabTap(i); });
        const bool on = i == SELECTED_TAB;
        tweens.to(tab, 0.5, runtime::TweenProps().glow(0xFFFFFF, on ? 1 : 0, on ? 50 : 0, on ? 50 : 0, 1));
    }
    parts::setVisible(*art_, "btnContainer", true);
}

void InventoryView::onTabTap(int index) {
    auto& tweens = ROOT->runtime().tweens();
    for (int i = 0; i < 3; ++i) {
        if (auto tab = art_->findPath("btnContainer.btn" + std::to_string(i))) {
            const bool on = i == index;
            // The chosen tab stops taking taps, so tapping it again can't rebuild the list and
            // jump back to the first page.
            tab->setTappable(!on);
            tweens.to(tab, 0.5,
                      runtime::TweenProps().glow(0xFFFFFF, on ? 1 : 0, on ? 50 : 0, on ? 50 : 0, 1));
        }
    }
    // Must be set before showTab, which picks its list, and makeTile, which picks its tint, by
    // this value.
    SELECTED_TAB = index;
    showTab(false);
}

// Rebuilds the selected tab's pages from nothing. keepPage is true for a reloaded list and false
// for a change of tab, which starts at the first page.
void InventoryView::showTab(bool keepPage) {
    auto area = parts::container(*art_, "itemsContainer");
    if (!area) {
        return;
    }
    // Read before the pages are cleared, while the index still tells which one was open.
    const int before = keepPage ? pages_.index() : 0;
    pages_.clear(*area);
    const auto& entries = ITEMS_TYPES[static_cast<std::size_t>(SELECTED_TAB)];
    if (entries.empty()) {
        PagedList::hideControls(controls());
        return;
    }
    // Below a width of 500 a page is 2 by 2 tiles, from 500 up it is 3 by 2. Dividing by one more
    // than the tiles in a row leaves space for the gaps: a width of 600 gives tiles of 150.
    const bool narrow = deviceSize_.width < 500;
    const int perPage = narrow ? 4 : 6;
    const int perRow = narrow ? 2 : 3;
    const double width = deviceSize_.width / (perRow + 1);
    std::shared_ptr<runtime::Container> page;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Position within the page; 0 starts a new one. With 6 to a page, entry 7 is at position 1
        // of the second page.
        const int onPage = static_cast<int>(i) % perPage;
        if (onPage == 0) {
            page = pages_.addPage(*area);
        }
        auto tile = makeTile(entries[i], static_cast<int>(i), width);
        page->addChild(tile);
        const double w = tile->width();
        const double h = tile->height();
        // The remainder gives the column and the whole-number division the row. A tile 150 wide at
        // position 4 of a 3-wide page is in column 1, row 1, so x is 50 + 180 = 230 and y is 1.2
        // tile heights.
        PagedList::rest(*tile, w / 3 + (onPage % perRow) * 1.2 * w, (onPage / perRow) * 1.2 * h);
    }
    // A new list may be shorter and the old page gone, so the index goes through keptIndex first.
    pages_.show(pages_.keptIndex(before), ROOT->runtime().tweens(), controls());
}

std::shared_ptr<runtime::Clip> InventoryView::makeTile(const InventoryEntry& entry, int index, double width) {
    auto tile = ROOT->createClip("InventoryItem");
    fitWidth(tile, width);
    tile->setField("index", index);
    tile->setField("desc", entry.item.desc);
    tile->setField("id", entry.id);
    tile->setField("obj", entry);
    parts::setText(*tile, "title", entry.item.title);
    if (auto bg = tile->findPath("btnUse.bg")) {
        bg->setTint(TAB_COLORS[static_cast<std::size_t>(SELECTED_TAB)], 1);
    }
    // An item in use stays tappable even when canbeused is false, or it could not be taken out of
    // use.
    const bool usable = entry.beingused || entry.canbeused;
    parts::setVisible(*tile, "btnUse", usable);
    parts::setText(*tile, "btnUse.useTxt", ROOT->lang(entry.beingused ? "IN_USE" : "USE"));
    parts::setVisible(*tile, "btnUse.ok", entry.beingused);
    parts::setVisible(*tile, "remGames", entry.remUses.has_value());
    if (entry.remUses) {
        parts::setText(*tile, "remGames.countTxt", std::to_string(*entry.remUses));
    }
    parts::setVisible(*tile, "remTime", entry.remTime.has_value());
    if (entry.remTime) {
        parts::setText(*tile, "remTime.timeTxt", std::to_string(*entry.remTime));
    }
    tile->setChildrenTappable(false);
    if (usable) {
        // The listener holds its own copy of the entry, since the tab lists are cleared on reload
        // and on closing.
        tile->addListener(runtime::EventType::tap, [this, entry](runtime::Event&) { onTileTap(entry); });
    }
    const auto title = tile->findPath("title");
    ItemPicture::show(*ROOT, parts::container(*tile, "img"), entry.item.storeGraphic,
                      {.width = 0.75 * (title ? title->width() : 100),
                       .height = ItemPicture::roomAbove(*tile, "img", "title")});
    return tile;
}

// Sends the opposite of the entry's present state. The flag for closing is set whatever the item's
// kind, but not when there is no controller to ask.
void InventoryView::onTileTap(const InventoryEntry& entry) {
    if (!ROOT->_srv) {
        return;
    }
    if (entry.beingused) {
        ROOT->_srv->onUnUse(entry.id);
    } else {
        ROOT->_srv->onUse(entry.id);
    }
    SKIN_CHANGE = true;
}

void InventoryView::nextPage() {
    pages_.next(ROOT->runtime().tweens(), controls());
}

void InventoryView::prevPage() {
    pages_.prev(ROOT->runtime().tweens(), controls());
}

PagedList::Controls InventoryView::controls() const {
    return {art_->childByName("leftArrow"), art_->childByName("rightArrow"),
            parts::container(*art_, "pagesNText")};
}

// The tile lists are dropped and the button's listener removed, so a second tap can't run this
// again. SKIN_CHANGE is reset before the skin is fetched, which makes one fetch cover any number
// of changes.
void InventoryView::onBtnClose() {
    ROOT->removeBackground(*layer_);
    for (auto& tab : ITEMS_TYPES) {
        tab.clear();
    }
    if (auto close = art_->childByName("btnClose")) {
        close->removeListener(runtime::EventType::tap, this, &InventoryView::onBtnClose);
    }
    if (SKIN_CHANGE) {
        SKIN_CHANGE = false;
        ROOT->getYourMainSkin();
    }
}

} // namespace orvex
