/*
 * Translates the server's store, inventory and gift answers into StoreItem, InventoryEntry and
 * StoreCollection objects for the screens, and sends the matching requests. Catalogue answers run
 * through collectionsFrom and catalogueItemToObject; inventories run through entriesFrom,
 * srvInventoryItemToObject and srvStoreItemToObject, because the two sources spell some keys
 * differently. Handlers reach the screens through cont and its root object, and a catalogue or
 * inventory that arrives before its screen exists is dropped. onBuyItem leaves the number of gift
 * receivers in lastGiftReceivers_, which onBuyGift needs to judge the answer.
 */
#include "orvex/business/SrvStoreBusiness.h"

#include "OwnSkin.h"
#include "ZiboMobileiOS.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/business/SrvBenefitsBusiness.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/InventoryView.h"
#include "orvex/views/PopUpOptions.h"
#include "orvex/views/StoreView.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SrvStoreBusiness";

using netclient::TypedObject;
using netclient::ValueType;

// A missing key, another type and an empty text are indistinguishable to the caller, which lets
// the readers below take optional fields without checking each one.
std::string textOr(const TypedObject& params, std::string_view key) {
    return params.typeOf(key) == ValueType::Text ? params.getText(key) : std::string();
}

std::int64_t numberOr0(const TypedObject& params, std::string_view key) {
    // Whole numbers are tried first so that large ones do not pass through a double. A double is
    // cut towards zero, so 12.9 becomes 12; anything else, or an absent key, gives 0.
    if (const auto whole = params.findInteger(key)) {
        return *whole;
    }
    return params.typeOf(key) == ValueType::Double ? static_cast<std::int64_t>(params.getDouble(key)) : 0;
}

int intOr0(const TypedObject& params, std::string_view key) {
    // Meant for fields that fit an int. Dates, durations and the ids of inventory entries are read
    // with numberOr0 directly to keep all 64 bits.
    return static_cast<int>(numberOr0(params, key));
}

// The item's kinds, sent as a text array or as an array of texts; an element
// that is not a text is left out. Nothing when the key is absent.
std::optional<std::vector<std::string>> typesOf(const TypedObject& item) {
    // An empty result and no result differ: an array without a single text gives an empty list,
    // while a missing or differently typed key gives nullopt. catalogueItemToObject passes that
    // difference on.
    const auto type = item.typeOf("types");
    if (type == ValueType::TextArray) {
        return item.getTextArray("types");
    }
    if (type != ValueType::Array) {
        return std::nullopt;
    }
    std::vector<std::string> types;
    for (const auto& value : item.getArray("types").items()) {
        if (const auto* text = value.as<std::string>()) {
            types.push_back(*text);
        }
    }
    return types;
}

std::optional<std::vector<int>> componentsOf(const TypedObject& item) {
    // Accepts a packed int array or a general array, from which only 32-bit integers are taken;
    // other elements are left out without a log line. nullopt again means that neither form was
    // sent.
    if (item.typeOf("components") == ValueType::IntArray) {
        const auto& ints = item.getIntArray("components");
        return std::vector<int>(ints.begin(), ints.end());
    }
    if (item.typeOf("components") != ValueType::Array) {
        return std::nullopt;
    }
    std::vector<int> out;
    for (const auto& value : item.getArray("components").items()) {
        if (const auto* whole = value.as<std::int32_t>()) {
            out.push_back(*whole);
        }
    }
    return out;
}

// The keys the catalogue and the embedded item spell apart.
struct Spelling {
    // The two constants below fill these members by position, so a new or moved member needs the
    // same change in both. The capitals do not follow one rule: the catalogue has
    // "equipmentgraphic" but "requiredLevel", the embedded item "equipmentGraphic" but
    // "requiredlevel".
    const char* equipmentGraphic;
    const char* specialGraphic;
    const char* shareGraphic;
    const char* requiredLevel;
    const char* requiredFriends;
    const char* initDate;
    const char* finishDate;
};
constexpr Spelling catalogueKeys{"equipmentgraphic", "specialgraphic", "sharegraphic", "requiredLevel",
                                 "requiredFriends",  "initDate",       "finishDate"};
