/*
 * Checks escapeForLog on its own and then through a running server. The table feeds it text
 * directly, while the second test sends hostile text over a client connection and reads back the
 * captured log lines.
 */
#include "server/LogEscape.h"

#include "ServerHarness.h"
#include "netclient/SystemMessages.h"

#include <gtest/gtest.h>

namespace server {
namespace {

namespace msg = netclient::msg;

TEST(LogEscapeTest, ControlAndDirectionCharactersShowAsEscapes) {
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    };
    // The limit counts bytes, but a character is not split: each ñ takes two bytes, so a limit of
    // 3 falls inside the second one, which is kept whole, and 2 of the 6 bytes remain.
    const Case cases[] = {
        {"plain Ñandú", 100, "plain Ñandú"},
        {"a\nINFO forged", 100, "a\\nINFO forged"},
        {"\r\t\x1b[2J\x7f", 100, "\\r\\t\\x1b[2J\\x7f"},
        {"back\\slash", 100, "back\\\\slash"},
        {"c1 \xc2\x9b"
         "31m",
         100, "c1 \\u009b31m"},
        {"rtl \xe2\x80\xae"
         "gpj.exe",
         100, "rtl \\u202egpj.exe"},
        {"isolate \xe2\x81\xa6", 100, "isolate \\u2066"},
        {"ñññ", 3, "ññ...(2 more bytes)"},
        {std::string(5000, 'x'), 10, "xxxxxxxxxx...(4990 more bytes)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeForLog(c.in, c.max), c.out) << c.in;
    }
}

TEST(LogEscapeTest, AForgedLineFromAClientComesOutEscaped) {
    ServerHarness harness;
    auto& client = harness.connect();
    const std::string forged = "x\n12:00:00.000 info LoginService >> login >> user 1 account 1";
    client.send(Frames::login("someone", "pw", Frames::plainParams(), forged));
    client.send(Frames::extension("lobby.ping\r\x1b[1Aroot"));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::loginError); }));
    // The login error only proves that the first frame was handled. The extension frame behind it
    // may still be waiting, so its log line needs these extra rounds.
    harness.settle();
    for (const auto& line : harness.logLines()) {
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    }
    EXPECT_TRUE(harness.logged("Zone x\\n12:00:00.000 info"));
    EXPECT_TRUE(harness.logged("lobby.ping\\r\\x1b[1Aroot"));
}

} // namespace
} // namespace server
