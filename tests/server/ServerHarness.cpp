/*
 * Runs a real server and any number of raw clients in one test thread, with the server's log
 * captured for later checks. Everything moves forward through until(), which polls the server,
 * pumps each client and then tests a condition; settle() and lobbyUser() are built on it. Time for
 * the server's idle rules comes from the nowMs member, which stands still until a test changes it,
 * whereas until() measures its own deadline in real time.
 */
#include "ServerHarness.h"

#include "netclient/SystemMessages.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace server {

namespace msg = netclient::msg;

ServerHarness::ServerHarness(const std::function<void(GameServer::Config&)>& tune) {
    Log::setQuiet(true);
    Log::setLevel(LogLevel::Debug);
    // The lock lets lines arrive from a thread other than the one reading the log.
    Log::setCapture([this](LogLevel, std::string_view line) {
        std::lock_guard lock(logMutex_);
        log_.emplace_back(line);
    });
    GameServer::Config config;
    config.adminPort = 0;
    config.hashCost = PasswordHasher::Cost::minimum();
    // Inline: a login's answer is posted at once, in the same order each run.
    config.hashThreads = 0;
    // The server reads the member through this lambda, so a test's change to nowMs counts from the
    // next reading on.
    config.nowMs = [this] { return nowMs; };
    // Runs after the defaults above, so a test can override any of them.
    if (tune) {
        tune(config);
    }
    server = std::make_unique<GameServer>(std::move(config));
}

ServerHarness::~ServerHarness() {
    // The server goes first: whatever it logs while stopping still lands in log_. The capture
    // refers to this object and must be removed before its members are destroyed.
    server.reset();
    Log::setCapture({});
    Log::setLevel(LogLevel::Info);
    Log::setQuiet(false);
}

RawClient& ServerHarness::connect() {
    // Clients live in a list, so references handed out earlier stay valid when more are added.
    clients_.emplace_back(clientIo_, server->port());
    return clients_.back();
}

bool ServerHarness::until(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // A test may have reset the server itself; the clients are still pumped then and can
        // notice the end of their connections.
        if (server) {
            server->poll();
        }
        for (auto& client : clients_) {
            client.pump();
        }
        if (condition()) {
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}

void ServerHarness::settle() {
    for (int round = 0; round < 50; ++round) {
        // A condition that holds at once makes until() do exactly one round, so this is 50 rounds
        // of polling and pumping.
        until([] { return true; });
    }
}

RawClient& ServerHarness::lobbyUser(const std::string& nickname, const std::string& password) {
    auto& client = connect();
    client.send(Frames::login(nickname, password, Frames::registrationParams(password)));
    EXPECT_TRUE(until([&] { return client.has(msg::extension, "lobby.newuser"); })) << nickname;
    netclient::TypedObject nick;
    nick.putText("nickname", nickname);
    client.send(Frames::extension("lobby.savenewuser", nick));
    EXPECT_TRUE(until([&] { return client.has(msg::extension, "lobby.savenewuser"); })) << nickname;
    client.send(Frames::named(msg::logout));
    EXPECT_TRUE(until([&] { return client.has(msg::logoutOk); })) << nickname;
    // Emptied so that frames left from the first session cannot satisfy the wait after the second
    // login.
    client.inbox.clear();
    client.send(Frames::login(nickname, password, Frames::plainParams()));
    EXPECT_TRUE(until([&] { return client.has(msg::roomJoined) && client.has(msg::userVars); })) << nickname;
    return client;
}

std::vector<std::string> ServerHarness::logLines() {
    std::lock_guard lock(logMutex_);
    return log_;
}

bool ServerHarness::logged(const std::string& fragment) {
    for (const auto& line : logLines()) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace server
