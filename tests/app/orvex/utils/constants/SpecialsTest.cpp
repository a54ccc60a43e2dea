/*
 * Checks the table of specials from both sides, by id and by graphic name, and the address rules
 * built on its folder. A row's url is the folder plus the name, so the same names serve for both
 * lookups.
 */
#include "orvex/utils/constants/Specials.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(Specials, EveryRowIsFoundByItsGraphicsBaseName) {
    // The position in this list is the expected id, so it must keep the table's order and hold a
    // name for every id below count.
    const char* const names[] = {"Anvil",  "fart", "killOneZib", "wololo",    "wololoAll", "teleport",
                                 "switch", "wind", "zeroG",      "invisible", "inkshot"};
    for (int id = 0; id < Specials::count; ++id) {
        const auto row = Specials::byId(id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->id, id);
        EXPECT_EQ(row->url, std::string(Specials::FOLDER) + names[id]);
        EXPECT_EQ(Specials::getSpecialByName(names[id]), id) << names[id];
    }
    EXPECT_FALSE(Specials::byId(-1));
    EXPECT_FALSE(Specials::byId(11));
}

// Id 0 is the Anvil, so a miss has to be an empty result and can't be reported as 0.
TEST(Specials, AnUnknownNameIsNoSpecialRatherThanTheAnvil) {
    for (const char* name : {"", "anvils", "soon", "inkshotGroup", "zero G"}) {
        EXPECT_FALSE(Specials::getSpecialByName(name)) << name;
    }
}

TEST(Specials, TheIconSitsBesideTheGraphic) {
    EXPECT_EQ(Specials::iconUrl("assets/collections/items/wind"), "assets/collections/items/windStore");
    // Extension and query are cut off before "Store" is appended.
    EXPECT_EQ(Specials::iconUrl("assets/collections/items/wind.json?v=2"),
              "assets/collections/items/windStore");
}

// Starting with the folder isn't enough: a path that climbs out with "..", plain or
// percent-encoded, is refused too.
TEST(Specials, OnlyAddressesInsideTheItemsFolderAreArt) {
    EXPECT_TRUE(Specials::isItemAddress("assets/collections/items/fart"));
    for (const char* url :
         {"assets/collections/items/../../x", "/etc/passwd", "http://h/assets/collections/items/fart",
          "assets/skins/rioBeach", "assets/collections/items/%2e%2e/x", ""}) {
        EXPECT_FALSE(Specials::isItemAddress(url)) << url;
    }
}

} // namespace
} // namespace orvex
