/*
 * Starts the game server from the command line and keeps it running until SIGINT or SIGTERM.
 * Options are parsed first, then logging is set up, then the server runs on its own thread while
 * the main thread waits for a signal.
 */
#include "netclient/TypedObject.h"
#include "server/GameServer.h"
#include "server/Log.h"
#include "server/ProcessHeap.h"
#include "server/ServerOptions.h"

#include <asio/signal_set.hpp>
#include <exception>
#include <thread>

namespace {

std::unique_ptr<server::GameServer> makeServer(const server::ServerOptions& options) {
    server::GameServer::Config config;
    config.bindAddress = options.bindAddress;
    config.port = options.port;
    config.databasePath = options.databasePath;
    config.adminPort = options.adminPort;
    config.hashThreads = options.hashThreads;
    config.maxUsers = options.maxUsers;
    config.hashCost = options.cheapHashing ? server::PasswordHasher::Cost::minimum()
                                           : server::PasswordHasher::Cost::standard();
    // Widened before multiplying: 3000000 seconds make 3000000000 ms, more than a 32-bit int
    // holds.
    config.idleTimeoutMs = std::int64_t{options.idleTimeoutSeconds} * 1000;
    config.spectators = options.spectators;
    config.trustFacebookTokens = options.trustFacebookTokens;
    config.tlsCertificateFile = options.tlsCertificateFile;
    config.tlsKeyFile = options.tlsKeyFile;
    return std::make_unique<server::GameServer>(std::move(config));
}

} // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    // The test is whether there is an exit code, not its value, so a code of 0 also ends the
    // program here.
    if (auto exitCode = server::ServerOptions::parse(argc, argv, options)) {
        return *exitCode;
    }
    server::Log::setLevel(options.logLevel);
    server::ProcessHeap::keepForNetworkThread();
    // A peer's odd value shows in the log instead of passing unnoticed.
    netclient::TypedObject::setReadReporter([](std::string_view key, std::string_view problem) {
        server::Log::debug("TypedObject", "read", std::string(key) + ": " + std::string(problem));
    });
    try {
        auto gameServer = makeServer(options);
        asio::io_context signals;
        // Registered before the server starts, so a signal during startup is kept for the wait
        // instead of killing the process.
        asio::signal_set stopSignals(signals, SIGINT, SIGTERM);
        // The handler has nothing to do, but the pending wait is what keeps run() below blocked.
        // Without it run() would return at once and the server would stop.
        stopSignals.async_wait([](asio::error_code, int) {});
        gameServer->runOnThread();
        signals.run();
        server::Log::info("GameServer", "stop", "signal received");
        gameServer->stop();
    } catch (const std::exception& e) {
        server::Log::error("GameServer", "start", e.what());
        return 1;
    }
    return 0;
}
