#pragma once

#include "server/Log.h"
#include "server/PasswordHasher.h"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

// What the command line of zibos-server sets.
struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 9934;
    std::string databasePath = "zibos-server.db";
    LogLevel logLevel = LogLevel::Info;
    // The operator port listens on loopback only, and only when given.
    std::optional<std::uint16_t> adminPort;
    unsigned hashThreads = PasswordHasher::cores();
    // Users online at most; logins beyond are refused before any hashing.
    std::size_t maxUsers = 10'000;
    // Cheapest Argon2id parameters: for load runs, never for real accounts.
    bool cheapHashing = false;
    // Sessions without traffic for this long are closed.
    int idleTimeoutSeconds = 300;
    // Lets players into running matches as spectators.
    bool spectators = false;
    // Believes any Facebook token: for tests, never for a reachable server.
    bool trustFacebookTokens = false;
    // PEM files of the game port's TLS; needed to listen beyond loopback.
    std::string tlsCertificateFile;
    std::string tlsKeyFile;

    // Fills options from the command line; on --help or an error, returns the
    // exit code that main should end with.
    static std::optional<int> parse(int argc, char** argv, ServerOptions& options);
};

} // namespace server