constexpr Spelling embeddedKeys{"equipmentGraphic", "specialGraphic", "shareGraphic", "requiredlevel",
                                "requiredfriends",  "initdate",       "finishdate"};

// Reads what both sources share, with keys supplying the names that differ. It leaves finishDate,
// types and components to the callers, but it must run before date(), which needs initDate.
StoreItem itemFrom(const TypedObject& from, const Spelling& keys) {
    StoreItem item;
    item.id = intOr0(from, "id");
    item.title = textOr(from, "title");
    item.desc = textOr(from, "desc");
    item.storeGraphic = textOr(from, "storegraphic");
    item.equipmentGraphic = textOr(from, keys.equipmentGraphic);
    item.specialGraphic = textOr(from, keys.specialGraphic);
    item.shareGraphic = textOr(from, keys.shareGraphic);
    item.costCredits = intOr0(from, "costcredits");
    item.costCoins = intOr0(from, "costcoins");
    item.discountCredits = intOr0(from, "discountcredits");
    item.discountCoins = intOr0(from, "discountcoins");
    item.scope = intOr0(from, "scope");
    item.requirementsOnCredits = from.getBool("requirementsOnCredits");
    item.requiredLevel = intOr0(from, keys.requiredLevel);
    item.requiredFriends = intOr0(from, keys.requiredFriends);
    item.initDate = numberOr0(from, keys.initDate);
    item.stock = intOr0(from, "stock");
    item.maxGames = intOr0(from, "maxgames");
    item.duration = numberOr0(from, "duration");
    item.expiration = numberOr0(from, "expiration");
    return item;
}

void date(StoreItem& item, const TypedObject& from, const char* finishKey, std::int64_t answerDate) {
    // An item is new until difNew has passed since initDate; an initDate of 0 means no date and is
    // never new. A finishDate of 0 likewise means no end. With a finishDate of 1000 the item is
    // still current at 1000 and lapsed at 1001. All of it is measured against the server's date,
    // so the device's clock plays no part.
    item.New = item.initDate != 0 && item.initDate + SrvStoreBusiness::difNew > answerDate;
    item.serverTime = answerDate;
    item.finishDate = numberOr0(from, finishKey);
    item.lapsed = *item.finishDate != 0 && answerDate > *item.finishDate;
}

std::optional<std::int64_t> nonZero(const TypedObject& from, std::string_view key) {
    // Turns the wire's 0 into "not set", so an entry without a limit and one sent with 0 look the
    // same to the screens.
    const auto value = numberOr0(from, key);
    return value != 0 ? std::optional(value) : std::nullopt;
}

// The equipped entry as the own piece reads it.
app::EquippedItem equippedOf(const InventoryEntry& entry) {
    // The id is that of the inventory entry, not of the store item inside it. Missing types become
    // an empty list.
    app::EquippedItem out;
    out.id = entry.id;
    out.types = entry.item.types.value_or(std::vector<std::string>{});
    out.storeGraphic = entry.item.storeGraphic;
    out.desc = entry.item.desc;
    return out;
}

app::ZiboMobileiOS* root(const char* operation) {
    // Shared guard of the answer handlers: null means there is nothing to show the answer on, and
    // the caller has to return.
    if (SrvStoreBusiness::cont == nullptr || SrvStoreBusiness::cont->ROOT == nullptr) {
        runtime::Log::warn(logClass, operation, "no controller with a root object; ignored");
        return nullptr;
    }
    return SrvStoreBusiness::cont->ROOT;
}

} // namespace

StoreItem SrvStoreBusiness::catalogueItemToObject(const TypedObject& from, std::int64_t answerDate) {
    auto item = itemFrom(from, catalogueKeys);
    date(item, from, catalogueKeys.finishDate, answerDate);
    // types and components stay optional here, so a catalogue item sent without them can be told
    // from one sent with empty lists.
    item.types = typesOf(from);
    item.components = componentsOf(from);
    return item;
}

