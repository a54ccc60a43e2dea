/*
 * Sends text commands to the server's operator port and checks both the answer line and what
 * reaches a logged-in user. The console is a plain socket beside the harness, and the server only
 * runs while harness.until() polls it, so each command is written first and its answer collected
 * in that loop. Tests then read the user's inbox or the account store to see the effect.
 */
#include "ServerHarness.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

namespace server {
namespace {

namespace msg = netclient::msg;
namespace key = netclient::key;

// Members are built in order, so the user is in the lobby before SetUp opens the console.
class OperatorPortTest : public ::testing::Test {
protected:
    // Sends one line and waits, polling the server, for its answer line.
    std::string command(const std::string& line) {
        asio::write(console, asio::buffer(line + "\n"));
        std::string answer;
        harness.until([&] {
            char buffer[4096];
            asio::error_code error;
            // With nothing to read yet, the call returns an error at once and the next round tries
            // again. A blocking read would hold up the very loop that lets the server answer.
            const auto n = console.read_some(asio::buffer(buffer), error);
            if (!error) {
                answer.append(buffer, n);
            }
            return answer.find('\n') != std::string::npos;
        });
        // After a timeout there is no line end and whatever arrived is returned, so the caller's
        // comparison fails.
        return answer.substr(0, answer.find('\n'));
    }

    ServerHarness harness;
    RawClient& user = harness.lobbyUser("pushed");
    asio::io_context io;
    asio::ip::tcp::socket console{io};

    void SetUp() override {
        ASSERT_TRUE(harness.server->adminPort());
        console.connect({asio::ip::address_v4::loopback(), *harness.server->adminPort()});
        console.non_blocking(true);
        // Messages from logging in are dropped, so that whatever is found later was caused by the
        // test.
        user.inbox.clear();
    }
};

TEST_F(OperatorPortTest, PushesTypedExtensionMessagesToANamedUser) {
    EXPECT_EQ(
        command(R"(ext pushed offer.complete {"p": "rewardo", "c": 50, "fb:long": 7, "player:byte": 3})"),
        "ok");
    ASSERT_TRUE(harness.until([&] { return user.has(msg::extension, "offer.complete"); }));
    const auto params = user.take(msg::extension)->getObject(key::params);
    EXPECT_EQ(params.getText("p"), "rewardo");
    EXPECT_EQ(params.getInt("c"), 50);
    EXPECT_EQ(params.getLong("fb"), 7);
    EXPECT_EQ(params.getByte("player"), 3);
    // The kind after the colon is cut off the key, so "fb:long" arrives as "fb", and the keys keep
    // the order of the JSON text. A plain number such as 50 arrives as an int.
    EXPECT_EQ(params.keys(), (std::vector<std::string>{"p", "c", "fb", "player"}));
}

TEST_F(OperatorPortTest, SendsModeratorAndAdministratorMessagesAndDropsUsers) {
    EXPECT_EQ(command("mod pushed system.kicking"), "ok");
    EXPECT_EQ(command("admin PUSHED Server restarts soon"), "ok") << "names match without regard to case";
    ASSERT_TRUE(
        harness.until([&] { return user.has(msg::moderatorMessage) && user.has(msg::adminMessage); }));
    EXPECT_EQ(user.take(msg::moderatorMessage)->getText(key::text), "system.kicking");
    EXPECT_EQ(user.take(msg::adminMessage)->getText(key::text), "Server restarts soon");
    // Searching backwards from position 0 tests for a prefix, so the rest of the user list may
    // vary.
    EXPECT_EQ(command("users").rfind("ok 1:pushed", 0), 0u);
    EXPECT_EQ(command("drop pushed"), "ok");
    EXPECT_TRUE(harness.until([&] { return user.closed(); }));
}

TEST_F(OperatorPortTest, BadLinesAreAnsweredWithTheReasonAndChangeNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {"ext nobody lobby.window", "error: no user nobody"},
        {"shout pushed hi", "error: unknown command \"shout\""},
        {"ext pushed", "error: an extension command is needed"},
        {"ext pushed cmd {not json", "error: the parameters are not JSON"},
        {R"(ext pushed cmd {"x:byte": 300})", "error: \"x:byte\": number out of range"},
        {R"(ext pushed cmd {"x:quux": 1})", "error: \"x:quux\": unknown kind \"quux\""},
        {"mod", "error: a user name is needed"},
    };
    for (const auto& [line, answer] : cases) {
        EXPECT_EQ(command(line), answer) << line;
    }
    // Gives a stray message or a disconnect time to arrive; without it the two checks below could
    // pass too early.
    harness.settle();
    EXPECT_TRUE(user.inbox.empty());
    EXPECT_FALSE(user.closed());
}

// Only the offer wall's report credits an offer, once, and a client asking for coins gets none.
TEST_F(OperatorPortTest, ACompletedOfferIsCreditedOnceAndThePlayerTold) {
    auto& accounts = harness.server->accounts();
    const auto id = accounts.findByName("pushed")->id;
    const auto before = accounts.findById(id)->coins;
    // The client asks for 1000 coins before the operator reports 25, so the amounts tell the two
    // apart: a balance of before + 25 leaves no room for the client's request.
    user.send(Frames::extension("offer.complete", [] {
        netclient::TypedObject ask;
        ask.putText("p", "rewardo");
        ask.putInt("c", 1000);
        return ask;
    }()));
    EXPECT_EQ(command("offer " + std::to_string(id) + " wall-7.a 25"), "ok");
    ASSERT_TRUE(harness.until([&] { return user.has(msg::extension, "offer.complete"); }));
    const auto params = user.take(msg::extension)->getObject(key::params);
    EXPECT_EQ(params.getText("p"), "rewardo");
    EXPECT_EQ(params.getInt("c"), 25);
    EXPECT_EQ(accounts.findById(id)->coins, before + 25) << "the client's own ask credited nothing";

    struct Case {
        std::string line;
        std::string answer;
    };
    // The first line repeats an offer id that was already credited. The others fail on the account
    // id, the offer id, the amount or a missing field, and the expected answers are only the
    // beginnings of the real ones.
    const std::vector<Case> refused{
        {"offer " + std::to_string(id) + " wall-7.a 25", "error: offer already credited"},
        {"offer 0 wall-8 25", "error: an account id"},
        {"offer " + std::to_string(id) + " wall;8 25", "error: an account id"},
        {"offer " + std::to_string(id) + " wall-8 -5", "error: an account id"},
        {"offer " + std::to_string(id) + " wall-8 100001", "error: an account id"},
        {"offer " + std::to_string(id) + " wall-8", "error: offer needs"},
        {"offer 999999 wall-8 25", "error: no account 999999"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(command(c.line).rfind(c.answer, 0), 0u) << c.line;
    }
    EXPECT_EQ(accounts.findById(id)->coins, before + 25);
    // The id wall-8 stood in refused lines above and must still be usable. Its 5 coins on top of
    // the 25 make the 30 checked next.
    EXPECT_EQ(command("offer " + std::to_string(id) + " wall-8 5"), "ok")
        << "a refused report used up no offer id";
    EXPECT_EQ(accounts.findById(id)->coins, before + 30);
}

} // namespace
} // namespace server
