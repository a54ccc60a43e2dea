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

TypedArray ItemEntries::benefits(const ItemStore::Item& item) {
    TypedArray out;
    if (item.kind == "skin") {
        auto skin = benefit("zib.skin", 1);
        skin.putText("graph", item.graphic);
        out.add(std::move(skin));
    } else if (item.kind == "color") {
        auto colour = benefit("zib.color", 3);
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

TypedObject ItemEntries::owned(const ItemStore::Item& item, int order) {
    TypedObject embedded;
    embedded.putInt("id", static_cast<std::int32_t>(item.itemId));
    embedded.putText("title", item.name);
    embedded.putText("desc", "");
    embedded.putText("storegraphic", item.graphic);
    embedded.putText("equipmentGraphic", item.graphic);
    embedded.putTextArray("types", {item.kind});
    TypedObject entry;
    entry.putBool("beingused", item.inUse);
    entry.putBool("canbeused", !item.inUse);
    entry.putInt("order", order);
    entry.putInt("id", static_cast<std::int32_t>(item.entryId));
    if (item.remUses != 0) {
        entry.putLong("remUses", item.remUses);
    }
    entry.putArray("benefits", benefits(item));
    entry.putObject("item", std::move(embedded));
    return entry;
}

} // namespace server
