/*
 * Sends a server broken frames, unknown requests, commands at the wrong time, and silence, and
 * checks that the damage stays with the connection that caused it. Broken framing closes the
 * connection, whereas a well-formed frame with a bad request is refused or ignored and the session
 * lives on. A second user, the bystander, is logged in throughout and is pinged after bad input to
 * show that others are still served. Log lines are checked as well, since some refusals send
 * nothing back.
 */
#include "ServerHarness.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>
#include <random>

namespace server {
namespace {

namespace msg = netclient::msg;
namespace key = netclient::key;

class GameServerBadInputTest : public ::testing::Test {
protected:
    // Another user keeps being served whatever the bad client did.
    void expectBystanderServed() {
        // Without this, a ping response from an earlier call would satisfy the wait below at once.
        bystander.inbox.clear();
        bystander.send(Frames::extension("lobby.ping"));
        EXPECT_TRUE(harness.until([&] { return bystander.has(msg::extension, "lobby.pingResponse"); }));
    }

    ServerHarness harness;
    RawClient& bystander = harness.lobbyUser("bystander");
};

TEST_F(GameServerBadInputTest, MalformedStreamsCloseOnlyTheirConnectionWithAReason) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(4096);
    for (auto& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    // A small length in front, so the noise is decoded rather than waited for.
    noise[0] = 0x00;
    noise[1] = 0x00;
    noise[2] = 0x00;
    // The four bytes give a length of 64, high byte first. The 4092 bytes behind them more than
    // fill that frame, so decoding starts at once.
    noise[3] = 0x40;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The oversized frame announces 0x00200000 bytes, which is 2 MiB, but sends one byte of body.
    // It must be refused on its length alone, as a server waiting for the rest would never close.
    const Case cases[] = {
        {"random bytes", noise, "bad frame"},
        {"a frame over 1 MiB", {0x00, 0x20, 0x00, 0x00, 0x0D}, "bad frame"},
        {"an unknown tag", {0x00, 0x00, 0x00, 0x01, 0x7F}, "bad frame"},
        {"a top-level text", {0x00, 0x00, 0x00, 0x05, 0x08, 0x00, 0x00, 0x00, 0x00}, "bad frame"},
    };
    for (const auto& c : cases) {
        // A new connection for each case, because the server closes the one before.
        auto& bad = harness.connect();
        bad.sendBytes(c.bytes);
        EXPECT_TRUE(harness.until([&] { return bad.closed(); })) << c.what;
        EXPECT_TRUE(harness.logged(c.reason)) << c.what;
        expectBystanderServed();
    }
    EXPECT_TRUE(harness.logged("frame over 1 MiB")) << "the reason names what was wrong";
}

TEST_F(GameServerBadInputTest, UnknownOrMisshapenRequestsAreAnsweredAndLogged) {
    auto& client = harness.lobbyUser("asker");
    client.inbox.clear();
    netclient::TypedObject unnamed;
    unnamed.putInt("x", 1);
    netclient::TypedObject wrongKind;
    wrongKind.putInt(msg::kind, 5);
    // Three ways to miss a request name: one nobody handles, no name field at all, and a number
    // where text belongs.
    for (const auto& frame : {Frames::named("teleport"), unnamed, wrongKind}) {
        client.send(frame);
        ASSERT_TRUE(harness.until([&] { return client.has(msg::requestError); }));
        // Removes the answer, so the next round has to wait for one of its own.
        client.take(msg::requestError);
    }
    EXPECT_TRUE(harness.logged("\"teleport\": unknown request"));
    EXPECT_FALSE(client.closed());
    expectBystanderServed();
}

TEST_F(GameServerBadInputTest, UnknownExtensionCommandsAndEarlyRequestsAreIgnored) {
    auto& early = harness.connect();
    early.send(Frames::extension("lobby.ping"));
    auto& client = harness.lobbyUser("caller");
    client.inbox.clear();
    client.send(Frames::extension("lobby.nosuchthing"));
    auto roomFrame = Frames::extension("step.drop");
    roomFrame.putInt(key::room, 42);
    client.send(roomFrame);
    // The ping goes last as a marker: frames of one connection are handled in order, so once its
    // response is here the two before it have been dealt with.
    client.send(Frames::extension("lobby.ping"));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::extension, "lobby.pingResponse"); }));
    EXPECT_TRUE(client.take(msg::requestError)) << "a request for a room one is not in is refused";
    // The inbox held the refusal and the ping response; take removed the refusal, which leaves
    // one.
    EXPECT_EQ(client.inbox.size(), 1u) << "nothing answers the ignored commands";
    EXPECT_TRUE(harness.logged("lobby.nosuchthing: unknown command, ignored"));
    EXPECT_TRUE(harness.logged("not in room 42"));
    EXPECT_TRUE(harness.logged("lobby.ping: ignored before login"));
    EXPECT_FALSE(early.has(msg::extension));
    EXPECT_FALSE(early.closed());
}

TEST_F(GameServerBadInputTest, ModerationFromAPlayerIsRefused) {
    auto& target = harness.lobbyUser("victim");
    auto kick = Frames::named(msg::kick);
    kick.putInt(key::user, harness.server->zone().findUserByName("victim")->id());
    kick.putText(key::text, "bye");
    kick.putInt(key::delay, 0);
    bystander.send(kick);
    ASSERT_TRUE(harness.until([&] { return bystander.has(msg::requestError); }));
    // The refusal reaches the bystander first; settling gives a wrongly sent message or close time
    // to reach the victim before the checks that nothing came.
    harness.settle();
    EXPECT_FALSE(target.closed());
    EXPECT_FALSE(target.has(msg::moderatorMessage));
}

TEST_F(GameServerBadInputTest, SilentSessionsCloseOnlyAfterTheIdleTimeout) {
    auto& quiet = harness.connect();
    // Lets the server accept the connection before the clock moves, so its silence is counted from
    // the start.
    harness.settle();
    harness.nowMs += 299'000;
    harness.server->checkIdle();
    harness.settle();
    EXPECT_FALSE(quiet.closed());
    bystander.send(Frames::extension("lobby.ping")); // traffic resets the bystander's wait
    ASSERT_TRUE(harness.until([&] { return bystander.has(msg::extension, "lobby.pingResponse"); }));
    // The clock now stands at 299 + 2 = 301 s. The quiet session has been idle for all of it, the
    // bystander for just the 2 s since its ping.
    harness.nowMs += 2'000;
    harness.server->checkIdle();
    EXPECT_TRUE(harness.until([&] { return quiet.closed(); }));
    harness.settle();
    EXPECT_FALSE(bystander.closed());
    EXPECT_TRUE(harness.logged("idle for 301 s"));
}

} // namespace
} // namespace server
