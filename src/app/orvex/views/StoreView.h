#pragma once

#include "orvex/objects/StoreCollection.h"
#include "orvex/views/BasicView.h"
#include "orvex/views/PagedList.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The store screen: the shop's collections under three tabs, a collection's
// items as pages of tiles, an item's details with its BUY button, and the
// success pop-up. A new one is made at each opening; in the first-colour
// choice it opens straight on the colours and only a purchase leaves it.
class StoreView : public BasicView {
public:
    // The catalogue the store shows.
    static constexpr int catalogueStoreId = 2;
    static constexpr std::array<const char*, 3> CATEGORIES{"SKILLS", "SKINS", "ENERGY"};
    static constexpr std::array<std::uint32_t, 3> CATEGORIES_COLORS{0xFF0000, 0xFF9900, 0x33CC33};

    StoreView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    void init(const runtime::Rect& rect, int tab = 0);
    // With a list the catalogue has come; without, the kept one shows again.
    void loadStore(std::optional<std::vector<StoreCollection>> list = std::nullopt);
    void nextPage();
    void prevPage();
    // A tap (event given) in first-colour mode leaves the player with the placeholder piece.
    void onBtnClose(runtime::Event* event = nullptr);
    void showSuccessBuy(const StoreItem& item);

    int selectedTab() const { return openingTab_; }
    const std::shared_ptr<runtime::Clip>& art() const { return art_; }
    // The screen is still on the top layer (not closed and not cleared from outside).
    bool onScreen() const { return art_->parent() != nullptr; }

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    bool directToOneCollection = false;
    // The collection a one-collection store opens on: the colours.
    int DIRECT_COLLECTION_ID = 3;
    // Never cleared on this screen.
    bool initColorSelection = false;
    // A buy succeeded since opening: the close asks for the equipped items.
    bool SKIN_CHANGE = false;
    int COLLECTION_TYPE = 0;
    int CS = 0;
    int MAX_COLLS_PAGE = 0;
    int MAX_PAGE = 0;

private:
    std::vector<StoreCollection> getCollectionsByType(int tab) const;
    void showCollections();
    void showCollection(std::optional<int> bannerIndex);
    void showCollectionName();
    void wireButtons();
    void placeArrows();
    void createPageList();
    std::shared_ptr<runtime::Clip> makeTile(const StoreItem& item, int itemIndex);
    void setPositions();
    void calculateMaxColls();
    void calculateMaxItems();
    void initTabs();
    void glowTab(int tab);
    void onTabTap(int tab);
    void onBtnGoBack();
    void onMoreInfoClick(int collectionIndex, int itemIndex);
    void onBuyButtonClick(const StoreItem& item);
    // A pop-up of the store at three quarters of its width, centred, with the dim layer behind it.
    void openPopup(const std::shared_ptr<runtime::Clip>& popup, const StoreItem& item);
    void closePopup(const std::shared_ptr<runtime::Clip>& popup, bool all);
    PagedList::Controls controls() const;
    PagedList& pages() { return collectionMode_ ? banners_ : tiles_; }

    std::shared_ptr<runtime::Container> layer_;
    std::shared_ptr<runtime::Clip> art_;
    runtime::Rect deviceSize_;
    int openingTab_ = 0;
    int SELECTED_TAB = 0;
    std::vector<StoreCollection> ALL_COLLECTIONS;
    std::vector<StoreCollection> COLLECTIONS;
    int MAX_COLLS = 1;
    int MAX_ITEMS = 4;
    int MAX_ITEMS_PER_ROW = 2;
    bool collectionMode_ = true;
    PagedList banners_;
    PagedList tiles_;
};

} // namespace orvex
