#pragma once

#include "netclient/TypedObject.h"
#include "orvex/objects/InventoryEntry.h"
#include "orvex/objects/StoreCollection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

class SrvController;

// The store and the player's inventory. Static operations over the one live
// controller; every request goes to the zone. Answers become plain records
// for the store screen, the inventory screen or the root object.
class SrvStoreBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;
    // An item counts as new for five days after its start date.
    static constexpr std::int64_t difNew = 432000000;

    static void onStoreItems(const netclient::TypedObject& params);
    static void onInventory(const netclient::TypedObject& params);
    static void onInventoryByType(const netclient::TypedObject& params);
    static void onInventoryEquipped(const netclient::TypedObject& params);
    static void onBuyGift(const netclient::TypedObject& params);
    static void onSentGift(const netclient::TypedObject& params);
    static void onBuyStatus(const netclient::TypedObject& params);

    static void getStore(int id);
    // Paid in coins when coins is not 0, else in credits; with users (even
    // none) it is a gift to them.
    static void onBuyItem(int id, int coins, int credits,
                          const std::optional<std::vector<std::int64_t>>& users = std::nullopt);
    static void onSendItem(int id, int coins, int credits, const std::vector<std::int64_t>& users);
    static void getInventory();
    static void getInventoryByType(const std::string& type);
    static void getInventoryEquipped();
    static void onUse(std::int64_t id, const std::string& area = "");
    static void onUnUse(std::int64_t id);

    // The parsers, public so that the rules on dates and optional keys can be
    // checked on their own.
    static std::vector<StoreCollection> collectionsFrom(const netclient::TypedObject& params);
    static StoreItem catalogueItemToObject(const netclient::TypedObject& item, std::int64_t date);
    static StoreItem srvStoreItemToObject(const netclient::TypedObject& item, std::int64_t date = 0);
    static InventoryEntry srvInventoryItemToObject(const netclient::TypedObject& entry,
                                                   std::int64_t date = 0);
    // The entries of an owned-item list, or nothing when the list is absent.
    static std::optional<std::vector<InventoryEntry>> entriesFrom(const netclient::TypedObject& params,
                                                                  std::string_view key, std::string_view operation);

private:
    static void showBuyRefusal(int code);
    static inline std::size_t lastGiftReceivers_ = 0;
};

} // namespace orvex
