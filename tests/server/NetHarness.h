#pragma once

#include "netclient/Client.h"
#include "server/GameServer.h"
#include "server/match/VirtualScheduler.h"

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

// A player on the app's own client library: every event it hears, in order.
class NetPlayer {
public:
    explicit NetPlayer(std::filesystem::path dataDir);
    ~NetPlayer();

    // The extension answers and pushes with this command, oldest first.
    std::vector<netclient::TypedObject> answers(std::string_view command) const;
    const netclient::TypedObject* lastAnswer(std::string_view command) const;
    std::size_t count(netclient::EventType type) const;
    void ext(std::string_view command, const netclient::TypedObject& params = {}, bool toRoom = false);
    std::shared_ptr<netclient::Room> room() const { return client.lastJoinedRoom(); }

    std::filesystem::path dataDir;
    netclient::Client client;
    std::vector<netclient::ClientEvent> events;
    // Called for every extension event after it is recorded.
    std::function<void(const netclient::ClientEvent&)> onExtension;
};

// The real server in process with its own clients in one loop, on virtual
// time: the idle clock, the wall clock (for calendar days) and the matches'
// scheduler move only when the test says so.
class NetHarness {
public:
    static constexpr std::int64_t kStartWallMs = 1'735'732'800'000; // 1 January 2025, 12:00 UTC

    explicit NetHarness(std::string databasePath = ":memory:");
    ~NetHarness();

    // On a free port, on the same database.
    void startServer();
    void stopServer() { server.reset(); }

    NetPlayer& connect();
    // Polls until the condition holds; false after a few seconds of real time.
    bool until(const std::function<bool()>& condition);
    void settle();
    // Moves the matches' clock in small steps, polling in between.
    void advance(std::int64_t ms);
    // Advances until the condition holds or maxMs of virtual time pass.
    bool advanceUntil(const std::function<bool()>& condition, std::int64_t maxMs);

    // Registers, saves the nickname, logs out and in again: ends in the lobby.
    NetPlayer& lobbyPlayer(const std::string& nickname, const std::string& password = "secret-pw");
    void login(NetPlayer& player, const std::string& nickname, const std::string& password = "secret-pw");

    bool logged(const std::string& fragment);

    std::string databasePath;
    std::uint16_t port = 0;
    std::int64_t nowMs = 0;
    std::int64_t wallMs = kStartWallMs;
    match::VirtualScheduler clock;
    std::unique_ptr<GameServer> server;

private:
    std::list<NetPlayer> players_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

netclient::TypedObject registrationParams(const std::string& password);
netclient::TypedObject plainParams();

} // namespace server
