/*
 * Runs the store screen: tabs, pages of collection banners, pages of item tiles, and the pop-ups
 * for an item and a finished buy. init lays out the art and asks the controller for the catalogue,
 * and loadStore takes the list and shows either the chosen tab's banners or one collection
 * directly. A tap on a banner opens its tiles, a tap on a tile its pop-up, and the buy itself goes
 * to the controller. COLLECTIONS, CS and COLLECTION_TYPE say what is on show, and nearly each view
 * change passes through setPositions, which empties the areas and page lists. A successful buy
 * sets SKIN_CHANGE, which is acted on when the store closes.
 */
#include "orvex/views/StoreView.h"

#include "OwnSkin.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/ItemPicture.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/Tweens.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orvex {

namespace {

constexpr const char* logClass = "StoreView";
// These two ids decide which tab a collection falls under; see getCollectionsByType.
constexpr int skillsCollection = 7;
constexpr int energyCollection = 8;
// Shares of the store's width given to a pop-up and to a banner.
constexpr double popupShare = 0.75;
constexpr double bannerShare = 0.97;
constexpr double bannerGap = 5;
// The collection banners' own folder; item pictures come from the items' folder.
constexpr const char* bannersFolder = "assets/collections/banners/";
// Shown together by setPositions, and hidden together by init until the catalogue is there.
constexpr std::array<const char*, 6> headerParts{"logoStore",  "actualCoins", "leftArrow",
                                                 "rightArrow", "pagesNText",  "btnContainer"};

// The discounted price as the player reads it: whole when it is whole, else with its fraction.
std::string discounted(const StoreItem& item) {
    // The discount is a percentage: 150 coins at 15 give 150 * 85 / 100 = 127.5, and 100 at 25
    // give 75. The cast to double comes first, so the fraction is not cut off.
    const double price = static_cast<double>(item.costCoins) * (100.0 - item.discountCoins) / 100.0;
    if (price == std::floor(price)) {
        return std::to_string(static_cast<long long>(price));
    }
    char out[32];
    // to_chars writes the shortest text that reads back as the same number, such as 127.5, and
    // adds no closing zero, so the string is built from the two ends. 32 characters hold any
    // double in this form.
    const auto end = std::to_chars(out, out + sizeof out, price).ptr;
    return std::string(out, end);
}

void showDiscount(runtime::Container& clip, const StoreItem& item) {
    parts::setVisible(clip, "discount", item.discountCoins != 0);
    if (item.discountCoins != 0) {
        parts::setText(clip, "discount.txt", discounted(item));
    }
}

void fitWidth(const std::shared_ptr<runtime::Node>& node, double width) {
    // A missing node is passed over, and so is one without width, which has no ratio to scale by.
    if (node && node->width() > 0) {
        node->setWidthKeepAspect(width);
    }
}

double heightOf(const std::shared_ptr<runtime::Node>& node) {
    return node ? node->height() : 0;
}

} // namespace

// The root is used straight away and so must not be null. The art joins the layer with alpha 0 and
// stays unseen until init has sized it.
StoreView::StoreView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    ROOT->createBlackBackground(*layer_);
    art_ = ROOT->createClip("StoreViewArt");
    art_->setName("storeView");
    art_->setAlpha(0);
    art_->setY(art_->y() + 20);
    layer_->addChild(art_);
}

