/*
 * Checks wire ids before turning them into specials and looks up a special's asset name and
 * default cost in one table.
 */
#include "server/match/Special.h"

#include <array>

namespace server::match {

namespace {

struct SpecialRow {
    std::string_view asset;
    int cost;
};

// Indexed by the enum's value, so the rows must stay in id order: id 7, Wind, reads "wind" and 50.
constexpr std::array<SpecialRow, kSpecialCount> kTable{{
    {"Anvil", 40},
    {"fart", 30},
    {"killOneZib", 20},
    {"wololo", 30},
    {"wololoAll", 80},
    {"teleport", 20},
    {"switch", 20},
    {"wind", 50},
    {"zeroG", 50},
    {"invisible", 30},
    {"inkshot", 30},
}};

} // namespace

std::optional<Special> specialFromId(int id) {
    if (id < 0 || id >= kSpecialCount) {
        return std::nullopt;
    }
    return static_cast<Special>(id);
}

std::string_view specialAssetName(Special special) {
    return kTable.at(static_cast<int>(special)).asset;
}

int defaultEnergyCost(Special special) {
    return kTable.at(static_cast<int>(special)).cost;
}

} // namespace server::match
