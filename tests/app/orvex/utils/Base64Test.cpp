#include "orvex/utils/Base64.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvex {
namespace {

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct Vector {
    std::string plain;
    std::string encoded;
};

// RFC 4648, section 10.
const Vector rfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, encodesTheRfcVectors) {
    for (const auto& v : rfcVectors) {
        EXPECT_EQ(Base64::encode(v.plain), v.encoded) << v.plain;
    }
}

TEST(Base64, decodesTheRfcVectors) {
    for (const auto& v : rfcVectors) {
        EXPECT_EQ(asText(Base64::decode(v.encoded)), v.plain) << v.encoded;
    }
}

TEST(Base64, everyByteValueSurvivesARoundTrip) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<std::uint8_t>(i));
    }
    const std::string text = Base64::encode(all);
    EXPECT_EQ(text.size(), 4 * ((all.size() + 2) / 3));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64::decode(text), all);
}

TEST(Base64, lenientDecodingOfIrregularTexts) {
    const Vector cases[] = {
        {"A", "QQ"},                // missing pad accepted
        {"A", "QQ=="},              //
        {"AB", "QUI"},              // two of three bytes without pad
        {"", "Q"},                  // a lone last character gives nothing
        {"foobar", "Zm9v\nYmFy"},   // line break between groups
        {"foobar", " Zm9v  YmFy "}, // blanks
        {"A", "QQ==QUJD"},          // what follows the pad is ignored
        {"A", "=Q=Q=="},            // a pad in the first two places is skipped
        {"foo", "Zm*9v"},           // a foreign character is skipped
        {"", "!!!"},                // nothing readable at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(asText(Base64::decode(c.encoded)), c.plain) << c.encoded;
    }
}

TEST(Base64, foreignCharactersAreLoggedButBlanksAreNot) {
    std::vector<std::string> lines;
    runtime::Log::setSink([&](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Base64::decode("Zm9v\r\n YmFy");
    EXPECT_TRUE(lines.empty());
    Base64::decode("Zm9v\x7f#YmFy");
    runtime::Log::setSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Base64 >> decode >> 2 characters outside the alphabet skipped");
}

} // namespace
} // namespace orvex
