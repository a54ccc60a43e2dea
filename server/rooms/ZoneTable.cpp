/*
 * Answers lookups by zone and stage from two constant tables that share the zone number as index,
 * and falls back to the first entry when a number is out of range.
 */
#include "server/rooms/ZoneTable.h"

#include <array>

namespace server {

namespace {

const std::array<std::string, ZoneTable::kZones> kNames{
    "Beach",        "City",     "Transylvania", "Mountain",     "Stadium",       "Space Shuttle",
    "Doom Caves",   "Albufera", "Castle",       "aztec TEMPLE", "Osiris Temple", "COLISIUM",
    "SIDNEY OPERA", "Japan",    "TREE OF LIFE", "Lighthouse",   "big apple",     "Ship to heaven"};

// One row per zone in the order of kNames, one column per stage: zone 6, stage 2 gives 36.
constexpr std::array<std::array<int, ZoneTable::kStages>, ZoneTable::kZones> kPieces{{
    {4, 6, 8, 10},
    {11, 12, 13, 14},
    {16, 17, 18, 20},
    {21, 22, 23, 24},
    {27, 28, 29, 30},
    {31, 32, 33, 34},
    {35, 35, 36, 36},
    {37, 38, 39, 40},
    {41, 41, 42, 42},
    {43, 43, 44, 44},
    {45, 45, 46, 46},
    {47, 47, 48, 49},
    {50, 51, 52, 53},
    {54, 55, 56, 57},
    {58, 59, 60, 61},
    {62, 63, 64, 65},
    {66, 67, 68, 69},
    {70, 80, 90, 100},
}};

} // namespace

const std::string& ZoneTable::name(int zone) {
    return kNames.at(static_cast<std::size_t>(valid(zone, 0) ? zone : 0));
}

int ZoneTable::piecesToWin(int zone, int stage) {
    // One bad index discards both, so zone 3 with stage 4 gives 4, not 24.
    if (!valid(zone, stage)) {
        return kPieces[0][0];
    }
    return kPieces[static_cast<std::size_t>(zone)][static_cast<std::size_t>(stage)];
}

} // namespace server