void StoreView::init(const runtime::Rect& rect, int tab) {
    // The tab is kept twice: loadStore uses up SELECTED_TAB and resets it to -1, while openingTab_
    // stays for the glow in initTabs.
    openingTab_ = tab;
    SELECTED_TAB = tab;
    // Set before the calculations and setPositions below, which all read their sizes from it.
    deviceSize_ = rect;
    if (auto bg = art_->childByName("bg")) {
        bg->setWidth(rect.width);
        bg->setHeight(rect.height);
        bg->setAlpha(0);
    }
    art_->setX(rect.x);
    parts::setVisible(*art_, "collectionName", false);
    // Both page sizes must be known before any list is built, as they divide the items into pages.
    calculateMaxColls();
    calculateMaxItems();
    art_->setAlpha(1);
    art_->setY(rect.y);
    wireButtons();
    parts::setVisible(*art_, "btnGoBack", false);
    parts::setText(*art_, "logoStore.txt", ROOT->lang("WELCOME_STORE"));
    parts::setText(*art_, "actualCoins.txt0", ROOT->lang("YOU_HAVE"));
    if (LOBBY) {
        parts::setText(*art_, "actualCoins.txt1", parts::text(*LOBBY, "userCoins.txt"));
    }
    // Until the catalogue comes the close button is the one way out, also of the first-colour choice.
    setPositions();
    for (const auto* name : headerParts) {
        parts::setVisible(*art_, name, false);
    }
    initTabs();
    // Without a controller the screen stays as it is now, with the close button still working.
    if (!ROOT->_srv) {
        runtime::Log::warn(logClass, "init", "no controller; the catalogue is not asked for");
        return;
    }
    ROOT->_srv->getStore(catalogueStoreId);
}

void StoreView::wireButtons() {
    using runtime::EventType::tap;
    if (auto left = parts::button(*art_, "leftArrow")) {
        left->addListener(tap, this, &StoreView::prevPage);
    }
    if (auto right = parts::button(*art_, "rightArrow")) {
        right->addListener(tap, this, &StoreView::nextPage);
    }
    if (auto back = parts::button(*art_, "btnGoBack")) {
        back->addListener(tap, this, &StoreView::onBtnGoBack);
    }
    if (auto close = parts::button(*art_, "btnClose")) {
        // Passes the event on, because onBtnClose tells a player's tap from a call by code by
        // whether it gets one.
        close->addListener(tap, [this](runtime::Event& event) { onBtnClose(&event); });
    }
}

// Tab 0 holds the skills collection, tab 2 the energy one and tab 1 all the rest. The list comes
// out in reverse: of the ids 3, 7, 5, 8, tab 1 shows 5, then 3.
std::vector<StoreCollection> StoreView::getCollectionsByType(int tab) const {
    std::vector<StoreCollection> out;
    for (auto it = ALL_COLLECTIONS.rbegin(); it != ALL_COLLECTIONS.rend(); ++it) {
        const bool skills = it->id == skillsCollection;
        const bool energy = it->id == energyCollection;
        if ((tab == 0 && skills) || (tab == 2 && energy) || (tab == 1 && !skills && !energy)) {
            out.push_back(*it);
        }
    }
    return out;
}

// Called with a list when the catalogue arrives, and without one to redraw from the list already
// held, as the tabs and the back button do.
void StoreView::loadStore(std::optional<std::vector<StoreCollection>> list) {
    if (list) {
        ALL_COLLECTIONS = std::move(*list);
    }
    // The opening tab counts once; after that -1 leaves COLLECTION_TYPE to the player's taps.
    if (SELECTED_TAB != -1) {
        COLLECTION_TYPE = SELECTED_TAB;
        SELECTED_TAB = -1;
    }
    COLLECTIONS = getCollectionsByType(COLLECTION_TYPE);
    if (directToOneCollection) {
        setPositions();
        showCollection(std::nullopt);
    } else {
        showCollections();
    }
}

