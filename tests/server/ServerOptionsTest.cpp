/*
 * Checks how the server's command line turns into options: the defaults, the values read, and the
 * refusal of bad ones. Parsing returns an empty optional when the start may go on, and an exit
 * code when it may not.
 */
#include "server/ServerOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace server {
namespace {

std::optional<int> parse(std::vector<std::string> args, ServerOptions& options) {
    // Parsing expects the program's name as the first argument, as main() gets it. The pointers
    // are collected only after this insert, because it can move the strings; args is held by value
    // and keeps them alive during the call.
    args.insert(args.begin(), "zibos-server");
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    return ServerOptions::parse(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(ServerOptionsTest, DefaultsListenOnLoopbackWithoutOperatorPort) {
    ServerOptions options;
    EXPECT_EQ(parse({}, options), std::nullopt);
    EXPECT_EQ(options.bindAddress, "127.0.0.1");
    EXPECT_EQ(options.port, 9934);
    EXPECT_FALSE(options.adminPort);
    EXPECT_EQ(options.idleTimeoutSeconds, 300);
    EXPECT_FALSE(options.cheapHashing);
    EXPECT_FALSE(options.trustFacebookTokens);
}

TEST(ServerOptionsTest, ReadsEveryOption) {
    // The port and the operator port differ by one, so mixing up the two would be noticed.
    ServerOptions options;
    EXPECT_EQ(
        parse({"--port", "19934", "--db", "x.db", "--log-level", "debug", "--admin-port", "19935",
               "--max-users", "600", "--test-trust-facebook", "--tls-cert", "c.pem", "--tls-key", "k.pem"},
              options),
        std::nullopt);
    EXPECT_EQ(options.port, 19934);
    EXPECT_EQ(options.databasePath, "x.db");
    EXPECT_EQ(options.logLevel, LogLevel::Debug);
    EXPECT_EQ(options.adminPort, 19935);
    EXPECT_EQ(options.maxUsers, 600u);
    EXPECT_TRUE(options.trustFacebookTokens);
    EXPECT_EQ(options.tlsCertificateFile, "c.pem");
    EXPECT_EQ(options.tlsKeyFile, "k.pem");
}

TEST(ServerOptionsTest, RefusesBadValues) {
    // 70000 does not fit a 16-bit port, whose highest value is 65535. A certificate without its
    // key is refused, and so is a key without its certificate. The first entry spells out its type
    // because the loop cannot deduce one from bare braces.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--port", "70000"},
                                                 {"--log-level", "loud"},
                                                 {"--hash-threads", "0"},
                                                 {"--max-users", "0"},
                                                 {"--tls-cert", "c.pem"},
                                                 {"--tls-key", "k.pem"},
                                                 {"--unknown"}}) {
        ServerOptions options;
        const auto exitCode = parse(args, options);
        // The first check asks only whether there is an exit code; the second rejects a code of 0,
        // which would report success.
        ASSERT_TRUE(exitCode) << args[0];
        EXPECT_NE(*exitCode, 0) << args[0];
    }
}

} // namespace
} // namespace server
