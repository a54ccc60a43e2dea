/*
 * Turns a compile-time table of rows into shared Zone records and finds them by id or level.
 * getZones builds a new list and stores it in one process-wide slot, which zones() exposes and the
 * lookups search. The lookups build the list themselves when the slot is still empty, so callers
 * need no set-up step. Bank and shop records are made on request and stay outside the slot.
 */
#include "orvex/utils/constants/ZonesToPlay.h"

#include <array>
#include <string_view>

namespace orvex {

namespace {

// The id has no column: it is the row's position, so inserting or moving a row renumbers the zones
// behind it and shifts their required levels and stage numbers.
struct ZoneRow {
    std::string_view name;
    std::array<int, Zone::subZoneCount> matchCoins;
    std::array<int, Zone::subZoneCount> zibsToWin;
    std::string_view skinName;
    std::uint32_t ca;
    std::uint32_t cb;
    std::string_view icon;
};

// In id order; the table's mixed capitals are the names shown.
constexpr std::array<ZoneRow, 18> rows = {{
    {"Beach", {10, 15, 20, 25}, {4, 6, 8, 10}, "rioBeach", 0xFDD5AA, 0xCC6600, "BeachIcon"},
    {"City", {40, 45, 50, 60}, {11, 12, 13, 14}, "city", 0xC66230, 0x777777, "CityIcon"},
    {"Transylvania", {70, 75, 80, 90}, {16, 17, 18, 20}, "transylvania", 0x9900CC, 0x333333, "TranIcon"},
    {"Mountain", {100, 110, 120, 130}, {21, 22, 23, 24}, "mountain", 0xFFFFFF, 0x003366, "MountainIcon"},
    {"Stadium", {150, 160, 170, 180}, {27, 28, 29, 30}, "stadium", 0x6ACE15, 0x344C18, "StadiumIcon"},
    {"Space Shuttle", {200, 210, 220, 230}, {31, 32, 33, 34}, "space", 0xFF9900, 0x080B08, "SpaceIcon"},
    {"Doom Caves", {250, 260, 270, 280}, {35, 35, 36, 36}, "doom", 0x000000, 0xFF9500, "DoomIcon"},
    {"Albufera", {300, 320, 340, 350}, {37, 38, 39, 40}, "albufera", 0x66FFFF, 0xFFCC00, "AlbuIcon"},
    {"Castle", {360, 370, 380, 390}, {41, 41, 42, 42}, "castle", 0xFF99FF, 0x4B4049, "CastleIcon"},
    {"aztec TEMPLE", {400, 410, 420, 430}, {43, 43, 44, 44}, "aztec", 0xF3E39D, 0x323224, "AztecIcon"},
    {"Osiris Temple", {450, 460, 470, 480}, {45, 45, 46, 46}, "osiris", 0xD3AB5C, 0xAC6C2B, "EgyptIcon"},
    {"COLISIUM", {500, 510, 520, 530}, {47, 47, 48, 49}, "rome", 0xFFFF00, 0xFFCC00, "RomeIcon"},
    {"SIDNEY OPERA", {550, 560, 570, 580}, {50, 51, 52, 53}, "sidney", 0xCCCCCC, 0xFFCC00, "SidneyIcon"},
    {"Japan", {600, 610, 620, 630}, {54, 55, 56, 57}, "japan", 0xFF0000, 0xFFCC00, "JapanIcon"},
    {"TREE OF LIFE", {650, 660, 670, 680}, {58, 59, 60, 61}, "three", 0x00CC00, 0xFFCC00, "TreeIcon"},
    {"Lighthouse", {700, 710, 720, 730}, {62, 63, 64, 65}, "faro", 0xD54473, 0xFFCC00, "LightIcon"},
    {"big apple", {750, 760, 770, 780}, {66, 67, 68, 69}, "liberty", 0x006666, 0x607559, "LibertyIcon"},
    {"Ship to heaven", {800, 850, 900, 1000}, {70, 80, 90, 100}, "ship", 0xF46F22, 0xFFCC00, "ShipIcon"},
}};

constexpr std::string_view skinsFolder = "assets/skins/";

// Derives what the row leaves out. Row 0 becomes id 0 with required level 1, skin
// "assets/skins/rioBeach", uf "assets/skins/rioBeachFront" and h "assets/skins/rioBeachHelper".
std::shared_ptr<Zone> makeZone(int id, const ZoneRow& row) {
    auto zone = std::make_shared<Zone>();
    const std::string skin = std::string(skinsFolder) + std::string(row.skinName);
    zone->id = id;
    zone->name = row.name;
    zone->levelRequired = id + 1;
    zone->matchCoins = row.matchCoins;
    zone->zibsToWin = row.zibsToWin;
    zone->skin = skin;
    zone->ca = row.ca;
    zone->cb = row.cb;
    zone->i = row.icon;
    zone->uf = skin + "Front";
    zone->h = skin + "Helper";
    return zone;
}

// Fields not set here keep Zone's defaults, so such a record has zero stakes and targets, required
// level 0 and no skin.
std::shared_ptr<Zone> makeRecord(int id, std::string_view name, std::string_view icon) {
    auto zone = std::make_shared<Zone>();
    zone->id = id;
    zone->name = name;
    zone->i = icon;
    return zone;
}

// Returns a reference so that getZones can replace the stored pointer; it holds null until then.
std::shared_ptr<ZonesToPlay::ZoneList>& table() {
    static std::shared_ptr<ZonesToPlay::ZoneList> list;
    return list;
}

// Dereferences the stored list without a null test, so callers run buildIfMissing first. The first
// match in id order wins, and no match gives null.
template <class Matches>
std::shared_ptr<Zone> firstWhere(Matches matches) {
    for (const auto& zone : *ZonesToPlay::zones()) {
        if (matches(*zone)) {
            return zone;
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ZonesToPlay::ZoneList> ZonesToPlay::getZones() {
    auto list = std::make_shared<ZoneList>();
    list->reserve(rows.size());
    for (std::size_t id = 0; id < rows.size(); ++id) {
        list->push_back(makeZone(static_cast<int>(id), rows[id]));
    }
    // Records handed out earlier stay alive through their holders but are no longer the ones
    // lookups return, so a subType written into an old record isn't seen in the new list.
    table() = list;
    return list;
}

// The reference follows the slot: after another getZones it refers to the new list. Copy the
// pointer to keep the present one.
const std::shared_ptr<ZonesToPlay::ZoneList>& ZonesToPlay::zones() {
    return table();
}

void ZonesToPlay::buildIfMissing() {
    // An existing list is kept, since rebuilding would part the lookups from records already
    // shared.
    if (!table()) {
        getZones();
    }
}

std::shared_ptr<Zone> ZonesToPlay::getZoneObjectById(int id) {
    buildIfMissing();
    return firstWhere([id](const Zone& zone) { return zone.id == id; });
}

std::shared_ptr<Zone> ZonesToPlay::getZoneObjectByLevel(int level) {
    buildIfMissing();
    return firstWhere([level](const Zone& zone) { return zone.levelRequired == level; });
}

std::shared_ptr<Zone> ZonesToPlay::makeBankZone() {
    // Id 18 is the first one after the table's last, 17; the shop takes 19.
    auto zone = makeRecord(18, "The Bank", "BankIcon");
    zone->bank = true;
    return zone;
}

std::shared_ptr<Zone> ZonesToPlay::makeShopZone() {
    auto zone = makeRecord(19, "ZIBO'S SHOP", "ShopIcon");
    zone->shop = true;
    return zone;
}

} // namespace orvex