void StoreView::showCollections() {
    // Comes first because it empties the container and resets both page lists; otherwise the new
    // banners would be added to the old pages.
    setPositions();
    collectionMode_ = true;
    auto area = parts::container(*art_, "container");
    if (!area) {
        return;
    }
    const double W = deviceSize_.width;
    std::shared_ptr<runtime::Container> page;
    double y = 0;
    for (std::size_t i = 0; i < COLLECTIONS.size(); ++i) {
        // Starts a new page at the top after every MAX_COLLS banners: with 3 to a page, 7 banners
        // fill pages of 3, 3 and 1.
        if (i % static_cast<std::size_t>(MAX_COLLS) == 0) {
            page = banners_.addPage(*area);
            y = 0;
        }
        auto banner = ROOT->createClip("CollectionItem");
        fitWidth(banner, W * bannerShare);
        const int index = static_cast<int>(i);
        banner->setField("index", index);
        // The banner answers as one piece, so a tap on its picture or text is not taken by a
        // child.
        banner->setChildrenTappable(false);
        banner->addListener(runtime::EventType::tap,
                            [this, index](runtime::Event&) { showCollection(index); });
        page->addChild(banner);
        // Centred rather than 20 px in, so a banner of 97 % of the width never runs off the right edge.
        PagedList::rest(*banner, (W - banner->width()) / 2, y);
        y += banner->height() + bannerGap;
        ItemPicture::show(*ROOT, parts::container(*banner, "img"), COLLECTIONS[i].graphic,
                          {.width = 420, .placeholder = false, .folder = bannersFolder});
    }
    // Division rounded up: 7 banners at 3 to a page give (7 + 2) / 3 = 3.
    MAX_COLLS_PAGE = (static_cast<int>(COLLECTIONS.size()) + MAX_COLLS - 1) / MAX_COLLS;
    if (banners_.count() == 0) {
        PagedList::hideControls(controls());
        return;
    }
    banners_.show(0, ROOT->runtime().tweens(), controls());
}

// With an index it opens a banner of the current tab. Without one it looks for
// DIRECT_COLLECTION_ID, falling back to the first collection if the id is not found.
void StoreView::showCollection(std::optional<int> bannerIndex) {
    if (bannerIndex) {
        CS = *bannerIndex;
    } else {
        // The direct collection may belong to any tab, so the search uses the full list, and CS
        // then counts in that list.
        COLLECTIONS = ALL_COLLECTIONS;
        const auto found =
            std::find_if(COLLECTIONS.begin(), COLLECTIONS.end(),
                         [this](const StoreCollection& c) { return c.id == DIRECT_COLLECTION_ID; });
        CS = found == COLLECTIONS.end() ? 0 : static_cast<int>(found - COLLECTIONS.begin());
    }
    // Covers an empty catalogue too, where the fallback index 0 points at nothing.
    if (CS < 0 || CS >= static_cast<int>(COLLECTIONS.size())) {
        runtime::Log::info(logClass, "showCollection", "no collection to open");
        PagedList::hideControls(controls());
        return;
    }
    showCollectionName();
    if (auto area = parts::container(*art_, "container")) {
        banners_.clear(*area);
    }
    createPageList();
    // The first-colour choice shows neither the back nor the close button, so the player goes on
    // by picking an item.
    parts::setVisible(*art_, "btnGoBack", !initColorSelection);
    if (initColorSelection) {
        parts::setVisible(*art_, "btnClose", false);
    }
    // Must follow setPositions, which shows the tabs again along with the rest of the header.
    parts::setVisible(*art_, "btnContainer", false);
    collectionMode_ = false;
    if (tiles_.count() == 0) {
        PagedList::hideControls(controls());
        return;
    }
    tiles_.show(0, ROOT->runtime().tweens(), controls());
}

void StoreView::showCollectionName() {
    auto name = parts::container(*art_, "collectionName");
    if (!name) {
        return;
    }
    const double W = deviceSize_.width;
    parts::setText(*name, "txt",
                   initColorSelection ? ROOT->lang("CHOOSE_YOUR_COLOR") : COLLECTIONS[CS].title);
    const auto arrow = art_->childByName("leftArrow");
    // Leaves room for a button of W / 8 on either side and W / 20 to spare: at a width of 400 the
    // name gets 400 - 100 - 20 = 280 and starts at 60.
    name->setWidth(W - 2 * (W / 8) - W / 20);
    name->setHeight(arrow ? arrow->height() : name->height());
    name->setX((W - name->width()) / 2);
    name->setVisible(true);
}

