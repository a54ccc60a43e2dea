/*
 * Reads a stage's stake and target from the zone's arrays, passing the index through a shared
 * clamp first, so that a bad sub-zone is logged under the reader's name instead of reading outside
 * the array.
 */
#include "orvex/utils/constants/Zone.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <string>

namespace orvex {

namespace {

int checkedSubZone(const Zone& zone, int subZone, const char* operation) {
    // Sub-zone 7 becomes 3 and -2 becomes 0, while 0 to 3 pass unchanged and unlogged.
    const int clamped = std::clamp(subZone, 0, Zone::subZoneCount - 1);
    if (clamped != subZone) {
        runtime::Log::warn("Zone", operation,
                           "sub-zone " + std::to_string(subZone) + " of zone " + std::to_string(zone.id) +
                               " is outside 0.." + std::to_string(Zone::subZoneCount - 1) + "; " +
                               std::to_string(clamped) + " used");
    }
    return clamped;
}

} // namespace

int Zone::coinsOf(int subZone) const {
    return matchCoins[static_cast<std::size_t>(checkedSubZone(*this, subZone, "coinsOf"))];
}

int Zone::zibsToWinOf(int subZone) const {
    return zibsToWin[static_cast<std::size_t>(checkedSubZone(*this, subZone, "zibsToWinOf"))];
}

} // namespace orvex
