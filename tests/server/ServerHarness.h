#pragma once

#include "RawClient.h"
#include "server/GameServer.h"
#include "server/Log.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

// A real server on an ephemeral loopback port, polled in the test's own
// loop together with its raw clients, on a virtual clock for idle timing.
class ServerHarness {
public:
    // tune changes the test configuration before the server starts.
    explicit ServerHarness(const std::function<void(GameServer::Config&)>& tune = {});
    ~ServerHarness();

    RawClient& connect();
    // Polls server and clients until the condition holds; false after a
    // few seconds of real time, so a missing answer fails instead of hanging.
    bool until(const std::function<bool()>& condition);
    // Lets already-sent traffic settle, for checks that something did not come.
    void settle();

    // Registers, saves the nickname, logs out and in again: the user ends in the lobby.
    RawClient& lobbyUser(const std::string& nickname, const std::string& password = "secret-pw");

    std::vector<std::string> logLines();
    bool logged(const std::string& fragment);

    std::int64_t nowMs = 0;
    std::unique_ptr<GameServer> server;

private:
    asio::io_context clientIo_;
    std::list<RawClient> clients_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

} // namespace server