// Rebuilds the tiles of collection CS; the caller has already checked that index.
void StoreView::createPageList() {
    auto area = parts::container(*art_, "itemsContainer");
    if (!area) {
        return;
    }
    tiles_.clear(*area);
    const auto& items = COLLECTIONS[CS].myItems;
    std::shared_ptr<runtime::Container> page;
    for (std::size_t j = 0; j < items.size(); ++j) {
        // The place on the page gives row and column: with 4 to a page and 2 to a row, item 5 has
        // place 1 on the second page, so row 0, column 1.
        const int onPage = static_cast<int>(j) % MAX_ITEMS;
        if (onPage == 0) {
            page = tiles_.addPage(*area);
        }
        auto tile = makeTile(items[j], static_cast<int>(j));
        page->addChild(tile);
        const double w = tile->width();
        const double h = tile->height();
        const int row = onPage / MAX_ITEMS_PER_ROW;
        const int column = onPage % MAX_ITEMS_PER_ROW;
        // A third of a tile as left margin and a fifth as gap. At a width of 400 with 2 to a row a
        // tile is 133 wide, and the second ends at about 338, inside the screen.
        PagedList::rest(*tile, w / 3 + column * 1.2 * w, row * 1.2 * h);
    }
    MAX_PAGE = tiles_.count();
}

std::shared_ptr<runtime::Clip> StoreView::makeTile(const StoreItem& item, int itemIndex) {
    auto tile = ROOT->createClip("BuyItem");
    // Dividing by one more than the tiles in a row leaves a tile's width for the margin and the
    // gaps.
    fitWidth(tile, deviceSize_.width / (MAX_ITEMS_PER_ROW + 1));
    tile->setField("collection", CS);
    tile->setField("index", itemIndex);
    tile->setField("item", item);
    parts::setText(*tile, "title", item.title);
    parts::setText(*tile, "coins", std::to_string(item.costCoins));
    showDiscount(*tile, item);
    // A maxGames of 0 means there is no count to show, so the label is hidden.
    parts::setVisible(*tile, "remGames", item.maxGames != 0);
    if (item.maxGames != 0) {
        parts::setText(*tile, "remGames.countTxt", std::to_string(item.maxGames));
        parts::setText(*tile, "remGames.txt", ROOT->lang("USES"));
    }
    if (auto coinsBg = tile->findPath("coinsBg")) {
        coinsBg->setTint(CATEGORIES_COLORS[static_cast<std::size_t>(COLLECTION_TYPE)], 1);
    }
    for (const auto* name : {"btnGift", "btnBuy", "compContainer", "compTxt"}) {
        parts::setVisible(*tile, name, false);
    }
    tile->setChildrenTappable(false);
    // Copied, because CS may name another collection by the time the tile is tapped.
    const int collection = CS;
    tile->addListener(runtime::EventType::tap, [this, collection, itemIndex](runtime::Event&) {
        onMoreInfoClick(collection, itemIndex);
    });
    const auto title = tile->findPath("title");
    ItemPicture::show(*ROOT, parts::container(*tile, "img"), item.storeGraphic,
                      {.width = 0.75 * (title ? title->width() : 100),
                       .height = ItemPicture::roomAbove(*tile, "img", "title")});
    return tile;
}

