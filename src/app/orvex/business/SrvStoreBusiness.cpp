#include "orvex/business/SrvStoreBusiness.h"

#include "OwnSkin.h"
#include "ZiboMobileiOS.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SrvStoreBusiness";

void notYet(const char* operation) {
    SrvController::notHandledYet(logClass, operation, SrvController::dispatching());
}

std::string textOr(const netclient::TypedObject& params, std::string_view key) {
    return params.typeOf(key) == netclient::ValueType::Text ? params.getText(key) : std::string();
}

// The item's kinds, sent as a text array or as an array of texts; an element
// that is not a text is left out.
std::vector<std::string> typesOf(const netclient::TypedObject& item) {
    const auto type = item.typeOf("types");
    if (type == netclient::ValueType::TextArray) {
        return item.getTextArray("types");
    }
    std::vector<std::string> types;
    if (type == netclient::ValueType::Array) {
        for (const auto& value : item.getArray("types").items()) {
            if (const auto* text = value.as<std::string>()) {
                types.push_back(*text);
            }
        }
    }
    return types;
}

// An equipped entry as the own piece needs it, or nothing when the entry
// lacks its id or its item.
std::optional<app::EquippedItem> equippedFrom(const netclient::TypedValue& value) {
    const auto* entry = value.as<netclient::TypedObject>();
    if (entry == nullptr || entry->typeOf("item") != netclient::ValueType::Object) {
        return std::nullopt;
    }
    const auto id = entry->findInteger("id");
    if (!id) {
        return std::nullopt;
    }
    const auto& item = entry->getObject("item");
    app::EquippedItem equipped;
    equipped.id = *id;
    equipped.types = typesOf(item);
    equipped.storeGraphic = textOr(item, "storegraphic");
    equipped.desc = textOr(item, "desc");
    return equipped;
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
void SrvStoreBusiness::onInventoryEquipped(const netclient::TypedObject& params) {
    runtime::Log::info(logClass, "onInventoryEquipped");
    if (params.typeOf("eq") != netclient::ValueType::Array) {
        if (params.has("eq")) {
            runtime::Log::warn(logClass, "onInventoryEquipped", "\"eq\" is not an array; ignored");
        }
        return;
    }
    if (cont == nullptr || cont->ROOT == nullptr) {
        runtime::Log::warn(logClass, "onInventoryEquipped", "no controller with a root object; ignored");
        return;
    }
    std::vector<app::EquippedItem> entries;
    const auto& items = params.getArray("eq").items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (auto entry = equippedFrom(items[i])) {
            entries.push_back(std::move(*entry));
        } else {
            runtime::Log::warn(logClass, "onInventoryEquipped",
                               "entry " + std::to_string(i) + " has no id or no item; skipped");
        }
    }
    cont->ROOT->onInventoryEquippedRecieved(entries);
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
