/*
 * Checks the rules that turn an address into a path below a root folder, and the test for whether
 * an address lies in a given folder. An accepted address gives a path and leaves the reason empty;
 * a refused one gives no path and a reason. No files are written, as the root here is only a name.
 */
#include "runtime/art/AssetPath.h"

#include <gtest/gtest.h>
#include <string>

namespace runtime {
namespace {

const std::filesystem::path root = "/opt/zibos";

TEST(AssetPath, goodAddressesResolveUnderTheRootWithoutTheirQuery) {
    // The query is cut off before the path is judged, so the climbing part of
    // "assets/x?../../etc/passwd" does no harm to the address and is dropped. Two dots inside a
    // name, as in a..b.json, are not a step up, and "./" stays in the result as written.
    const std::pair<std::string, std::string> cases[] = {
        {"assets/zones/zone3?v=3", "/opt/zibos/assets/zones/zone3"},
        {"assets/promos/allZibs01?123", "/opt/zibos/assets/promos/allZibs01"},
        {"assets/collections/items/grey?0.53", "/opt/zibos/assets/collections/items/grey"},
        {"assets/skins/rioBeach", "/opt/zibos/assets/skins/rioBeach"},
        {"sounds/musicList.xml?17", "/opt/zibos/sounds/musicList.xml"},
        {"assets/./skins/a..b.json", "/opt/zibos/assets/./skins/a..b.json"},
        {"assets/x?../../etc/passwd", "/opt/zibos/assets/x"},
    };
    for (const auto& [address, expected] : cases) {
        std::string reason;
        const auto path = AssetPath::resolve(root, address, reason);
        ASSERT_TRUE(path) << address << ": " << reason;
        EXPECT_EQ(path->string(), expected);
        EXPECT_TRUE(reason.empty());
    }
}

TEST(AssetPath, badAddressesAreRefusedWithTheReason) {
    // A step up is refused even where it would end below the root, as in "assets/skins/..". An
    // address that is only a query counts as empty. The length of 10 is needed for the text with a
    // zero byte, which would otherwise end after its first 8 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty address"},
        {"?v=3", "empty address"},
        {"http://example.com/x.png", "scheme"},
        {"file:assets/x", "scheme"},
        {"C:/assets/x", "drive"},
        {"/etc/passwd", "absolute"},
        {"~/x", "absolute"},
        {"../x", "climbs out"},
        {"assets/../../x", "climbs out"},
        {"assets/skins/..", "climbs out"},
        {"assets\\skins\\x", "backslash"},
        {std::string("assets/x\0y", 10), "control character"},
        {"assets/x\ny", "control character"},
        {"assets/skins/..%2fx", "percent escape"},
    };
    for (const auto& [address, why] : cases) {
        std::string reason;
        EXPECT_FALSE(AssetPath::resolve(root, address, reason)) << address;
        EXPECT_NE(reason.find(why), std::string::npos) << address << ": " << reason;
    }
}

TEST(AssetPath, serverAddressesStayInTheFolderOfTheirKind) {
    const std::string items = "assets/collections/items/";
    // The folder itself is not inside itself, so a name has to follow the slash. "itemsx" begins
    // with the same letters but is another folder, which a plain prefix comparison without the
    // slash would miss.
    const std::pair<std::string, bool> cases[] = {
        {"assets/collections/items/grey", true},
        {"assets/collections/items/skin01?1234", true},
        {"assets/collections/items/", false},
        {"assets/collections/itemsx/grey", false},
        {"assets/skins/city", false},
        {"assets/collections/items/../../skins/city", false},
        {"/assets/collections/items/grey", false},
        {"http://host/assets/collections/items/grey", false},
    };
    for (const auto& [address, inside] : cases) {
        EXPECT_EQ(AssetPath::isWithin(address, items), inside) << address;
        // The folder may be given with or without its last slash; the answer is the same.
        EXPECT_EQ(AssetPath::isWithin(address, "assets/collections/items"), inside) << address;
    }
}

} // namespace
} // namespace runtime