// Lays out the header from the top down, each part placed by the height of the one above, and also
// resets the content. Whatever it shows that a caller wants hidden has to be hidden after this
// call.
void StoreView::setPositions() {
    const double W = deviceSize_.width;
    auto logo = art_->childByName("logoStore");
    fitWidth(logo, W / 3);
    if (logo) {
        logo->setPosition((W - logo->width()) / 2, 0);
    }
    auto coins = art_->childByName("actualCoins");
    fitWidth(coins, W / 4);
    if (coins) {
        coins->setPosition(0, 0);
    }
    for (const auto* name : {"btnClose", "btnGoBack"}) {
        if (auto button = art_->childByName(name)) {
            button->setWidth(W / 8);
            button->setHeight(W / 8);
        }
    }
    if (auto close = art_->childByName("btnClose")) {
        close->setPosition(W - W / 8, 0);
    }
    if (auto back = art_->childByName("btnGoBack")) {
        back->setPosition(0, heightOf(coins) + 4);
    }
    auto tabs = art_->childByName("btnContainer");
    fitWidth(tabs, W);
    const double tabsY = heightOf(logo) + 4;
    if (tabs) {
        tabs->setPosition(0, tabsY);
    }
    // The areas start below the tabs with a fifth of the tabs' height as a gap; if the tabs are
    // missing their height counts as 0.
    const double areaY = tabsY + 1.2 * heightOf(tabs);
    for (const auto* name : {"container", "itemsContainer", "img"}) {
        if (auto area = parts::container(*art_, name)) {
            area->setPosition(0, areaY);
            area->removeAllChildren();
        }
    }
    // The page lists are dropped together with the children removed above, so they do not refer to
    // pages no longer on screen.
    banners_ = {};
    tiles_ = {};
    placeArrows();
    if (auto name = art_->childByName("collectionName")) {
        name->setY(heightOf(logo) + 4);
    }
    for (const auto* name : headerParts) {
        parts::setVisible(*art_, name, true);
    }
    parts::setVisible(*art_, "btnClose", true);
}

void StoreView::placeArrows() {
    const double W = deviceSize_.width;
    const double H = deviceSize_.height;
    // Only a stand-by for a screen without arrows; the loop replaces it once an arrow's height is
    // known.
    double arrowY = H - ROOT->adSize.height - H / 20;
    double arrowH = 0;
    for (const auto* name : {"leftArrow", "rightArrow"}) {
        if (auto arrow = art_->childByName(name)) {
            fitWidth(arrow, W / 16);
            arrowH = arrow->height();
            // Keeps the arrows clear of the ad: with a height of 800, an ad of 50 and an arrow of
            // 30, the top is at 800 - 50 - 40 - 30 = 680.
            arrowY = H - ROOT->adSize.height - H / 20 - arrowH;
            arrow->setPosition(std::string_view(name) == "leftArrow" ? W / 40 : W - W / 40 - arrow->width(),
                               arrowY);
        }
    }
    if (auto counter = parts::container(*art_, "pagesNText")) {
        if (counter->height() > 0 && arrowH > 0) {
            counter->setHeightKeepAspect(arrowH);
        }
        counter->setPosition((W - counter->width()) / 2, arrowY - counter->height() - 4);
        // The page counter is only for reading, so it takes no taps.
        counter->setTappable(false);
        counter->setChildrenTappable(false);
    }
}

void StoreView::calculateMaxColls() {
    // Made just to be measured at its final width; it is never added to the screen.
    auto probe = ROOT->createClip("CollectionItem");
    fitWidth(probe, deviceSize_.width * bannerShare);
    const double h = probe->height();
    // Four banners' worth of height is kept back for the rest of the screen: 800 / 100 gives 8, so
    // 4 to a page. The minimum of 1 matters because showCollections divides by this number.
    MAX_COLLS = h > 0 ? std::max(1, static_cast<int>(std::floor(deviceSize_.height / h)) - 4) : 1;
}

void StoreView::calculateMaxItems() {
    // Either way a page has two rows: 2 by 2 below a width of 500, otherwise 2 by 3.
    const bool narrow = deviceSize_.width < 500;
    MAX_ITEMS = narrow ? 4 : 6;
    MAX_ITEMS_PER_ROW = narrow ? 2 : 3;
}

void StoreView::initTabs() {
    for (int i = 0; i < 3; ++i) {
        auto tab = parts::container(*art_, "btnContainer.btn" + std::to_string(i));
        if (!tab) {
            continue;
        }
        parts::setText(*tab, "txt", ROOT->lang(CATEGORIES[static_cast<std::size_t>(i)]));
        // The position of a tab is also the number that getCollectionsByType and the colour table
        // go by, so the order must match in all of them.
        tab->setField("index", i);
        tab->setChildrenTappable(false);
        if (auto bg = tab->childByName("bg")) {
            bg->setTint(CATEGORIES_COLORS[static_cast<std::size_t>(i)], 1);
        }
        tab->addListener(runtime::EventType::tap, [this, i](runtime::Event&) { onTabTap(i); });
    }
    glowTab(openingTab_);
}