StoreItem SrvStoreBusiness::srvStoreItemToObject(const TypedObject& from, std::int64_t answerDate) {
    auto item = itemFrom(from, embeddedKeys);
    // Without an answer date there is nothing to compare with, so New, serverTime, finishDate and
    // lapsed keep their initial values. That is the case for the bought item in onBuyStatus, which
    // is converted without a date.
    if (answerDate != 0) {
        date(item, from, embeddedKeys.finishDate, answerDate);
    }
    item.types = typesOf(from).value_or(std::vector<std::string>{});
    return item;
}

InventoryEntry SrvStoreBusiness::srvInventoryItemToObject(const TypedObject& from, std::int64_t answerDate) {
    InventoryEntry entry;
    entry.beingused = from.getBool("beingused");
    entry.canbeused = from.getBool("canbeused");
    entry.order = intOr0(from, "order");
    entry.id = numberOr0(from, "id");
    // These limits belong to the owned entry and are kept apart from the duration and expiration
    // of the item inside it, which srvStoreItemToObject reads from the nested object.
    entry.duration = nonZero(from, "duration");
    entry.expiration = nonZero(from, "expiration");
    entry.remTime = nonZero(from, "remTime");
    entry.remUses = nonZero(from, "remUses");
    if (const auto area = textOr(from, "area"); !area.empty()) {
        entry.area = area;
    }
    if (from.typeOf("benefits") == ValueType::Array) {
        // Created before the loop, so an empty "benefits" array gives an empty list, while an
        // absent one leaves ben unset.
        entry.ben.emplace();
        for (const auto& value : from.getArray("benefits").items()) {
            if (const auto* benefit = value.as<TypedObject>()) {
                entry.ben->push_back(SrvBenefitsBusiness::srvBenefitToObj(*benefit));
            }
        }
    }
    if (from.typeOf("item") == ValueType::Object) {
        entry.item = srvStoreItemToObject(from.getObject("item"), answerDate);
    }
    return entry;
}

std::vector<StoreCollection> SrvStoreBusiness::collectionsFrom(const TypedObject& params) {
    // The one date of the answer applies to every item in it. The "collections" array is read
    // without a type check, so the caller must have made sure of it, as onStoreItems does.
    const auto answerDate = numberOr0(params, "date");
    std::vector<StoreCollection> out;
    for (const auto& value : params.getArray("collections").items()) {
        const auto* from = value.as<TypedObject>();
        if (from == nullptr) {
            runtime::Log::warn(logClass, "onStoreItems", "a collection that is not an object; skipped");
            continue;
        }
        StoreCollection collection;
        collection.id = intOr0(*from, "id");
        collection.title = textOr(*from, "title");
        collection.desc = textOr(*from, "description");
        collection.graphic = textOr(*from, "graphicResource");
        if (from->typeOf("items") == ValueType::Array) {
            for (const auto& itemValue : from->getArray("items").items()) {
                if (const auto* item = itemValue.as<TypedObject>()) {
                    collection.myItems.push_back(catalogueItemToObject(*item, answerDate));
                }
            }
        }
        out.push_back(std::move(collection));
    }
    return out;
}

std::optional<std::vector<InventoryEntry>> SrvStoreBusiness::entriesFrom(const TypedObject& params,
                                                                          std::string_view key,
                                                                          std::string_view operation) {
    // nullopt tells the handlers to do nothing, whereas an empty array returns an empty list that
    // is still passed on. An absent key is silent; a key of another type is logged.
    if (params.typeOf(key) != ValueType::Array) {
        if (params.has(key)) {
            runtime::Log::warn(logClass, operation, "\"" + std::string(key) + "\" is not an array; ignored");
        }
        return std::nullopt;
    }
    const auto answerDate = numberOr0(params, "date");
    std::vector<InventoryEntry> out;
    const auto& items = params.getArray(key).items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* from = items[i].as<TypedObject>();
        // An entry needs its id for onUse and onUnUse, and its item for anything to show. A bad
        // entry is skipped alone, and the log names its index, counted from 0.
        if (from == nullptr || from->typeOf("item") != ValueType::Object || !from->findInteger("id")) {
            runtime::Log::warn(logClass, operation, "entry " + std::to_string(i) + " has no id or no item; skipped");
            continue;
        }
        out.push_back(srvInventoryItemToObject(*from, answerDate));
    }
    return out;
}

