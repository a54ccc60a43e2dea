#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runtime {
class Container;
class Event;
class Loader;
class Node;
} // namespace runtime

namespace app {

class ZiboMobileiOS;

// What the own piece is chosen from: an equipped entry of the player's
// inventory, as far as the piece needs it. The store's answer hands its
// entries over in this form.
struct EquippedItem {
    std::int64_t id = 0;
    // The first names the kind: "skin", "color" or another.
    std::vector<std::string> types;
    // The address of the item's graphic file, such as "assets/collections/items/grey".
    std::string storeGraphic;
    std::string desc;

    std::string kind() const { return types.empty() ? std::string() : types.front(); }
    // The part of the address between its last "/" and its last ".".
    std::string baseName() const;
};

// The player's own piece: chosen from the equipped items, shown still on the
// user-info panel and live on the island's current marker with the
// tap-to-play arrow; without a skin or colour the first-colour store opens.
class OwnSkin {
public:
    static constexpr std::string_view itemsFolder = "assets/collections/items/";

    explicit OwnSkin(ZiboMobileiOS& root);
    ~OwnSkin();
    OwnSkin(const OwnSkin&) = delete;
    OwnSkin& operator=(const OwnSkin&) = delete;

    void onInventoryEquippedRecieved(const std::vector<EquippedItem>& entries);
    void showYourSkin(const std::vector<EquippedItem>& entries);
    void showNoSkin();
    void showYourSkinOnMap(runtime::Container& marker);
    void showChooseYourColorPanel();

    bool known() const { return MY_SKIN_OBJ.has_value(); }

    // A piece graphic loaded where a live piece shows: a skin file gets a
    // piece wearing it, whose expressions keep running; a colour file's piece
    // is coloured after the record, and left as drawn without one (the
    // challenge pop-up's holders).
    void onLoadSkinCompleteToAnimate(const std::shared_ptr<runtime::Loader>& loader,
                                     const std::string& baseName, const EquippedItem* record);

    std::optional<EquippedItem> MY_SKIN_OBJ;
    std::optional<std::vector<EquippedItem>> EQUIPPED;
    bool ownPieceShown = false;

private:
    // A loader of the item's graphic inside a new image clip named "img", or
    // null (logged) when the address may not name an item graphic.
    std::shared_ptr<runtime::Loader> loaderFor(const EquippedItem& item, runtime::Container& into,
                                               bool fresh);
    void onPanelGraphic(const std::shared_ptr<runtime::Loader>& loader, const EquippedItem& item);
    void addTapToPlayArrow(runtime::Container& marker);

    ZiboMobileiOS& root_;
};

} // namespace app
