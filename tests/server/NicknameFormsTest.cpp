/*
 * Checks which nicknames count as the same and which are refused, both by calling the rules
 * directly and by registering through the server. The account made first is the one that the
 * variants must collide with.
 */
#include "ServerHarness.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "server/Nicknames.h"

#include <gtest/gtest.h>

namespace server {
namespace {

namespace msg = netclient::msg;
namespace key = netclient::key;

TEST(NicknameFormsTest, NamesThatReadAlikeAreOneName) {
    ServerHarness harness;
    harness.lobbyUser("Ñandú");
    // The last two spell the accents as combining marks after plain letters. The literals are
    // split because a hex escape would otherwise swallow the following a or A as another digit.
    const char* variants[] = {"ñandú", "ÑANDÚ",
                              "N\xcc\x83"
                              "andu\xcc\x81",
                              "n\xcc\x83"
                              "ANDU\xcc\x81"};
    for (const char* variant : variants) {
        auto& client = harness.connect();
        client.send(Frames::login(variant, "other-pw", Frames::registrationParams("other-pw")));
        ASSERT_TRUE(harness.until([&] { return client.has(msg::loginError); })) << variant;
        // The code here is 0, so the default of -1 keeps an error without a code from passing.
        EXPECT_EQ(client.take(msg::loginError)->getInt(key::code, -1), 0) << variant << ": in use";
        EXPECT_TRUE(harness.server->accounts().findByName(variant)) << variant << " finds the account";
    }
}

TEST(NicknameFormsTest, InvisibleAndControlCharactersAreRefused) {
    struct Case {
        const char* what;
        std::string name;
        bool accepted;
    };
    // Length is counted in composed characters: four accented letters take 12 bytes and 8 code
    // points but pass as 4, while the three of "Zib" are too few. Both blank names are long
    // enough, so they are refused for having nothing visible.
    const Case cases[] = {
        {"letters and digits", "Zibo42", true},
        {"accents, decomposed to 4 characters",
         "e\xcc\x81"
         "e\xcc\x81"
         "e\xcc\x81"
         "e\xcc\x81",
         true},
        {"a space inside", "Big Zib", true},
        {"a control character",
         "Zi\x01"
         "bo",
         false},
        {"a right-to-left override",
         "Zib\xe2\x80\xae"
         "ob",
         false},
        {"a zero-width space",
         "Zib\xe2\x80\x8b"
         "ob",
         false},
        {"a zero-width joiner",
         "Zib\xe2\x80\x8d"
         "ob",
         false},
        {"only blanks", "     ", false},
        {"only no-break and ideographic spaces", "\xc2\xa0\xc2\xa0\xe3\x80\x80\xe3\x80\x80", false},
        {"a line separator",
         "Zib\xe2\x80\xa8"
         "ob",
         false},
        {"too short", "Zib", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Nicknames::wellFormed(c.name), c.accepted) << c.what;
    }
    // The same rule has to hold on the way in through a registration, where it shows as an error
    // code.
    ServerHarness harness;
    auto& client = harness.connect();
    client.send(Frames::login("Zib\xe2\x80\xae"
                              "ob",
                              "pw", Frames::registrationParams("pw")));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::loginError); }));
    EXPECT_EQ(client.take(msg::loginError)->getInt(key::code, -1), 30) << "the nickname error";
}

} // namespace
} // namespace server