void SrvStoreBusiness::onStoreItems(const TypedObject& params) {
    runtime::Log::info(logClass, "onStoreItems");
    if (params.typeOf("collections") != ValueType::Array) {
        runtime::Log::info(logClass, "onStoreItems", "no collections; nothing shown");
        return;
    }
    auto* app = root("onStoreItems");
    if (app == nullptr || !app->STORE) {
        runtime::Log::info(logClass, "onStoreItems", "no store screen was opened; dropped");
        return;
    }
    app->STORE->loadStore(collectionsFrom(params));
}

void SrvStoreBusiness::onInventory(const TypedObject& params) {
    runtime::Log::info(logClass, "onInventory");
    auto entries = entriesFrom(params, "inventory", "onInventory");
    auto* app = root("onInventory");
    if (!entries || app == nullptr) {
        return;
    }
    if (!app->INVENTORY) {
        runtime::Log::info(logClass, "onInventory", "no inventory screen was opened; dropped");
        return;
    }
    // An empty list is passed on as well, so a player who owns nothing still gets the screen
    // loaded.
    app->INVENTORY->loadInventory(std::move(*entries));
}

void SrvStoreBusiness::onInventoryByType(const TypedObject& params) {
    runtime::Log::info(logClass, "onInventoryByType");
    // No screen asks for a kind of its own; the list is read and only logged.
    if (const auto entries = entriesFrom(params, "inventory", "onInventoryByType")) {
        runtime::Log::info(logClass, "onInventoryByType", std::to_string(entries->size()) + " entries");
    }
}

void SrvStoreBusiness::onInventoryEquipped(const TypedObject& params) {
    runtime::Log::info(logClass, "onInventoryEquipped");
    const auto entries = entriesFrom(params, "eq", "onInventoryEquipped");
    auto* app = root("onInventoryEquipped");
    if (!entries || app == nullptr) {
        return;
    }
    // An empty "eq" array reaches the root object as an empty list, which is how it learns that
    // nothing is equipped; a missing one stops above.
    std::vector<app::EquippedItem> equipped;
    for (const auto& entry : *entries) {
        equipped.push_back(equippedOf(entry));
    }
    app->onInventoryEquippedRecieved(equipped);
}

void SrvStoreBusiness::onBuyStatus(const TypedObject& params) {
    runtime::Log::info(logClass, "onBuyStatus");
    auto* app = root("onBuyStatus");
    if (app == nullptr) {
        return;
    }
    // The presence of an item object is what marks a purchase as successful. Otherwise idMessage
    // holds the refusal code, read as 0 when it is missing.
    if (params.typeOf("item") != ValueType::Object) {
        showBuyRefusal(intOr0(params, "idMessage"));
        return;
    }
    const auto item = srvStoreItemToObject(params.getObject("item"));
    runtime::Log::info(logClass, "onBuyStatus", "bought item " + std::to_string(item.id));
    // A local copy of the pointer, so the lines after onBtnClose do not depend on what closing
    // does to app->STORE.
    auto store = app->STORE;
    if (!store) {
        runtime::Log::warn(logClass, "onBuyStatus", "no store screen was opened; nothing shown");
        return;
    }
    store->showSuccessBuy(item);
    // A purchase made during the initial colour selection also ends that step: SKIN_CHANGE is set
    // before onBtnClose so that closing can already see it, and registerModeProccess is cleared
    // last.
    if (store->initColorSelection) {
        store->SKIN_CHANGE = true;
        store->onBtnClose();
        app->registerModeProccess = false;
    }
}

