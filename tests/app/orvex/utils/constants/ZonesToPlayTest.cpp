/*
 * Pins down the zone list of the game and the arithmetic that turns a zone and its stage into one
 * running number. Building the list also makes it the current one, and lookups by id or level read
 * from that. The bank and the shop are made separately and stay out of every lookup. Records are
 * shared pointers, so several tests compare identity to tell an old list from a new one.
 */
#include "orvex/utils/constants/ZonesToPlay.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Position, id and level move together: the zone at index 5 has id 5 and needs level 6. Code that
// indexes the list by id depends on this.
TEST(ZonesToPlay, buildsTheEighteenPlayableZonesInIdOrder) {
    const auto zones = ZonesToPlay::getZones();
    ASSERT_EQ(zones->size(), 18u);
    for (std::size_t index = 0; index < zones->size(); ++index) {
        const Zone& zone = *(*zones)[index];
        EXPECT_EQ(zone.id, static_cast<int>(index));
        EXPECT_EQ(zone.levelRequired, zone.id + 1);
        EXPECT_TRUE(zone.available);
        EXPECT_FALSE(zone.bank || zone.shop);
        EXPECT_FALSE(zone.subType.has_value());
        // Both further graphics are derived from the skin path by a suffix, so renaming a skin
        // means renaming three files.
        EXPECT_EQ(zone.uf, zone.skin + "Front");
        EXPECT_EQ(zone.h, zone.skin + "Helper");
    }
}

// Samples the first and last zones and some between them. Names and paths are compared exactly,
// including uneven capitals such as "aztec TEMPLE" and the skin "three" beside the icon
// "TreeIcon".
TEST(ZonesToPlay, recordsCarryTheirStakesTargetsSkinsAndColours) {
    struct Case {
        int id;
        std::string name;
        std::array<int, 4> coins;
        std::array<int, 4> zibs;
        std::string skin;
        std::uint32_t ca;
        std::uint32_t cb;
        std::string icon;
    };
    const std::vector<Case> cases = {
        {0,
         "Beach",
         {10, 15, 20, 25},
         {4, 6, 8, 10},
         "assets/skins/rioBeach",
         0xFDD5AA,
         0xCC6600,
         "BeachIcon"},
        {1, "City", {40, 45, 50, 60}, {11, 12, 13, 14}, "assets/skins/city", 0xC66230, 0x777777, "CityIcon"},
        {6,
         "Doom Caves",
         {250, 260, 270, 280},
         {35, 35, 36, 36},
         "assets/skins/doom",
         0x000000,
         0xFF9500,
         "DoomIcon"},
        {9,
         "aztec TEMPLE",
         {400, 410, 420, 430},
         {43, 43, 44, 44},
         "assets/skins/aztec",
         0xF3E39D,
         0x323224,
         "AztecIcon"},
        {14,
         "TREE OF LIFE",
         {650, 660, 670, 680},
         {58, 59, 60, 61},
         "assets/skins/three",
         0x00CC00,
         0xFFCC00,
         "TreeIcon"},
        {17,
         "Ship to heaven",
         {800, 850, 900, 1000},
         {70, 80, 90, 100},
         "assets/skins/ship",
         0xF46F22,
         0xFFCC00,
         "ShipIcon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto zone = ZonesToPlay::getZoneObjectById(c.id);
        // Stops the test at a missing zone, since the lines below dereference it.
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->name, c.name);
        EXPECT_EQ(zone->matchCoins, c.coins);
        EXPECT_EQ(zone->zibsToWin, c.zibs);
        EXPECT_EQ(zone->skin, c.skin);
        EXPECT_EQ(zone->ca, c.ca);
        EXPECT_EQ(zone->cb, c.cb);
        EXPECT_EQ(zone->i, c.icon);
    }
    EXPECT_EQ(ZonesToPlay::getZoneObjectById(0)->uf, "assets/skins/rioBeachFront");
    EXPECT_EQ(ZonesToPlay::getZoneObjectById(0)->h, "assets/skins/rioBeachHelper");
}

