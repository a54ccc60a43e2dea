/*
 * Checks the limits the server puts on its clients: the time a frame may take, the number of
 * connections, the bytes queued for a slow reader, the kinds and sizes of fields, and the number
 * of users. Each test lowers the limit it needs through the harness's tune function, drives raw
 * clients past it, and looks at closed connections, answers and log lines. Several also check that
 * the server goes on serving a well-behaved client afterwards.
 */
#include "ServerHarness.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>

namespace server {
namespace {

namespace msg = netclient::msg;
namespace key = netclient::key;

// A frame's first bytes: a length of 64 and the start of an object.
const std::vector<std::uint8_t> frameStart = {0x00, 0x00, 0x00, 0x40, 0x0D};

TEST(ServerLimitsTest, AFrameMustArriveWholeWithinItsDeadline) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> trickleMs; // one byte of the frame after each step
        bool closed;
    };
    const Case cases[] = {
        {"half a frame, then silence", {31'000}, true},
        {"a byte every 20 s, inside the idle timeout", {20'000, 20'000}, true},
        {"a byte after 10 s", {10'000}, false},
    };
    for (const auto& c : cases) {
        // The deadline is 30 s on the virtual clock, so these cases take almost no real time.
        ServerHarness harness([](GameServer::Config& config) { config.session.frameMs = 30'000; });
        auto& slow = harness.connect();
        slow.sendBytes(frameStart);
        // Settling comes before the clock moves, so the server has read the earlier bytes at the
        // old time. In the second case the checks happen at 20,000 and 40,000 ms: the byte sent
        // after the first check does not restart the 30,000 ms, so the second check closes the
        // connection. In the third case the only check is at 10,000 ms and the client stays.
        for (const auto step : c.trickleMs) {
            harness.settle();
            harness.nowMs += step;
            harness.server->checkIdle();
            const std::uint8_t one = 0x00;
            slow.sendBytes({&one, 1});
        }
        harness.settle();
        EXPECT_EQ(slow.closed(), c.closed) << c.what;
        // The log line ties the closing to the unfinished frame rather than to some other cause,
        // and its absence is checked for the case that stays open.
        EXPECT_EQ(harness.logged("a frame still unfinished"), c.closed) << c.what;
    }
}

TEST(ServerLimitsTest, ConnectionsBeyondTheCapsAreClosedAtOnce) {
    struct Case {
        const char* what;
        net::Listener::Limits limits;
    };
    // In each case one limit is 3 and the other 100, so only the limit under test can turn the
    // fourth client away. All clients come from the loopback address and therefore count against
    // the same address.
    const Case cases[] = {
        {"the server's cap", {.connections = 3, .perAddress = 100}},
        {"one address's cap", {.connections = 100, .perAddress = 3}},
    };
    for (const auto& c : cases) {
        ServerHarness harness([&](GameServer::Config& config) { config.connections = c.limits; });
        std::vector<RawClient*> clients;
        for (int n = 0; n < 4; ++n) {
            clients.push_back(&harness.connect());
            // Settling after each connect makes the server take the clients in order, so the one
            // refused is clients[3].
            harness.settle();
        }
        EXPECT_TRUE(harness.until([&] { return clients[3]->closed(); })) << c.what;
        EXPECT_EQ(harness.server->sessionCount(), 3u) << c.what;
        // A place freed by a leaving client is taken by the next.
        clients[0]->shutdownSend();
        // The place must be free before the next client connects, or that client would itself be
        // one too many.
        ASSERT_TRUE(harness.until([&] { return harness.server->sessionCount() == 2; })) << c.what;
        auto& next = harness.connect();
        next.send(Frames::extension("lobby.ping"));
        harness.settle();
        EXPECT_FALSE(next.closed()) << c.what;
        EXPECT_EQ(harness.server->sessionCount(), 3u) << c.what;
    }
}

// One user floods the room while another has stopped reading. The deaf client's network buffers
// fill first, then the server's own queue for it grows to the limit and the session is dropped.
TEST(ServerLimitsTest, AClientThatDoesNotReadIsDroppedAndTheQueueStaysBounded) {
    constexpr std::size_t queueLimit = 64 * 1024;
    ServerHarness harness([](GameServer::Config& config) { config.session.queuedBytes = queueLimit; });
    auto& speaker = harness.lobbyUser("speaker");
    auto& deaf = harness.lobbyUser("deafear");
    deaf.reading = false;
    netclient::TypedObject message;
    message.putText(msg::kind, std::string(msg::publicMessage));
    message.putInt(key::room, 1);
    message.putText(key::text, std::string(1000, 'x'));
    std::size_t mostQueued = 0;
    // At most 200 batches of 50 messages with 1000 characters each, about 10 MB of text, which is
    // meant to exceed what the network buffers take. The loop ends early once the drop is logged.
    for (int batch = 0; batch < 200 && !harness.logged("reads too slowly"); ++batch) {
        for (int n = 0; n < 50; ++n) {
            speaker.send(message);
        }
        // The speaker receives its own messages back, so waiting for 50 of them lets the server
        // work off one batch before the next begins.
        harness.until([&] { return speaker.inbox.size() >= 50; });
        speaker.inbox.clear();
        mostQueued = std::max(mostQueued, harness.server->queuedBytes());
    }
    EXPECT_TRUE(harness.logged("reads too slowly")) << "the non-reader is dropped";
    // The total covers two sessions, hence twice the limit: 2 × 65,536 = 131,072 bytes.
    EXPECT_LE(mostQueued, 2 * queueLimit) << "no session queues beyond its bound";
    EXPECT_TRUE(harness.until([&] { return harness.server->zone().userCount() == 1; }));
    speaker.send(Frames::extension("lobby.ping"));
    EXPECT_TRUE(harness.until([&] { return speaker.has(msg::extension, "lobby.pingResponse"); }));
}

// Works on its own copy of the frame, so the same base frame can serve several cases. The field
// gets the number 7 or the text "seven", whichever is the wrong kind for it; a field already
// present is meant to be replaced.
netclient::TypedObject withField(netclient::TypedObject frame, std::string_view name, bool asInt) {
    if (asInt) {
        frame.putInt(name, 7);
    } else {
        frame.putText(name, "seven");
    }
    return frame;
}

TEST(ServerLimitsTest, FieldsOfAnotherKindAreAnsweredWithRequestError) {
    ServerHarness harness;
    auto& user = harness.lobbyUser("typist");
    auto login = Frames::login("typist", "secret-pw", Frames::plainParams());
    auto publicMessage = Frames::named(msg::publicMessage);
    publicMessage.putInt(key::room, 1);
    auto subscribe = Frames::named(msg::subscribeGroup);
    subscribe.putText(key::group, "game");
    struct Case {
        const char* what;
        netclient::TypedObject frame;
        bool loggedIn;
        const char* text;
    };
    const Case cases[] = {
        {"a numeric zone", withField(login, key::zone, true), false, "\"zone\" must be a text"},
        {"a text params", withField(login, key::params, false), false, "\"params\" must be an object"},
        {"a numeric public text", withField(publicMessage, key::text, true), true, "\"text\" must be a text"},
        {"a numeric command", withField(Frames::extension("lobby.ping"), key::command, true), true,
         "\"cmd\" must be a text"},
        {"a group before login", subscribe, false, "not logged in"},
        {"a public message over 1 KiB", withField(publicMessage, key::text, false), true, nullptr},
    };
    auto& stranger = harness.connect();
    for (const auto& c : cases) {
        auto frame = c.frame;
        // A null text marks the size case: the field has the right kind but holds 1025 characters,
        // one more than 1 KiB. The wording of its error is then not compared.
        if (c.text == nullptr) {
            frame.putText(key::text, std::string(1025, 'y'));
        }
        // Both clients are reused from case to case, which works because a refusal leaves the
        // connection open. The inbox is cleared first so that an earlier error cannot pass for the
        // new one.
        auto& client = c.loggedIn ? user : stranger;
        client.inbox.clear();
        client.send(frame);
        ASSERT_TRUE(harness.until([&] { return client.has(msg::requestError); })) << c.what;
        const auto error = client.take(msg::requestError);
        // The error names the kind of the frame it refuses, so an answer to anything else would
        // show up here.
        EXPECT_EQ(error->getText(key::request), frame.getText(msg::kind)) << c.what;
        if (c.text != nullptr) {
            EXPECT_EQ(error->getText(key::text), c.text) << c.what;
        }
        // The request must not have been carried out alongside the error: no login, no
        // subscription and no message sent on.
        EXPECT_FALSE(client.has(msg::loginOk) || client.has(msg::groupSubscribed) ||
                     client.has(msg::publicMessage))
            << c.what;
        EXPECT_FALSE(client.closed()) << c.what;
    }
}

TEST(ServerLimitsTest, AHalfClosedClientStillGetsTheAnswerToItsLogin) {
    ServerHarness harness;
    harness.lobbyUser("halfway", "right-pw");
    for (const char* password : {"right-pw", "wrong-pw"}) {
        auto& client = harness.connect();
        client.send(Frames::login("halfway", password, Frames::plainParams()));
        // The server sees the end of the client's input right behind the login. It still has to
        // send its answer, for a right and a wrong password alike, before it closes its own side.
        client.shutdownSend();
        EXPECT_TRUE(harness.until([&] { return client.has(msg::loginOk) || client.has(msg::loginError); }))
            << password;
        EXPECT_TRUE(harness.until([&] { return client.closed(); })) << password;
    }
}

TEST(ServerLimitsTest, ALoginBeyondTheCapacityIsRefusedBeforeAnyHashing) {
    ServerHarness harness([](GameServer::Config& config) { config.maxUsers = 2; });
    // These two users stay logged in and fill the capacity of 2, so the next login is the one
    // beyond it.
    harness.lobbyUser("first");
    harness.lobbyUser("second");
    auto& late = harness.connect();
    late.send(Frames::login("third", "pw", Frames::registrationParams("pw")));
    // Refused at once, with nothing made for it.
    ASSERT_TRUE(harness.until([&] { return late.has(msg::loginError); }));
    EXPECT_EQ(late.take(msg::loginError)->getInt(key::code, -1), 34);
    // The login carried registration parameters, which would otherwise have created an account
    // under this name.
    EXPECT_FALSE(harness.server->accounts().findByLogin("third")) << "no account was made";
    EXPECT_EQ(harness.server->zone().userCount(), 2);
}

} // namespace
} // namespace server
