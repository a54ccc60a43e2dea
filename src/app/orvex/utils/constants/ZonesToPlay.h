#pragma once

#include "orvex/utils/constants/Zone.h"

#include <memory>
#include <vector>

namespace orvex {

// The fixed table of the game's 18 playable zones (ids 0 to 17, each the
// record's index). Every part that needs a zone's stake, target, colour,
// board skin or icon takes it from here.
//
// A stage is a zone z and a sub-zone s; its index is z * 4 + s (0 to 71) and
// the number the player sees is that index + 1.
class ZonesToPlay {
public:
    using ZoneList = std::vector<std::shared_ptr<Zone>>;

    // Builds every record afresh, makes the new list the table's list (an
    // earlier list and its records stay as they were) and returns it.
    static std::shared_ptr<ZoneList> getZones();
    // The list the latest getZones built; null before the first build.
    static const std::shared_ptr<ZoneList>& zones();

    // Null when no playable zone has that id (the bank's 18 and the shop's 19 included).
    static std::shared_ptr<Zone> getZoneObjectById(int id);
    // Null when no playable zone requires that level (levels 1 to 18 exist).
    static std::shared_ptr<Zone> getZoneObjectByLevel(int level);

    // The bank and shop records: made like the zones but never part of the
    // list, so no lookup and no map marker yields them.
    static std::shared_ptr<Zone> makeBankZone();
    static std::shared_ptr<Zone> makeShopZone();

    static int stageIndex(int zoneId, int subZone) { return zoneId * Zone::subZoneCount + subZone; }
    static int scenarioNumber(int zoneId, int subZone) { return stageIndex(zoneId, subZone) + 1; }
    static int zoneOfStage(int stageIndex) { return stageIndex / Zone::subZoneCount; }
    static int subZoneOfStage(int stageIndex) { return stageIndex % Zone::subZoneCount; }

private:
    static void buildIfMissing();
};

} // namespace orvex