// One key is tried as an id and as a level. Level n finds the zone with id n - 1, so key 3 gives
// Mountain by id and Transylvania by level. Key 18 is the bank's id but finds nothing by id, while
// level 18 is still the last zone.
TEST(ZonesToPlay, lookupsFindOnlyPlayableZones) {
    struct Case {
        int key;
        std::string byId;    // empty: none
        std::string byLevel; // empty: none
    };
    const std::vector<Case> cases = {
        {-1, "", ""},
        {0, "Beach", ""},
        {1, "City", "Beach"},
        {3, "Mountain", "Transylvania"},
        {17, "Ship to heaven", "big apple"},
        {18, "", "Ship to heaven"},
        {19, "", ""},
        {20, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto byId = ZonesToPlay::getZoneObjectById(c.key);
        const auto byLevel = ZonesToPlay::getZoneObjectByLevel(c.key);
        // A null result is read as the empty name, which is how the table writes "none".
        EXPECT_EQ(byId ? byId->name : "", c.byId);
        EXPECT_EQ(byLevel ? byLevel->name : "", c.byLevel);
    }
}

TEST(ZonesToPlay, bankAndShopAreBuiltButInNoList) {
    const auto bank = ZonesToPlay::makeBankZone();
    const auto shop = ZonesToPlay::makeShopZone();
    EXPECT_EQ(bank->id, 18);
    EXPECT_EQ(bank->name, "The Bank");
    EXPECT_EQ(bank->i, "BankIcon");
    EXPECT_TRUE(bank->bank && !bank->shop && bank->available);
    EXPECT_EQ(shop->id, 19);
    EXPECT_EQ(shop->name, "ZIBO'S SHOP");
    EXPECT_EQ(shop->i, "ShopIcon");
    EXPECT_TRUE(shop->shop && !shop->bank && shop->available);
    // Level 0 is what the bank carries, and a lookup by level 0 still finds no zone because the
    // bank isn't in the list.
    EXPECT_TRUE(bank->skin.empty() && bank->levelRequired == 0);

    for (const auto& zone : *ZonesToPlay::getZones()) {
        EXPECT_FALSE(zone->bank || zone->shop || zone->id >= 18) << zone->name;
    }
}

// Each getZones call replaces the current list, while a caller holding the earlier one keeps it
// and its records. A record fetched before a rebuild is therefore no longer the one a lookup
// returns.
TEST(ZonesToPlay, aLookupUsesTheLatestListAndEachBuildMakesNewRecords) {
    const auto first = ZonesToPlay::getZones();
    EXPECT_EQ(ZonesToPlay::getZoneObjectById(3), (*first)[3]);
    EXPECT_EQ(ZonesToPlay::zones(), first);

    const auto second = ZonesToPlay::getZones();
    EXPECT_NE(first, second);
    EXPECT_EQ(ZonesToPlay::zones(), second);
    EXPECT_EQ(ZonesToPlay::getZoneObjectById(3), (*second)[3]);

    // The island map writes the chosen stage into the record it holds.
    (*first)[3]->subType = 2;
    (*first)[3]->matchCoins[0] = 1;
    // Writing to a record of the old list must not show in the new one, so the records themselves
    // are made anew and not just the list around them.
    EXPECT_FALSE((*second)[3]->subType.has_value());
    EXPECT_EQ((*second)[3]->matchCoins[0], 100);
    EXPECT_EQ((*first)[3]->name, "Mountain");
}

// With four stages to a zone the index is zone * 4 + subZone: zone 3, stage 2 gives 14 and
// scenario number 15. Going back, 14 / 4 is zone 3 and the remainder 2 is the stage.
TEST(ZonesToPlay, stagesAreNumberedFromOneAcrossZones) {
    struct Case {
        int zone;
        int subZone;
        int index;
    };
    const std::vector<Case> cases = {{0, 0, 0}, {0, 3, 3}, {1, 0, 4}, {3, 2, 14}, {17, 3, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ZonesToPlay::stageIndex(c.zone, c.subZone), c.index);
        EXPECT_EQ(ZonesToPlay::scenarioNumber(c.zone, c.subZone), c.index + 1);
        EXPECT_EQ(ZonesToPlay::zoneOfStage(c.index), c.zone);
        EXPECT_EQ(ZonesToPlay::subZoneOfStage(c.index), c.subZone);
    }
    // The last stage index follows from the list's length.
    EXPECT_EQ(static_cast<int>(ZonesToPlay::getZones()->size()) * Zone::subZoneCount - 1, 71);
}

// Below 0 the first stage is read and above 3 the last, so -1 gives 10 coins and 4 gives 25. Each
// of the two readers writes its own log line, which makes two for a bad stage.
TEST(Zone, aStageOutsideTheFourIsLoggedAndReadAsTheNearest) {
    std::vector<std::string> lines;
    runtime::Log::setSink([&lines](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto beach = ZonesToPlay::getZoneObjectById(0);
    struct Case {
        int subZone;
        int coins;
        int zibs;
        bool logged;
    };
    const std::vector<Case> cases = {
        {0, 10, 4, false}, {3, 25, 10, false}, {-1, 10, 4, true}, {4, 25, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subZone);
        // Starts each case with an empty log, so the count belongs to that case alone.
        lines.clear();
        EXPECT_EQ(beach->coinsOf(c.subZone), c.coins);
        EXPECT_EQ(beach->zibsToWinOf(c.subZone), c.zibs);
        EXPECT_EQ(lines.size(), c.logged ? 2u : 0u);
        if (c.logged) {
            EXPECT_NE(lines[0].find("Zone >> coinsOf >> "), std::string::npos) << lines[0];
        }
    }
    // The sink refers to the local lines, so it has to be removed before they go out of scope.
    runtime::Log::setSink({});
}

} // namespace
} // namespace orvex
