/*
 * Pins down how a device language is turned into a language file code and how the text of such a
 * file becomes a table of keys. The parsing tests work on strings held in memory and cover good
 * input, refused input and a doctype with its own entity. A refused text yields no table and a
 * message in the error argument.
 */
#include "LanguageTable.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LanguageTableTest, DeviceLanguageChoosesTheFileByTheFirstMatchingRule) {
    // Order and letter case both matter: "ca-es" ends up as es_LA while "ca-ES" gives ca, and
    // "ES-ES" matches no Spanish rule and falls back to en_US, as do "fr" and the empty string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"es-ES", "es_ES"}, {"es-LA", "es_LA"}, {"en-US", "en_US"}, {"es_ES", "es_ES"},
        {"es-MX", "es_LA"}, {"es", "es_LA"},    {"ca-es", "es_LA"}, {"en-GB", "en_US"},
        {"ca", "ca"},       {"ca-ES", "ca"},    {"ca_ES", "ca"},    {"ru-RU", "en_US"},
        {"fr", "en_US"},    {"de-DE", "en_US"}, {"", "en_US"},      {"ES-ES", "en_US"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(LanguageTable::fileCodeFor(language), code) << language;
    }
}

TEST(LanguageTableTest, ReadsTheTextOfEveryKeyAndMissingKeysReadEmpty) {
    // The text starts with the UTF-8 byte order mark, which must not upset the parser, and the
    // CDATA section lets & and < stand unescaped.
    const std::string file =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<items>\n  <LOGIN><![CDATA[LOG IN & <go>]]></LOGIN>\n  <month0>January</month0>\n"
        "  <EMPTY></EMPTY>\n</items>\n";
    std::string error;
    const auto table = LanguageTable::parse(file, error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->text("LOGIN"), "LOG IN & <go>");
    EXPECT_EQ(table->text("month0"), "January");
    EXPECT_TRUE(table->has("EMPTY"));
    EXPECT_EQ(table->text("NOT_THERE"), "");
}

TEST(LanguageTableTest, RefusesWhatIsNotALanguageFile) {
    // In turn: nothing at all, unclosed tags, well-formed XML with another root element, and text
    // without markup.
    for (const std::string text : {"", "<items><a>", "<music><node url=\"a\"/></music>", "plain words"}) {
        // Declared inside the loop, so each refusal has to write its own message.
        std::string error;
        EXPECT_FALSE(LanguageTable::parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(LanguageTableTest, LeavesEntitiesOfADoctypeUnexpanded) {
    const std::string file = "<!DOCTYPE items [<!ENTITY boom \"BOOM\">]><items><A>&boom;</A></items>";
    std::string error;
    const auto table = LanguageTable::parse(file, error);
    ASSERT_TRUE(table) << error;
    // Only the absence of the expanded value is required; what is left in its place is not laid
    // down.
    EXPECT_EQ(table->text("A").find("BOOM"), std::string::npos);
}

} // namespace
} // namespace app
