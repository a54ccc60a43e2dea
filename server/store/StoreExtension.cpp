#include "server/store/StoreExtension.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/ExtensionRegistry.h"
#include "server/Log.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/ItemEntries.h"
#include "server/lobby/Profiles.h"

#include <limits>

namespace server {

using netclient::TypedArray;
using netclient::TypedObject;

namespace {

constexpr const char* logClass = "StoreExtension";

// An id the client sent as int or long; nothing when it is absent or out of range.
std::optional<std::int64_t> idOf(const TypedObject& params) {
    const auto id = params.findInteger("id");
    if (!id || *id <= 0 || *id > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return id;
}

TypedObject refusal(int code) {
    TypedObject out;
    out.putInt("idMessage", code);
    return out;
}

} // namespace

StoreExtension::StoreExtension(LobbyContext context, Shop& shop)
    : context_(std::move(context))
    , shop_(shop) {}

void StoreExtension::install(ExtensionRegistry& registry) {
    registry.add("store.findstoreitems", [this](const ExtensionRequest& r) { findStoreItems(r); });
    registry.add("store.buy", [this](const ExtensionRequest& r) { buy(r); });
    registry.add("store.inventory", [this](const ExtensionRequest& r) { inventory(r); });
    registry.add("store.inventoryByType",
                 [this](const ExtensionRequest& r) { inventory(r, r.params.getText("ty")); });
    registry.add("store.equipped", [this](const ExtensionRequest& r) { equipped(r); });
    registry.add("store.use", [this](const ExtensionRequest& r) { use(r, true); });
    registry.add("store.unUse", [this](const ExtensionRequest& r) { use(r, false); });
}

void StoreExtension::findStoreItems(const ExtensionRequest& request) {
    const auto storeId = request.params.findInteger("id").value_or(0);
    TypedArray collections;
    for (const auto& collection : context_.catalogue.collections(static_cast<int>(storeId))) {
        TypedArray items;
        for (const auto& item : collection.items) {
            items.add(ItemEntries::listed(item));
        }
        TypedObject out;
        out.putInt("id", collection.id);
        out.putText("title", collection.title);
        out.putText("description", collection.description);
        out.putText("graphicResource", collection.graphic);
        out.putArray("items", std::move(items));
        collections.add(std::move(out));
    }
    TypedObject answer;
    answer.putArray("collections", std::move(collections));
    answer.putLong("date", context_.wallClockMs());
    answer.putLong("id", storeId);
    context_.zone.sendExtension(request.user, "store.findStoreItems", answer);
}

void StoreExtension::buy(const ExtensionRequest& request) {
    const auto id = idOf(request.params);
    if (!id) {
        Log::warn(logClass, "buy", request.user.name() + ": no item id; refused");
        context_.zone.sendExtension(request.user, "store.buy", refusal(Shop::kNotAvailable));
        return;
    }
    const auto bought = shop_.buy(request.user.accountId(), static_cast<int>(*id),
                                  request.params.getInt("type", 0), context_.wallClockMs());
    if (!bought.item) {
        Log::info(logClass, "buy",
                  request.user.name() + ": item " + std::to_string(*id) + " refused, " +
                      std::to_string(bought.refusal));
        context_.zone.sendExtension(request.user, "store.buy", refusal(bought.refusal));
        return;
    }
    Log::info(logClass, "buy", request.user.name() + ": item " + std::to_string(*id));
    TypedObject answer;
    answer.putObject("item", ItemEntries::embedded(*bought.item));
    context_.zone.sendExtension(request.user, "store.buy", answer);
    Profiles::refresh(context_, request.user);
    refreshBenefits(request.user);
}

void StoreExtension::inventory(const ExtensionRequest& request, const std::string& kind) {
    sendInventory(request.user, kind.empty() ? "store.inventory" : "store.inventoryByType", kind);
}

void StoreExtension::sendInventory(User& user, const std::string& command, const std::string& kind) {
    TypedArray entries;
    int order = 0;
    for (const auto& item : context_.items.owned(user.accountId())) {
        if (kind.empty() || item.kind == kind) {
            entries.add(
                ItemEntries::owned(item, order++, context_.catalogue.find(static_cast<int>(item.itemId))));
        }
    }
    TypedObject answer;
    answer.putArray("inventory", std::move(entries));
    answer.putLong("date", context_.wallClockMs());
    context_.zone.sendExtension(user, command, answer);
}

void StoreExtension::equipped(const ExtensionRequest& request) {
    TypedArray entries;
    int order = 0;
    for (const auto& item : context_.items.inUse(request.user.accountId())) {
        entries.add(
            ItemEntries::owned(item, order++, context_.catalogue.find(static_cast<int>(item.itemId))));
    }
    TypedObject answer;
    answer.putArray("eq", std::move(entries));
    answer.putLong("date", context_.wallClockMs());
    context_.zone.sendExtension(request.user, "store.equipped", answer);
}

void StoreExtension::use(const ExtensionRequest& request, bool on) {
    const auto id = idOf(request.params);
    const auto account = request.user.accountId();
    const bool changed = id && (on ? shop_.use(account, *id) : shop_.unUse(account, *id));
    if (!changed) {
        Log::info(logClass, on ? "use" : "unUse", request.user.name() + ": nothing changed");
    } else {
        refreshBenefits(request.user);
    }
    // The client has no answer to these; its inventory redraws from a new list.
    sendInventory(request.user, "store.inventory", "");
}

void StoreExtension::refreshBenefits(User& user) {
    TypedArray ben;
    for (const auto& item : context_.items.inUse(user.accountId())) {
        if (item.kind != "skill") {
            const auto benefits = ItemEntries::benefits(item);
            for (const auto& benefit : benefits.items()) {
                ben.add(benefit);
            }
        }
    }
    TypedObject change;
    change.putArray("ben", std::move(ben));
    context_.zone.setUserVariables(user, change);
}

} // namespace server
