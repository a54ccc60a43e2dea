/*
 * Answers the client's store commands by turning request parameters into calls on the shop, the
 * catalogue and the item store, and sending the result back to the asking user. Each command is a
 * handler that install puts in the registry. A handler checks its ids first, lets Shop decide and
 * change data, answers, and then refreshes what the change touched: the profile after coins move,
 * the "ben" user variable after worn items may have changed. The handlers keep no state between
 * requests, so lists are read afresh from the stores each time.
 */
#include "server/store/StoreExtension.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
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
    // Accepts 1 to 2147483647, so the casts to int further down lose nothing; 0, -5 and 2147483648
    // all count as no id.
    const auto id = params.findInteger("id");
    if (!id || *id <= 0 || *id > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return id;
}

// The answer of a refused buy or buyGift: it carries "idMessage" where a successful one carries
// "item", under the same command name.
TypedObject refusal(int code) {
    TypedObject out;
    out.putInt("idMessage", code);
    return out;
}

// The receivers a gift names; nothing when "rec" is no list of whole numbers.
std::optional<std::vector<std::int64_t>> receiversOf(const TypedObject& params) {
    // The type is checked before the array is read. An empty list of longs still passes and comes
    // back as a value, so what to do with no receivers is left to the shop.
    if (params.typeOf("rec") != netclient::ValueType::LongArray) {
        return std::nullopt;
    }
    return params.getLongArray("rec");
}

// The item id of a coin gift of the invitation screen.
constexpr std::int64_t kCoinGift = 9999;

} // namespace

// The context is held by value but the shop by reference, so the shop has to outlive this object.
StoreExtension::StoreExtension(LobbyContext context, Shop& shop)
    : context_(std::move(context))
    , shop_(shop) {}

// The handlers capture this, so the object has to stay alive and at the same address for as long
// as the registry can call them.
void StoreExtension::install(ExtensionRegistry& registry) {
    registry.add("store.findstoreitems", [this](const ExtensionRequest& r) { findStoreItems(r); });
    registry.add("store.buy", [this](const ExtensionRequest& r) { buy(r); });
    registry.add("store.buyGift", [this](const ExtensionRequest& r) { buyGift(r); });
    registry.add("store.sendGift", [this](const ExtensionRequest& r) { sendGift(r); });
    registry.add("store.inventory", [this](const ExtensionRequest& r) { inventory(r); });
    // With an empty "ty", inventory lists everything and answers as store.inventory instead.
    registry.add("store.inventoryByType",
                 [this](const ExtensionRequest& r) { inventory(r, r.params.getText("ty")); });
    registry.add("store.equipped", [this](const ExtensionRequest& r) { equipped(r); });
    registry.add("store.use", [this](const ExtensionRequest& r) { use(r, true); });
    registry.add("store.unUse", [this](const ExtensionRequest& r) { use(r, false); });
}

