#pragma once

#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The store screen. A new one is made at each opening; its art waits faded
// out on the top layer until init lays it out. The collections, tabs and
// buying come with the store's own screens.
class StoreView : public BasicView {
public:
    // The catalogue the store shows.
    static constexpr int catalogueStoreId = 2;

    StoreView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    void init(const runtime::Rect& rect, int tab = 0);
    // A tap (event given) in first-colour mode leaves the player with the placeholder piece.
    void onBtnClose(runtime::Event* event = nullptr);
    // A buy shown on this store changed what the player wears.
    void markSkinChanged() { skinChanged_ = true; }

    int selectedTab() const { return selectedTab_; }
    const std::shared_ptr<runtime::Clip>& art() const { return art_; }

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    bool directToOneCollection = false;
    // The collection a one-collection store opens on: the colours.
    int DIRECT_COLLECTION_ID = 3;
    // Never cleared on this screen: the lobby's daily-coins pop-up waits while it is set.
    bool initColorSelection = false;

private:
    void copyLobbyCoins();

    std::shared_ptr<runtime::Container> layer_;
    std::shared_ptr<runtime::Clip> art_;
    int selectedTab_ = 0;
    bool skinChanged_ = false;
};

} // namespace orvex
