/*
 * Tests how long the client waits for an answer before it treats the connection as lost. The table
 * cases drive a real client and peer but take time from a virtual clock, so the limit is reached
 * by advancing it rather than by waiting. Network traffic is still real, which is why each case
 * waits for frames and events before moving the clock. The last test exercises AnswerWatch alone.
 */
#include "ClientFixture.h"
#include "netclient/AnswerWatch.h"
#include "netclient/SystemMessages.h"
#include "runtime/core/VirtualClock.h"

namespace netclient::test {
namespace {

TypedObject extensionFrame(const std::string& command) {
    TypedObject frame = serverFrame(msg::extension);
    frame.putText(key::command, command);
    frame.putObject(key::params, TypedObject());
    return frame;
}

TypedObject loginError() {
    TypedObject frame = serverFrame(msg::loginError);
    frame.putInt(key::code, 2);
    frame.putText(key::text, "wrong password");
    return frame;
}

// What the client waits on, and what the peer sends back before the time is up.
struct AnswerCase {
    const char* name;
    const char* awaited; // an extension command, or nothing for the login alone
    std::vector<TypedObject> answers;
    // Whether some awaited answer is still outstanding when the limit is reached.
    bool lost;
};

// A login error counts as an answer to the login, so in the ping cases only the extension command
// remains open. Its name matches regardless of case; pushes with other names, even "lobby.ping"
// itself, do not settle it.
std::vector<AnswerCase> answerCases() {
    return {
        {"silentLogin", nullptr, {}, true},
        {"refusedLogin", nullptr, {loginError()}, false},
        {"pingAnsweredInOtherCase",
         "lobby.pingResponse",
         {loginError(), extensionFrame("lobby.PINGRESPONSE")},
         false},
        {"pingUnansweredWhileOtherPushesCome",
         "lobby.pingResponse",
         {loginError(), extensionFrame("lobby.window"), extensionFrame("lobby.ping")},
         true},
    };
}

class ClientAnswerTime : public ClientFixture, public testing::WithParamInterface<AnswerCase> {
protected:
    void SetUp() override {
        // The clock is set before connecting so that it covers the whole life of the connection.
        client.setClock(&clock);
        connectToPeer();
        recordAllEvents();
    }
    runtime::VirtualClock clock;
};

TEST_P(ClientAnswerTime, AnUnansweredRequestIsALostConnection) {
    const auto& c = GetParam();
    client.login("ana", "pw", "");
    if (c.awaited != nullptr) {
        client.sendExtension("lobby.ping");
        client.awaitExtension(c.awaited);
    }
    // One frame for the login and one for the ping; awaitExtension() only registers an expectation
    // and adds no frame.
    ASSERT_TRUE(waitForReceived(c.awaited != nullptr ? 2 : 1));
    for (const auto& answer : c.answers) {
        peer.send(answer);
    }
    // Each answer yields one event. They must be handled before time moves, or an answer in
    // transit would be taken for a missing one.
    ASSERT_TRUE(waitForEvents(c.answers.size()));
    // Stops one millisecond short of the limit, then adds the last one, which pins the exact
    // boundary.
    clock.advance(client.answerTimeoutMs() - 1);
    settle();
    EXPECT_TRUE(client.isConnected()) << "still inside the answer time";
    clock.advance(1);
    settle();
    const bool lost = !events.empty() && events.back().type == EventType::ConnectionLost;
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(client.isConnected(), !c.lost);
    if (c.lost) {
        // The reason names the request still open. In the lost ping case the login was already
        // answered, so it names the awaited command.
        const std::string what = c.awaited != nullptr ? c.awaited : "login";
        EXPECT_EQ(events.back().text, "no answer to \"" + what + "\" within 15 s");
        EXPECT_EQ(client.state(), ClientState::Closed);
        // A second full limit passes after the loss to show that the closed client does not report
        // it again.
        clock.advance(client.answerTimeoutMs());
        settle();
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const ClientEvent& e) { return e.type == EventType::ConnectionLost; }),
                  1)
            << "one loss, once";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClientAnswerTime, testing::ValuesIn(answerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The peer never answers this login and no clock is set, so there is no time against which it
// could become overdue.
TEST_F(ClientFixture, WithoutAClockNothingIsGivenUpOn) {
    connectToPeer();
    client.login("ana", "pw", "");
    ASSERT_TRUE(waitForReceived(1));
    settle();
    EXPECT_TRUE(client.isConnected());
}

TEST(AnswerWatch, AnOpeningThatNeverEndsIsOverdueAtTheLimit) {
    runtime::VirtualClock clock;
    AnswerWatch watch;
    watch.setClock(&clock);
    watch.openingStarted();
    clock.advance(AnswerWatch::defaultLimitMs - 1);
    EXPECT_FALSE(watch.overdue());
    clock.advance(1);
    const auto overdue = watch.overdue();
    ASSERT_TRUE(overdue);
    // Tells an opening that timed out from a request that got no answer.
    EXPECT_TRUE(overdue->opening);
    EXPECT_EQ(overdue->reason, "the connection did not open within 15 s");
    watch.openingEnded();
    EXPECT_FALSE(watch.overdue());
}

} // namespace
} // namespace netclient::test
