/*
 * Runs a game server and its clients in one thread, with until() as the loop that drives both.
 * Nothing moves between calls: a client call such as login only gets its answer once a later
 * until() polls the server and then the players. Waiting is bounded by real time, while the game's
 * own clocks are members that tests set or advance.
 */
#include "NetHarness.h"

#include "netclient/TypedValue.h"
#include "runtime/core/Log.h"
#include "server/Log.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace server {

using netclient::ClientEvent;
using netclient::EventType;
using netclient::TypedObject;

namespace {

std::filesystem::path freshDirectory() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("zibos-net-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A process id can come round again, so a directory left by an earlier run is emptied before
    // use.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TypedObject registrationParams(const std::string& password) {
    TypedObject newUser;
    newUser.putText("password", password);
    newUser.putText("email", "");
    newUser.putText("bday", "");
    newUser.putText("lang", "en_GB");
    TypedObject params;
    params.putText("pl", "ORVEX");
    params.putObject("newUser", newUser);
    params.putBool("plLogin", true);
    return params;
}

TypedObject plainParams() {
    TypedObject params;
    params.putText("pl", "ORVEX");
    params.putBool("plLogin", true);
    return params;
}

NetPlayer::NetPlayer(std::filesystem::path dir)
    : dataDir(std::move(dir))
    , client(dataDir) {
    // One listener records each type from 0 to HttpConnection. The event is stored before
    // onExtension runs, so a handler already finds it in events.
    for (int type = 0; type <= static_cast<int>(EventType::HttpConnection); ++type) {
        client.addEventListener(static_cast<EventType>(type), this, [this](const ClientEvent& event) {
            events.push_back(event);
            if (event.type == EventType::ExtensionResponse && onExtension) {
                onExtension(event);
            }
        });
    }
}

NetPlayer::~NetPlayer() {
    // The listeners use events and onExtension, which are destroyed before client, so they are
    // retired first.
    client.retire(this);
    std::filesystem::remove_all(dataDir);
}

std::vector<TypedObject> NetPlayer::answers(std::string_view command) const {
    std::vector<TypedObject> out;
    for (const auto& event : events) {
        if (event.type == EventType::ExtensionResponse && event.command == command) {
            out.push_back(event.params);
        }
    }
    return out;
}

// The pointer leads into events and may dangle once another event is recorded, so it must be used
// before the next poll. Null means no such answer has come.
const TypedObject* NetPlayer::lastAnswer(std::string_view command) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->type == EventType::ExtensionResponse && it->command == command) {
            return &it->params;
        }
    }
    return nullptr;
}

std::size_t NetPlayer::count(EventType type) const {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const ClientEvent& e) { return e.type == type; }));
}

void NetPlayer::ext(std::string_view command, const TypedObject& params, bool toRoom) {
    // The local pointer keeps the room alive for the length of the call.
    const auto current = room();
    client.sendExtension(command, &params, toRoom ? current.get() : nullptr);
}

NetHarness::NetHarness(std::string path)
    : databasePath(std::move(path)) {
    Log::setQuiet(true);
    Log::setLevel(LogLevel::Debug);
    Log::setCapture([this](LogLevel, std::string_view line) {
        std::lock_guard lock(logMutex_);
        log_.emplace_back(line);
    });
    runtime::Log::setSink([](runtime::LogLevel, std::string_view) {});
    startServer();
}

NetHarness::~NetHarness() {
    // The order matters: clients go first, then the server, and only then the capture, so lines
    // logged during shutdown still find the log. The capture must be gone before the log's members
    // are destroyed.
    players_.clear();
    server.reset();
    runtime::Log::setSink(nullptr);
    Log::setCapture({});
    Log::setLevel(LogLevel::Info);
    Log::setQuiet(false);
}

void NetHarness::startServer() {
    GameServer::Config config;
    config.databasePath = databasePath;
    config.adminPort = 0;
    config.hashCost = PasswordHasher::Cost::minimum();
    // Inline: a login's answer is posted at once, in the same order each run.
    config.hashThreads = 0;
    // Both clocks read the harness members at each call, so a test moves time by assigning to
    // them, and a restarted server carries on from the same time.
    config.nowMs = [this] { return nowMs; };
    config.wallClockMs = [this] { return wallMs; };
    config.matchScheduler = &clock;
    config.botSeed = 7;
    server = std::make_unique<GameServer>(std::move(config));
    // Read back after each start, because connect() dials this port and a restart may bring a
    // different one.
    port = server->port();
}

NetPlayer& NetHarness::connect() {
    // A list keeps its elements in place, so references handed out earlier survive later
    // connections.
    auto& player = players_.emplace_back(freshDirectory());
    player.client.connect("127.0.0.1", port);
    EXPECT_TRUE(until([&] { return player.client.isConnected(); }));
    return player;
}

// The condition is tested only after a full round of polling, so one that is true from the start
// still costs exactly one round. With the server stopped, the clients are polled alone.
bool NetHarness::until(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (server) {
            server->poll();
        }
        for (auto& player : players_) {
            player.client.poll();
        }
        if (condition()) {
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}

void NetHarness::settle() {
    for (int round = 0; round < 100; ++round) {
        until([] { return true; });
    }
}

// An advance of 250 ms runs as 100, 100 and 50, with 20 polling rounds after each, so messages set
// off by one step can be answered before the next.
void NetHarness::advance(std::int64_t ms) {
    constexpr std::int64_t kStep = 100;
    for (std::int64_t done = 0; done < ms; done += kStep) {
        clock.advance(std::min(kStep, ms - done));
        for (int round = 0; round < 20; ++round) {
            until([] { return true; });
        }
    }
}

// Time passes in whole steps of 100 ms: a maxMs of 250 can move the clock by 300. The condition is
// tested before each step and once after the last.
bool NetHarness::advanceUntil(const std::function<bool()>& condition, std::int64_t maxMs) {
    for (std::int64_t done = 0; done < maxMs; done += 100) {
        if (condition()) {
            return true;
        }
        advance(100);
    }
    return condition();
}

void NetHarness::login(NetPlayer& player, const std::string& nickname, const std::string& password) {
    const auto params = plainParams();
    // Joins from an earlier login stay in events, so only a count above this one proves that the
    // new login reached a room.
    const auto joins = player.count(EventType::RoomJoin);
    player.client.login(nickname, password, "", &params);
    EXPECT_TRUE(until([&] { return player.count(EventType::RoomJoin) > joins; })) << nickname;
}

// Each step waits for its answer before the next is sent. The logout check can simply look for a
// count above 0, because the player is new and has not logged out before.
NetPlayer& NetHarness::lobbyPlayer(const std::string& nickname, const std::string& password) {
    auto& player = connect();
    const auto params = registrationParams(password);
    player.client.login(nickname, password, "", &params);
    EXPECT_TRUE(until([&] { return player.lastAnswer("lobby.newuser") != nullptr; })) << nickname;
    TypedObject nick;
    nick.putText("nickname", nickname);
    player.ext("lobby.savenewuser", nick);
    EXPECT_TRUE(until([&] { return player.lastAnswer("lobby.savenewuser") != nullptr; })) << nickname;
    player.client.logout();
    EXPECT_TRUE(until([&] { return player.count(EventType::Logout) > 0; })) << nickname;
    login(player, nickname, password);
    return player;
}

bool NetHarness::logged(const std::string& fragment) {
    std::lock_guard lock(logMutex_);
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

} // namespace server
