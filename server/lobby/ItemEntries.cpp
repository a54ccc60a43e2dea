/*
 * Builds the objects that describe shop and inventory items to the client. An item is written in
 * one of two spellings: listed for an entry that stands by itself, embedded for one nested inside
 * an owned entry. Both start from the same common keys and then differ in the capitals of the
 * remaining ones, so a key added to one usually needs its twin in the other. owned wraps the
 * embedded form with the state of the player's copy and its benefits.
 */
#include "server/lobby/ItemEntries.h"

#include "netclient/TypedValue.h"

namespace server {

using netclient::TypedArray;
using netclient::TypedObject;

namespace {

TypedObject benefit(const char* desc, int type) {
    TypedObject out;
    out.putText("desc", desc);
    out.putInt("type", type);
    return out;
}

} // namespace

// The kind alone decides the result. A skill gives two benefits, its graphic and then its energy
// cost; the other known kinds give one, and an unknown kind gives an empty array.
TypedArray ItemEntries::benefits(const ItemStore::Item& item) {
    TypedArray out;
    if (item.kind == "skin") {
        auto skin = benefit("zib.skin", 1);
        skin.putText("graph", item.graphic);
        out.add(std::move(skin));
    } else if (item.kind == "color") {
        auto colour = benefit("zib.color", 3);
        // A colour is carried by the item's name, not by its graphic.
        colour.putText("strval", item.name);
        out.add(std::move(colour));
    } else if (item.kind == "energy") {
        auto bar = benefit("zib.bar", 2);
        bar.putInt("intval", item.value);
        out.add(std::move(bar));
    } else if (item.kind == "skill") {
        auto skill = benefit("zib.skill", 1);
        skill.putText("graph", item.graphic);
        out.add(std::move(skill));
        auto cost = benefit("zib.energy", 2);
        cost.putInt("intval", item.value);
        out.add(std::move(cost));
    }
    return out;
}

namespace {

// The keys both spellings share.
TypedObject common(const Catalogue::Item& item) {
    // Prices are narrowed to 32 bits here, so catalogue prices must fit an int.
    TypedObject out;
    out.putInt("id", item.id);
    out.putText("title", item.title);
    out.putText("desc", item.desc);
    out.putText("storegraphic", item.storeGraphic);
    out.putInt("costcoins", static_cast<std::int32_t>(item.costCoins));
    out.putInt("costcredits", static_cast<std::int32_t>(item.costCredits));
    out.putInt("discountcoins", static_cast<std::int32_t>(item.discountCoins));
    out.putInt("discountcredits", 0);
    out.putInt("scope", 0);
    out.putBool("requirementsOnCredits", false);
    out.putInt("stock", 0);
    out.putInt("maxgames", item.maxGames);
    out.putLong("duration", 0);
    out.putLong("expiration", 0);
    out.putTextArray("types", {item.kind});
    return out;
}

} // namespace

TypedObject ItemEntries::listed(const Catalogue::Item& item) {
    auto out = common(item);
    out.putText("equipmentgraphic", item.equipmentGraphic);
    // Only skills have a special graphic, the same as their equipment graphic; the key is still
    // written for other kinds, as an empty text.
    out.putText("specialgraphic", item.kind == "skill" ? item.equipmentGraphic : "");
    out.putText("sharegraphic", "");
    out.putInt("requiredLevel", item.requiredLevel);
    out.putInt("requiredFriends", 0);
    out.putLong("initDate", item.initDate);
    out.putLong("finishDate", item.finishDate);
    return out;
}

TypedObject ItemEntries::embedded(const Catalogue::Item& item) {
    auto out = common(item);
    // The capitals differ from listed in both directions: equipmentGraphic gains one here, while
    // requiredlevel and initdate lose theirs.
    out.putText("equipmentGraphic", item.equipmentGraphic);
    out.putText("specialGraphic", item.kind == "skill" ? item.equipmentGraphic : "");
    out.putText("shareGraphic", "");
    out.putInt("requiredlevel", item.requiredLevel);
    out.putInt("requiredfriends", 0);
    out.putLong("initdate", item.initDate);
    out.putLong("finishdate", item.finishDate);
    return out;
}

TypedObject ItemEntries::owned(const ItemStore::Item& item, int order,
                               const std::optional<Catalogue::Item>& catalogued) {
    TypedObject embeddedItem;
    // An item no longer found in the catalogue is still shown, with a short form made from what
    // the player's own row holds; prices and dates are then absent.
    if (catalogued) {
        embeddedItem = embedded(*catalogued);
    } else {
        embeddedItem.putInt("id", static_cast<std::int32_t>(item.itemId));
        embeddedItem.putText("title", item.name);
        embeddedItem.putText("desc", "");
        embeddedItem.putText("storegraphic", item.graphic);
        embeddedItem.putText("equipmentGraphic", item.graphic);
        embeddedItem.putTextArray("types", {item.kind});
    }
    TypedObject entry;
    entry.putBool("beingused", item.inUse);
    // Always the opposite of "beingused": an item in use cannot be put to use again.
    entry.putBool("canbeused", !item.inUse);
    entry.putInt("order", order);
    // This id names the player's copy, whereas the "id" inside "item" names the catalogue item.
    entry.putInt("id", static_cast<std::int32_t>(item.entryId));
    // With 3 uses left the key is written as 3; at 0 it is left out altogether.
    if (item.remUses != 0) {
        entry.putLong("remUses", item.remUses);
    }
    // Taken from the owned row even when a catalogue item was given, so a later catalogue change
    // does not alter them.
    entry.putArray("benefits", benefits(item));
    entry.putObject("item", std::move(embeddedItem));
    return entry;
}

} // namespace server
