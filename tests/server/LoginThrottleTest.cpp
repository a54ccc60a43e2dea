/*
 * Drives failed logins, repeated registrations and a job queue to their limits. The first test
 * moves the harness clock by hand and opens a connection per attempt, so the waits it sees follow
 * the account and not the connection. The second stays on one connection to reach the limits kept
 * there. The queue test needs no server and compares the order of popped jobs.
 */
#include "ServerHarness.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "server/net/FairQueue.h"

#include <gtest/gtest.h>

namespace server {
namespace {

namespace msg = netclient::msg;
namespace key = netclient::key;

class LoginThrottleTest : public ::testing::Test {
protected:
    // The login's answer code on a fresh connection (0 for loginOk).
    int loginCode(const std::string& name, const std::string& password) {
        // A new connection for each attempt matters: one that sends three wrong passwords is
        // closed, which would end the longer guessing series early.
        auto& client = harness.connect();
        client.send(Frames::login(name, password, Frames::plainParams()));
        EXPECT_TRUE(harness.until([&] { return client.has(msg::loginOk) || client.has(msg::loginError); }));
        const auto error = client.take(msg::loginError);
        // An error without a code gives -1, so it cannot pass for the 0 of a successful login. A
        // timeout also ends in 0, but the expectation above has then failed already.
        return error ? error->getInt(key::code, -1) : 0;
    }

    ServerHarness harness;
};

TEST_F(LoginThrottleTest, GuessingWaitsLongerEachTimeWhileOthersLogInAsUsual) {
    harness.lobbyUser("victim", "victim-pw");
    harness.lobbyUser("honest", "honest-pw");
    for (int guess = 0; guess < 6; ++guess) {
        EXPECT_EQ(loginCode("victim", "guess" + std::to_string(guess)), 31) << "free and first counted guess";
    }
    struct Step {
        const char* what;
        std::int64_t advanceMs;
        std::string name;
        std::string password;
        int code;
    };
    // The steps share one clock, and their advances add up. After the six guesses at 0 the account
    // must wait; the guess at 1000 ms is checked and starts a wait twice as long, so 2000 ms is
    // still refused and 3000 ms is let through. Attempts refused with 36 do not lengthen the wait,
    // or the last step would fail.
    const Step steps[] = {
        {"a guess inside the wait", 0, "victim", "guess6", 36},
        {"the right password inside the wait", 0, "victim", "victim-pw", 36},
        {"another account from the same address", 0, "honest", "honest-pw", 0},
        {"a guess after the first wait", 1'000, "victim", "guess7", 31},
        {"a guess one second later: the wait doubled", 1'000, "victim", "guess8", 36},
        {"the right password after the doubled wait", 1'000, "victim", "victim-pw", 0},
    };
    for (const auto& step : steps) {
        harness.nowMs += step.advanceMs;
        EXPECT_EQ(loginCode(step.name, step.password), step.code) << step.what;
    }
    EXPECT_TRUE(harness.logged("Too many attempts: try again in"));
}

TEST_F(LoginThrottleTest, OneConnectionMayNotGuessOrRegisterWithoutEnd) {
    harness.lobbyUser("target", "target-pw");
    auto& guesser = harness.connect();
    for (int guess = 0; guess < 3; ++guess) {
        guesser.send(Frames::login("target", "wrong", Frames::plainParams()));
        // Taking the error out of the inbox makes the next round wait for its own answer instead
        // of seeing this one again.
        ASSERT_TRUE(harness.until([&] { return guesser.take(msg::loginError).has_value(); }));
    }
    EXPECT_TRUE(harness.until([&] { return guesser.closed(); })) << "closed after three wrong passwords";

    auto& maker = harness.connect();
    for (int n = 0; n < 4; ++n) {
        const auto name = "made" + std::to_string(n);
        maker.send(Frames::login(name, "pw", Frames::registrationParams("pw")));
        ASSERT_TRUE(harness.until([&] { return maker.has(msg::loginOk) || maker.has(msg::loginError); }));
        if (n < 3) {
            ASSERT_TRUE(maker.take(msg::loginOk)) << name;
            // Logging out frees the connection for the next registration, so all four are counted
            // against the same one.
            maker.send(Frames::named(msg::logout));
            ASSERT_TRUE(harness.until([&] { return maker.take(msg::logoutOk).has_value(); }));
        } else {
            EXPECT_EQ(maker.take(msg::loginError)->getInt(key::code, -1), 36) << "the fourth account";
            // The refusal must come before the account is stored, not just change the answer.
            EXPECT_FALSE(harness.server->accounts().findByLogin(name));
        }
    }
}

TEST(FairQueueTest, SourcesTakeTurnsAndEachKeepsItsOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> pushes;
        std::vector<int> order;
    };
    // In the flood case b's only job was pushed last but comes out second, because a gives up its
    // turn after job 1. With three sources the first round yields 1, 5, 7 and the second 2, 6, as
    // c has nothing left.
    const Case cases[] = {
        {"one source", {{"a", 1}, {"a", 2}, {"a", 3}}, {1, 2, 3}},
        {"a flood and a single job", {{"a", 1}, {"a", 2}, {"a", 3}, {"a", 4}, {"b", 9}}, {1, 9, 2, 3, 4}},
        {"three sources", {{"a", 1}, {"a", 2}, {"b", 5}, {"c", 7}, {"b", 6}}, {1, 5, 7, 2, 6}},
    };
    for (const auto& c : cases) {
        net::FairQueue<int> queue;
        for (const auto& [source, job] : c.pushes) {
            queue.push(source, job);
        }
        std::vector<int> order;
        // The loop tests whether a job is present, not its value, so a job of 0 would not end it
        // early.
        while (auto job = queue.pop()) {
            order.push_back(*job);
        }
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(queue.size(), 0u) << c.what;
    }
}

} // namespace
} // namespace server