void StoreView::glowTab(int selected) {
    auto& tweens = ROOT->runtime().tweens();
    for (int i = 0; i < 3; ++i) {
        if (auto tab = art_->findPath("btnContainer.btn" + std::to_string(i))) {
            const bool on = i == selected;
            // The other tabs are tweened to no glow in the same pass, so no earlier choice stays
            // lit.
            tweens.to(tab, 0.5,
                      runtime::TweenProps().glow(0xFFFFFF, on ? 1 : 0, on ? 50 : 0, on ? 50 : 0, 1));
        }
    }
}

void StoreView::onTabTap(int index) {
    // Cleared before loadStore runs, which would otherwise open the direct collection again
    // instead of the tab's banners.
    directToOneCollection = false;
    parts::setVisible(*art_, "btnGoBack", false);
    glowTab(index);
    for (int i = 0; i < 3; ++i) {
        if (auto tab = art_->findPath("btnContainer.btn" + std::to_string(i))) {
            // The chosen tab takes no further taps until another is chosen, so its banners are not
            // rebuilt for nothing.
            tab->setTappable(i != index);
        }
    }
    calculateMaxColls();
    calculateMaxItems();
    COLLECTION_TYPE = index;
    loadStore();
}

void StoreView::onBtnGoBack() {
    parts::setVisible(*art_, "btnGoBack", false);
    if (auto area = parts::container(*art_, "itemsContainer")) {
        tiles_.clear(*area);
    }
    if (auto img = parts::container(*art_, "img")) {
        img->removeAllChildren();
    }
    parts::setText(*art_, "collectionName.txt", "");
    parts::setVisible(*art_, "collectionName", false);
    parts::setVisible(*art_, "btnContainer", true);
    // Even when the store was opened on one collection, going back leads to the banners of the
    // current tab.
    directToOneCollection = false;
    loadStore();
}

void StoreView::nextPage() {
    pages().next(ROOT->runtime().tweens(), controls());
}

void StoreView::prevPage() {
    pages().prev(ROOT->runtime().tweens(), controls());
}

PagedList::Controls StoreView::controls() const {
    return {art_->childByName("leftArrow"), art_->childByName("rightArrow"),
            parts::container(*art_, "pagesNText")};
}

void StoreView::onMoreInfoClick(int collectionIndex, int itemIndex) {
    // A tile keeps its indices from when it was made, and the lists can be replaced since, so both
    // are checked against the present ones.
    if (collectionIndex >= static_cast<int>(COLLECTIONS.size()) ||
        itemIndex >=
            static_cast<int>(COLLECTIONS[static_cast<std::size_t>(collectionIndex)].myItems.size())) {
        return;
    }
    // A copy, so the pop-up and its buy button keep this item even if the catalogue is reloaded
    // while it is open.
    const auto item =
        COLLECTIONS[static_cast<std::size_t>(collectionIndex)].myItems[static_cast<std::size_t>(itemIndex)];
    auto popup = ROOT->createClip("ItemDescription");
    popup->setName("itemDescription");
    parts::setText(*popup, "title", item.title);
    parts::setText(*popup, "desc", item.desc);
    parts::setText(*popup, "coins", std::to_string(item.costCoins));
    showDiscount(*popup, item);
    parts::setText(*popup, "btnBuy.txt", ROOT->lang("BUY"));
    openPopup(popup, item);
    // The handlers sit on the pop-up's own buttons; a shared pointer in them would keep the pop-up
    // alive for good.
    std::weak_ptr<runtime::Clip> weak = popup;
    if (auto buy = parts::button(*popup, "btnBuy")) {
        buy->addListener(runtime::EventType::tap, [this, weak, item](runtime::Event&) {
            // The pop-up goes before the order is sent, so the same button cannot be tapped for a
            // second order.
            closePopup(weak.lock(), false);
            onBuyButtonClick(item);
        });
    }
    if (auto close = parts::button(*popup, "btnClose")) {
        close->addListener(runtime::EventType::tap,
                           [this, weak](runtime::Event&) { closePopup(weak.lock(), false); });
    }
}

