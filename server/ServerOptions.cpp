/*
 * Declares the command line with CLI11 and parses it into the caller's ServerOptions. Most options
 * are bound straight to their fields, so the values already there serve as defaults and appear in
 * the help; the log level and admin port go through locals and are copied after a successful
 * parse.
 */
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>

namespace server {

// Nothing returned means carry on; a number is the exit code to end the process with. In that case
// options may be partly filled.
std::optional<int> ServerOptions::parse(int argc, char** argv, ServerOptions& options) {
    CLI::App app{"zibos-server: the stand-in game server"};
    std::string level = "info";
    // A local, so that options.adminPort is set only when the option was given. "--admin-port 0"
    // counts as given and stores 0.
    std::uint16_t adminPort = 0;
    app.add_option("--bind", options.bindAddress, "Address to listen on (beyond loopback only with TLS)")
        ->capture_default_str();
    app.add_option("--port", options.port, "Game port (0 picks a free one)")->capture_default_str();
    app.add_option("--db", options.databasePath, "SQLite database file, created on first run")
        ->capture_default_str();
    app.add_option("--log-level", level, "debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error"}))
        ->capture_default_str();
    auto* admin = app.add_option("--admin-port", adminPort, "Operator port on 127.0.0.1 (off unless given)");
    app.add_option("--hash-threads", options.hashThreads,
                   "Password hashing workers (one per core by default)")
        ->check(CLI::Range(1u, 256u))
        ->capture_default_str();
    app.add_option("--max-users", options.maxUsers, "Users online at most")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1'000'000}))
        ->capture_default_str();
    app.add_flag("--cheap-hashing", options.cheapHashing, "Least Argon2id cost (load runs only)");
    app.add_option("--idle-timeout", options.idleTimeoutSeconds,
                   "Seconds without traffic before a session closes")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_flag("--spectators", options.spectators,
                 "Asking for a stage only played elsewhere watches that match");
    app.add_flag("--test-trust-facebook", options.trustFacebookTokens,
                 "Tests only: accept any Facebook id with any token (there is no network to check it)");
    auto* certificate =
        app.add_option("--tls-cert", options.tlsCertificateFile,
                       "PEM certificate chain: the game port speaks TLS (needed beyond loopback)");
    auto* key = app.add_option("--tls-key", options.tlsKeyFile, "PEM private key of --tls-cert");
    // Each needs the other: a certificate without its key, or a key alone, is a parse error.
    certificate->needs(key);
    key->needs(certificate);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as an exception; exit prints the help and gives 0,
        // while for a real error it prints the message and gives a non-zero code.
        return app.exit(e);
    }
    Log::parseLevel(level, options.logLevel);
    if (admin->count() > 0) {
        options.adminPort = adminPort;
    }
    return std::nullopt;
}

} // namespace server