void SrvStoreBusiness::showBuyRefusal(int code) {
    // The result is used without a null test, so callers must have had a root object from root()
    // themselves, as onBuyStatus and onBuyGift do.
    auto* app = root("onBuyStatus");
    runtime::Log::info(logClass, "onBuyStatus", "refused with code " + std::to_string(code));
    // Handled before the general lookup, since this refusal has a language entry of its own.
    if (code == 19) {
        app->showAlertWarning(app->lang("ITEM_ALREADY_INVENTORY"));
        return;
    }
    // Only a lack of money is cured by more coins; any other refusal says why.
    const auto reason = app->lang("msgServer" + std::to_string(code));
    // Codes 4 and 5 offer more coins. A code whose language entry is empty takes the same path, so
    // the player does not face a blank warning. A code of 7 looks up "msgServer7" and shows that
    // text if there is one.
    if (code == 4 || code == 5 || reason.empty()) {
        PopUpOptions options;
        options.myType = "buyCoins";
        // The callback keeps the bare app pointer, so the root object has to outlive the popup.
        options.callback = [app](runtime::Event& event) { app->checkGetCoins(&event); };
        app->showAlertWarning(app->lang("NOT_ENOUGH_COINS_MSG"), options, app->lang("GET_MORE_COINS"));
        return;
    }
    app->showAlertWarning(reason);
}

void SrvStoreBusiness::onBuyGift(const TypedObject& params) {
    runtime::Log::info(logClass, "onBuyGift");
    auto* app = root("onBuyGift");
    if (app == nullptr) {
        return;
    }
    if (params.typeOf("item") != ValueType::Array) {
        showBuyRefusal(intOr0(params, "idMessage"));
        return;
    }
    // The answer lists the gifts that went through, and the count is compared with the one
    // onBuyItem stored: 3 receivers and 3 elements report all sent, 3 receivers and 2 elements
    // report not sent. A second gift purchase before the answer overwrites the stored count.
    const bool all = params.getArray("item").size() == lastGiftReceivers_;
    app->showAlertWarning(app->lang(all ? "GIFT_ALL_SENT" : "GIFT_NOT_SENT"));
}

void SrvStoreBusiness::onSentGift(const TypedObject& params) {
    runtime::Log::info(logClass, "onSentGift");
    auto* app = root("onSentGift");
    if (app == nullptr) {
        return;
    }
    if (params.typeOf("gifts") != ValueType::Array) {
        app->showAlertWarning(app->lang("GIFTS_NOT_DONE"));
        return;
    }
    // Unlike onBuyGift this does not compare with the number of receivers; a single gift in the
    // array is enough for the success text.
    app->showAlertWarning(app->lang(params.getArray("gifts").size() > 0 ? "GIFT_ALL_SENT" : "GIFT_NOT_SENT"));
}

namespace {

TypedObject purchase(int id, int coins) {
    TypedObject params;
    params.putInt("id", id);
    // The price itself is not sent, only which currency pays: a coins value of 300 gives type 0, a
    // value of 0 gives type 1.
    params.putInt("type", coins != 0 ? 0 : 1);
    return params;
}

} // namespace

void SrvStoreBusiness::getStore(int id) {
    netclient::TypedObject params;
    params.putInt("id", id);
    SrvController::sendToZone(cont, "store.findstoreitems", &params);
}

void SrvStoreBusiness::onBuyItem(int id, int coins, int,
                                 const std::optional<std::vector<std::int64_t>>& users) {
    auto params = purchase(id, coins);
    // No user list means a purchase for the player. A list that is present, even an empty one,
    // makes it a gift and uses the other operation. The unnamed third argument is not used.
    if (!users) {
        SrvController::sendToZone(cont, "store.buy", &params);
        return;
    }
    // Stored before sending, so the count is in place whenever onBuyGift compares the answer with
    // it.
    lastGiftReceivers_ = users->size();
    params.putLongArray("rec", *users);
    SrvController::sendToZone(cont, "store.buyGift", &params);
}

void SrvStoreBusiness::onSendItem(int id, int coins, int, const std::vector<std::int64_t>& users) {
    // Leaves lastGiftReceivers_ alone, since onSentGift does not use it.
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
    // "ea" is left out altogether when no area was chosen, so the server sees a missing key and
    // not an empty text.
    if (!area.empty()) {
        params.putText("ea", area);
    }
    SrvController::sendToZone(cont, "store.use", &params);
}

void SrvStoreBusiness::onUnUse(std::int64_t id) {
    netclient::TypedObject params;
    // id is that of the inventory entry, as in onUse, hence a long where the store's own item ids
    // are sent as ints.
    params.putLong("id", id);
    SrvController::sendToZone(cont, "store.unUse", &params);
}

} // namespace orvex
