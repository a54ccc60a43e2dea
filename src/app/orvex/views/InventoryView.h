#pragma once

#include "orvex/objects/InventoryEntry.h"
#include "orvex/views/BasicView.h"
#include "orvex/views/PagedList.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

// The inventory: the player's items under three tabs (skills; skins and
// colours; energy), each put to use or taken out of use with a tap. A new one
// is made at each opening; it changes only when a new list arrives.
class InventoryView : public BasicView {
public:
    static constexpr std::array<const char*, 3> TABS{"SKILLS", "SKINS", "ENERGY"};
    static constexpr std::array<std::uint32_t, 3> TAB_COLORS{0xFF0000, 0xFF9900, 0x33CC33};

    InventoryView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    void init(const runtime::Rect& rect);
    void loadInventory(std::vector<InventoryEntry> list);
    void nextPage();
    void prevPage();
    void onBtnClose();

    const std::shared_ptr<runtime::Clip>& art() const { return art_; }
    // The tab of an entry: 0 skills, 1 skins and colours (and no kind), 2 energy; -1 none.
    static int tabOf(const InventoryEntry& entry);

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    int SELECTED_TAB = 0;
    bool SKIN_CHANGE = false;

private:
    void setUpTabs();
    void onTabTap(int tab);
    void showTab(bool keepPage);
    std::shared_ptr<runtime::Clip> makeTile(const InventoryEntry& entry, int index, double width);
    void onTileTap(const InventoryEntry& entry);
    PagedList::Controls controls() const;

    std::shared_ptr<runtime::Container> layer_;
    std::shared_ptr<runtime::Clip> art_;
    runtime::Rect deviceSize_;
    std::vector<InventoryEntry> ITEMS;
    std::array<std::vector<InventoryEntry>, 3> ITEMS_TYPES;
    PagedList pages_;
};

} // namespace orvex