void StoreView::onBuyButtonClick(const StoreItem& item) {
    if (!ROOT->_srv) {
        runtime::Log::warn(logClass, "onBuyButtonClick", "no controller; nothing bought");
        return;
    }
    // Coins only; the answer, whenever it comes, says how the buy went.
    ROOT->_srv->onBuyItem(item.id, 1, 0);
}

void StoreView::showSuccessBuy(const StoreItem& item) {
    auto popup = ROOT->createClip("SuccessBuy");
    popup->setName("successBuy");
    parts::setText(*popup, "title", item.title);
    parts::setText(*popup, "txt0", ROOT->lang("THIS_IS_YOURS"));
    parts::setText(*popup, "btnBuy.txt", ROOT->lang("OK"));
    if (auto bag = std::dynamic_pointer_cast<runtime::Clip>(popup->childByName("bag"))) {
        bag->stopAt(2);
    }
    openPopup(popup, item);
    // Only noted here; the skin is fetched again in onBtnClose, once for however many buys were
    // made.
    SKIN_CHANGE = true;
    std::weak_ptr<runtime::Clip> weak = popup;
    if (auto ok = parts::button(*popup, "btnBuy")) {
        // In the first-colour choice OK clears all the pop-ups, otherwise just this one.
        ok->addListener(runtime::EventType::tap,
                        [this, weak](runtime::Event&) { closePopup(weak.lock(), initColorSelection); });
    }
}

void StoreView::openPopup(const std::shared_ptr<runtime::Clip>& popup, const StoreItem& item) {
    const auto device = ROOT->deviceRect();
    // Scaled first, as the centring below needs the final width and height.
    fitWidth(popup, deviceSize_.width * popupShare);
    popup->setPosition((device.width - popup->width()) / 2, (device.height - popup->height()) / 2);
    if (auto dim = parts::container(*art_, "blackBg")) {
        // The dark background goes into the art and the pop-up onto the layer that holds the art,
        // so the pop-up lies above it.
        ROOT->createBlackBackground(*dim);
    }
    layer_->addChild(popup);
    const auto title = popup->findPath("title");
    ItemPicture::show(*ROOT, parts::container(*popup, "itemContainer"), item.storeGraphic,
                      {.width = 0.5 * (title ? title->width() : 100),
                       .height = ItemPicture::roomAbove(*popup, "itemContainer", "matchName"),
                       .placeholder = false});
}

void StoreView::closePopup(const std::shared_ptr<runtime::Clip>& popup, bool all) {
    if (all) {
        // Called without a list for all, and with a list of one to remove just this pop-up. If the
        // pop-up is already gone there is nothing to remove, but the dark background is still
        // cleared.
        ROOT->onRemoveTopPopup();
    } else if (popup) {
        ROOT->onRemoveTopPopup({popup});
    }
    if (auto dim = parts::container(*art_, "blackBg")) {
        dim->removeAllChildren();
    }
}

// A null event means the call came from code rather than from a tap on the close button.
void StoreView::onBtnClose(runtime::Event* event) {
    // The first-colour choice stays behind its success pop-up, whose OK clears the layer.
    if (!initColorSelection || event != nullptr) {
        ROOT->removeBackground(*layer_);
    }
    for (const auto* name : {"container", "itemsContainer"}) {
        if (auto area = parts::container(*art_, name)) {
            area->removeAllChildren();
        }
    }
    art_->stopAt(1);
    // Closing by hand during the first-colour choice means that no colour was picked, and the
    // player's own skin view is told so.
    if (event != nullptr && initColorSelection) {
        ROOT->ownSkin().showNoSkin();
    }
    if (SKIN_CHANGE) {
        // Reset before the skin is fetched, so a later close without a new buy does not fetch it
        // again.
        SKIN_CHANGE = false;
        ROOT->getYourMainSkin();
    }
    directToOneCollection = false;
}

} // namespace orvex
