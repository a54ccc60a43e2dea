/*
 * Compares the translation files with the English one and checks the connection settings, all read
 * straight from the data folder. The fixture parses the five language files again before each of
 * its tests, so the tests share no parsed state and may run in any order. Keys are compared in
 * both directions, and the texts behind them for placeholders. Looking up a missing element gives
 * an empty pugixml handle or an empty string instead of an error, so absent entries show up as
 * failed comparisons.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>

namespace {

const std::filesystem::path dataDir = std::filesystem::path(ZIBOS_DATA_ROOT) / "data";

// The English file is the reference the others are compared with.
constexpr std::array languageCodes{"en_US", "ca", "es_ES", "es_LA", "ru_RU"};

// Texts the app completes at run time; a translation that drops one would
// show the raw placeholder or lose the value.
constexpr std::array placeholders{"XX", "YY", "ZZ", "000", "%%%"};

// Raw bytes are needed because pugixml drops the byte order mark while parsing.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int countOf(const std::string& text, const std::string& what) {
    int count = 0;
    // The search resumes after the whole match, so matches don't overlap: "000" is found once in
    // "10000" and twice in "000000". An empty what would never move on.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

class LanguageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* code : languageCodes) {
            const auto path = dataDir / (std::string(code) + ".xml");
            // operator[] creates the document in place, and the map never moves it, so node
            // handles stay valid for the whole test.
            const pugi::xml_parse_result result = documents[code].load_file(path.c_str());
            ASSERT_TRUE(result) << path << ": " << result.description() << " at byte " << result.offset;
        }
    }

    pugi::xml_node items(const std::string& code) { return documents[code].child("items"); }

    std::map<std::string, pugi::xml_document> documents;
};

TEST_F(LanguageFilesTest, EachFileIsUtf8WithMarkAndDeclarationAndItemsRoot) {
    for (const char* code : languageCodes) {
        const std::string bytes = readBytes(dataDir / (std::string(code) + ".xml"));
        // rfind with position 0 can only match at the very start, so it works as a starts-with
        // test.
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << code;
        EXPECT_STREQ(documents[code].document_element().name(), "items") << code;
    }
}

TEST_F(LanguageFilesTest, EveryLanguageHoldsTheSameKeysOnce) {
    std::set<std::string> reference;
    for (const pugi::xml_node entry : items("en_US").children()) {
        EXPECT_TRUE(reference.insert(entry.name()).second) << "en_US repeats " << entry.name();
    }
    // The extra-key and missing-key checks together make the sets equal; en_US runs through them
    // too, against itself.
    for (const char* code : languageCodes) {
        std::set<std::string> keys;
        for (const pugi::xml_node entry : items(code).children()) {
            EXPECT_TRUE(keys.insert(entry.name()).second) << code << " repeats " << entry.name();
            EXPECT_TRUE(reference.contains(entry.name())) << code << " has the extra key " << entry.name();
        }
        for (const std::string& key : reference) {
            EXPECT_TRUE(keys.contains(key)) << code << " lacks " << key;
        }
    }
}

TEST_F(LanguageFilesTest, EveryTextIsANonBlankCdataSection) {
    for (const char* code : languageCodes) {
        for (const pugi::xml_node entry : items(code).children()) {
            // An element with no content has a null first child, whose type isn't node_cdata, so
            // it fails here as well.
            const pugi::xml_node text = entry.first_child();
            EXPECT_EQ(text.type(), pugi::node_cdata) << code << " " << entry.name();
            const std::string value = entry.child_value();
            EXPECT_NE(value.find_first_not_of(" \t\r\n"), std::string::npos) << code << " " << entry.name();
        }
    }
}

// Needed beside the key comparison, which would still pass if a key were gone from all the
// languages. Months run from month0 to month11, messages from msgServer0 to msgServer30.
TEST_F(LanguageFilesTest, MonthNamesAndServerMessagesArePresent) {
    for (const char* code : languageCodes) {
        for (int month = 0; month < 12; ++month) {
            const std::string key = "month" + std::to_string(month);
            EXPECT_TRUE(items(code).child(key.c_str())) << code << " lacks " << key;
        }
        for (int message = 0; message <= 30; ++message) {
            const std::string key = "msgServer" + std::to_string(message);
            EXPECT_TRUE(items(code).child(key.c_str())) << code << " lacks " << key;
        }
    }
}

TEST_F(LanguageFilesTest, TranslationsKeepThePlaceholdersOfTheEnglishText) {
    for (const pugi::xml_node reference : items("en_US").children()) {
        const std::string english = reference.child_value();
        for (const char* code : languageCodes) {
            const std::string translated = items(code).child(reference.name()).child_value();
            for (const char* placeholder : placeholders) {
                // Equal counts catch a dropped placeholder and an added one alike.
                EXPECT_EQ(countOf(translated, placeholder), countOf(english, placeholder))
                    << code << " " << reference.name() << " placeholder " << placeholder;
            }
        }
    }
}

TEST(ConnectionSettingsTest, HoldsHostPortsZoneAndDebugSwitch) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((dataDir / "srv-config.xml").c_str()));
    const pugi::xml_node settings = document.child("SrvNetConfig");
    ASSERT_TRUE(settings);
    EXPECT_STRNE(settings.child_value("ip"), "");
    EXPECT_STRNE(settings.child_value("zone"), "");
    for (const char* port : {"port", "httpPort"}) {
        // A missing port reads as -1 and fails the first check; 1 to 65535 pass.
        const int value = settings.child(port).text().as_int(-1);
        EXPECT_GT(value, 0) << port;
        EXPECT_LT(value, 65536) << port;
    }
    const std::string debug = settings.child_value("debug");
    EXPECT_TRUE(debug == "true" || debug == "false") << debug;
}

} // namespace
