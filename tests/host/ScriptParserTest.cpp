/*
 * Pins down the script syntax at three levels: parseLine() for a single line, parse() for a whole
 * text and load() for a file. A bad line gives no action and a reason; in a whole script it costs
 * only itself and one log line, while the good lines come back sorted by time.
 */
#include "host/ScriptParser.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace host {
namespace {

using Kind = ScriptAction::Kind;

// The expected action lists time in milliseconds, kind, target, text and line number, in that
// order.
struct GoodLine {
    std::string line;
    ScriptAction expected;
};

TEST(ScriptParserTest, ReadsEveryActionOfAGoodLine) {
    // Seconds become milliseconds, so 0.25 gives 250. One space ends the target of a type line and
    // the rest is text: two spaces leave " two spaces" with its leading blank. Elsewhere extra
    // blanks and a trailing carriage return are dropped.
    const std::vector<GoodLine> cases = {
        {"at 1 tap **/btnLogin", {1000, Kind::Tap, "**/btnLogin", "", 1}},
        {"at 0.25 press root/btnFacebook", {250, Kind::Press, "root/btnFacebook", "", 1}},
        {"at 2 type **/nick Ana Bel", {2000, Kind::Type, "**/nick", "Ana Bel", 1}},
        {"at 2 type **/nick", {2000, Kind::Type, "**/nick", "", 1}},
        {"at 3 type **/pass  two spaces", {3000, Kind::Type, "**/pass", " two spaces", 1}},
        {"at 4 key back", {4000, Kind::KeyBack, "", "", 1}},
        {"at 5 snapshot out/login.png", {5000, Kind::Snapshot, "out/login.png", "", 1}},
        {"  at 6   dump tree.json  ", {6000, Kind::Dump, "tree.json", "", 1}},
        {"at 0 tap a\r", {0, Kind::Tap, "a", "", 1}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto action = ScriptParser::parseLine(c.line, 1, error);
        ASSERT_TRUE(action.has_value()) << c.line << ": " << error;
        EXPECT_EQ(*action, c.expected) << c.line;
    }
}

TEST(ScriptParserTest, RefusesMalformedLinesWithAReason) {
    // Covers a missing or misspelt part, leftover words and bad times. "nan" and "1e99" are here
    // because common number parsers accept them, yet neither gives a usable time.
    const std::vector<std::string> cases = {
        "tap **/btnLogin", "at tap x", "at -1 tap x",   "at 1s tap x",  "at nan tap x",  "at 1 jump x",
        "at 1 tap",        "at 1 key", "at 1 key home", "at 1 tap a b", "at 1 snapshot", "at 1 dump a.json b",
        "at 1e99 tap x",   "at",
    };
    for (const auto& line : cases) {
        std::string error;
        EXPECT_FALSE(ScriptParser::parseLine(line, 7, error).has_value()) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(ScriptParserTest, SkipsBadLinesLoggingTheirNumberAndKeepsTheRestInTimeOrder) {
    std::vector<std::string> logged;
    // The sink refers to the local vector, so it has to be reset before this test returns.
    runtime::Log::setSink([&logged](runtime::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const auto actions = ScriptParser::parse("# a comment\n"
                                             "at 2 tap b\n"
                                             "\n"
                                             "at 1 wobble x\n"
                                             "at 1 tap a\n"
                                             "at 2 key back\n");
    runtime::Log::setSink({});
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].target, "a");
    EXPECT_EQ(actions[0].line, 5);
    EXPECT_EQ(actions[1].target, "b");
    EXPECT_EQ(actions[2].kind, Kind::KeyBack);
    // Only the unknown action is reported; the comment and the blank line are passed over
    // silently.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("line 4"), std::string::npos);
    EXPECT_NE(logged[0].find("ScriptParser >> parse"), std::string::npos);
}

TEST(ScriptParserTest, AnUnreadableFileIsNoScript) {
    runtime::Log::setSink([](runtime::LogLevel, std::string_view) {});
    EXPECT_FALSE(ScriptParser::load("/nonexistent/dir/script.txt").has_value());
    runtime::Log::setSink({});
}

} // namespace
} // namespace host
