#include "orvex/business/SrvStoreBusiness.h"

#include "orvex/controllers/SrvController.h"

namespace orvex {

namespace {

void notYet(const char* operation) {
    SrvController::notHandledYet("SrvStoreBusiness", operation, SrvController::dispatching());
}

netclient::TypedObject purchase(int id, int coins) {
    netclient::TypedObject params;
    params.putInt("id", id);
    params.putInt("type", coins != 0 ? 0 : 1);
    return params;
}

} // namespace

void SrvStoreBusiness::onStoreItems(const netclient::TypedObject&) {
    notYet("onStoreItems");
}
void SrvStoreBusiness::onInventory(const netclient::TypedObject&) {
    notYet("onInventory");
}
void SrvStoreBusiness::onInventoryByType(const netclient::TypedObject&) {
    notYet("onInventoryByType");
}
void SrvStoreBusiness::onInventoryEquipped(const netclient::TypedObject&) {
    notYet("onInventoryEquipped");
}
void SrvStoreBusiness::onBuyGift(const netclient::TypedObject&) {
    notYet("onBuyGift");
}
void SrvStoreBusiness::onSentGift(const netclient::TypedObject&) {
    notYet("onSentGift");
}
void SrvStoreBusiness::onBuyStatus(const netclient::TypedObject&) {
    notYet("onBuyStatus");
}

void SrvStoreBusiness::getStore(int id) {
    netclient::TypedObject params;
    params.putInt("id", id);
    SrvController::sendToZone(cont, "store.findstoreitems", &params);
}

void SrvStoreBusiness::onBuyItem(int id, int coins, int,
                                 const std::optional<std::vector<std::int64_t>>& users) {
    auto params = purchase(id, coins);
    if (!users) {
        SrvController::sendToZone(cont, "store.buy", &params);
        return;
    }
    params.putLongArray("rec", *users);
    SrvController::sendToZone(cont, "store.buyGift", &params);
}

void SrvStoreBusiness::onSendItem(int id, int coins, int, const std::vector<std::int64_t>& users) {
    auto params = purchase(id, coins);
    params.putLongArray("rec", users);
    SrvController::sendToZone(cont, "store.sendGift", &params);
}

void SrvStoreBusiness::getInventory() {
    SrvController::sendToZone(cont, "store.inventory");
}

void SrvStoreBusiness::getInventoryByType(const std::string& type) {
    netclient::TypedObject params;
    params.putText("ty", type);
    SrvController::sendToZone(cont, "store.inventoryByType", &params);
}

void SrvStoreBusiness::getInventoryEquipped() {
    SrvController::sendToZone(cont, "store.equipped");
}

void SrvStoreBusiness::onUse(std::int64_t id, const std::string& area) {
    netclient::TypedObject params;
    params.putLong("id", id);
    if (!area.empty()) {
        params.putText("ea", area);
    }
    SrvController::sendToZone(cont, "store.use", &params);
}

void SrvStoreBusiness::onUnUse(std::int64_t id) {
    netclient::TypedObject params;
    params.putLong("id", id);
    SrvController::sendToZone(cont, "store.unUse", &params);
}

} // namespace orvex