void StoreExtension::findStoreItems(const ExtensionRequest& request) {
    // Without an id the request is for store 0, and the answer's "id" then says 0 too.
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

// Sends exactly one store.buy answer on each path: a refusal code or the item bought. The
// follow-up refreshes run only after a success.
void StoreExtension::buy(const ExtensionRequest& request) {
    const auto id = idOf(request.params);
    if (!id) {
        Log::warn(logClass, "buy", request.user.name() + ": no item id; refused");
        context_.zone.sendExtension(request.user, "store.buy", refusal(Shop::kNotAvailable));
        return;
    }
    // A missing "type" counts as 0, which is payment in coins.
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
    // These come after the shop's transaction because they have to show its outcome. The item may
    // be in use from the moment it is bought, so "ben" is rebuilt as well as the profile.
    Profiles::refresh(context_, request.user);
    refreshBenefits(request.user);
}

void StoreExtension::buyGift(const ExtensionRequest& request) {
    const auto id = idOf(request.params);
    const auto receivers = receiversOf(request.params);
    // Either part missing gives the same refusal, before the shop is asked. A list that is present
    // but names nobody suitable goes on to the shop, which picks the code.
    if (!id || !receivers) {
        Log::warn(logClass, "buyGift", request.user.name() + ": no item id or receivers; refused");
        context_.zone.sendExtension(request.user, "store.buyGift", refusal(Shop::kNotAvailable));
        return;
    }
    const auto gifted = shop_.buyGift(request.user.accountId(), static_cast<int>(*id),
                                      request.params.getInt("type", 0), *receivers, context_.wallClockMs());
    if (!gifted.item) {
        Log::info(logClass, "buyGift", request.user.name() + ": refused, " + std::to_string(gifted.refusal));
        context_.zone.sendExtension(request.user, "store.buyGift", refusal(gifted.refusal));
        return;
    }
    TypedArray items;
    // One entry for each account that got the gift, which can be fewer than were named. If three
    // friends are named and one already owns the look, two entries go out, each with the same item
    // and its own "owner".
    for (const auto receiver : gifted.receivers) {
        TypedObject gift;
        gift.putObject("item", ItemEntries::embedded(*gifted.item));
        gift.putLong("owner", receiver);
        items.add(std::move(gift));
    }
    Log::info(logClass, "buyGift",
              request.user.name() + ": " + std::to_string(gifted.receivers.size()) + " sent");
    TypedObject answer;
    answer.putArray("item", std::move(items));
    context_.zone.sendExtension(request.user, "store.buyGift", answer);
    // Only the buyer's profile is refreshed, and "ben" is left alone, since a gift changes nothing
    // the buyer wears.
    Profiles::refresh(context_, request.user);
}

// Unlike buyGift, this gives no refusal code. Receivers of the wrong type, another item id,
// another payment type and a shop that paid nobody all leave the list empty and end in one empty
// answer.
void StoreExtension::sendGift(const ExtensionRequest& request) {
    const auto receivers = receiversOf(request.params);
    std::vector<std::int64_t> sent;
    // An absent id compares unequal to kCoinGift, so it needs no check of its own.
    if (receivers && request.params.findInteger("id") == kCoinGift && request.params.getInt("type", 0) == 0) {
        sent = shop_.sendCoins(request.user.accountId(), *receivers);
    }
    if (sent.empty()) {
        Log::info(logClass, "sendGift", request.user.name() + ": nothing sent");
        context_.zone.sendExtension(request.user, "store.sendGift", TypedObject());
        return;
    }
    TypedArray gifts;
    // These receivers are social-network ids, not account ids. An account's login is that id
    // written in decimal, so receiver 12345 is looked up as login "12345" to reach its account id
    // and then the online user. The gift is listed before the lookup, so a receiver who is offline
    // is still reported.
    for (const auto receiver : sent) {
        TypedObject gift;
        gift.putInt("i", static_cast<std::int32_t>(Shop::kSentGiftCoins));
        gift.putText("t", "COINS");
        gift.putLong("u", receiver);
        gifts.add(std::move(gift));
        if (const auto account = context_.accounts.findByLogin(std::to_string(receiver))) {
            if (auto* online = context_.zone.findUserByAccount(account->id)) {
                Profiles::refresh(context_, *online);
            }
        }
    }
    TypedObject answer;
    answer.putArray("gifts", std::move(gifts));
    context_.zone.sendExtension(request.user, "store.sendGift", answer);
    // The sender paid for the coins, so the sender's own profile changes too.
    Profiles::refresh(context_, request.user);
}

void StoreExtension::inventory(const ExtensionRequest& request, const std::string& kind) {
    sendInventory(request.user, kind.empty() ? "store.inventory" : "store.inventoryByType", kind);
}

// Shared by the inventory commands and by use, which is why the command name is a parameter. An
// empty kind lets every owned item through.
void StoreExtension::sendInventory(User& user, const std::string& command, const std::string& kind) {
    TypedArray entries;
    int order = 0;
    for (const auto& item : context_.items.owned(user.accountId())) {
        if (kind.empty() || item.kind == kind) {
            // The order number advances only for entries that are sent: if just the second and
            // fifth owned items match the kind, they get 0 and 1.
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
    // Skills are included here, while refreshBenefits leaves them out.
    for (const auto& item : context_.items.inUse(request.user.accountId())) {
        entries.add(
            ItemEntries::owned(item, order++, context_.catalogue.find(static_cast<int>(item.itemId))));
    }
    TypedObject answer;
    answer.putArray("eq", std::move(entries));
    answer.putLong("date", context_.wallClockMs());
    context_.zone.sendExtension(request.user, "store.equipped", answer);
}

// Serves both store.use and store.unUse. The inventory is sent whether or not anything changed, so
// a refused request also redraws the client from the stored state.
void StoreExtension::use(const ExtensionRequest& request, bool on) {
    const auto id = idOf(request.params);
    const auto account = request.user.accountId();
    // The id is tested first, so it is never dereferenced when absent and the shop is not called.
    const bool changed = id && (on ? shop_.use(account, *id) : shop_.unUse(account, *id));
    if (!changed) {
        Log::info(logClass, on ? "use" : "unUse", request.user.name() + ": nothing changed");
    } else {
        refreshBenefits(request.user);
    }
    // The client has no answer to these; its inventory redraws from a new list.
    sendInventory(request.user, "store.inventory", "");
}

// Rebuilds the whole list from the items in use rather than adding or removing single benefits.
// Call it after the stored change. With only skills in use, or nothing, it sets an empty list.
void StoreExtension::refreshBenefits(User& user) {
    TypedArray ben;
    for (const auto& item : context_.items.inUse(user.accountId())) {
        if (item.kind != "skill") {
            // Held in a local so that the object behind items() lives for the whole inner loop.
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
