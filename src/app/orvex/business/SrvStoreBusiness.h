#pragma once

#include "netclient/TypedObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

class SrvController;

// The store and the player's inventory. Static operations over the one live
// controller; every request goes to the zone.
class SrvStoreBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;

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
};

} // namespace orvex
