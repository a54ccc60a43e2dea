/*
 * Runs the command line parser on made-up argument lists and checks which of its two results comes
 * back: the filled options, or an error with an exit code and a message. Each test asks which
 * alternative the variant holds before taking it out, since std::get throws on the wrong one.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace host {
namespace {

CommandLine::Result parse(std::vector<const char*> args) {
    // Puts a program name in front, as main() receives it, so the tests list only the real
    // arguments. The list is taken by value, so the caller's copy stays as it was.
    args.insert(args.begin(), "zibos");
    return CommandLine::parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, DefaultsArePortraitWindowOnAndroid) {
    const auto result = parse({});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(result));
    const auto& options = std::get<HostOptions>(result);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.runForSeconds.has_value());
    EXPECT_EQ(options.width, 450);
    EXPECT_EQ(options.height, 800);
    EXPECT_EQ(options.os, "android");
    EXPECT_FALSE(options.offline);
}

TEST(CommandLineTest, EveryOptionReachesTheStruct) {
    // Values such as 720x1280 differ from the default 450x800, so an ignored option shows up.
    const auto result =
        parse({"--headless", "--run-for",  "2.5",      "--snapshot", "a.png",          "--dump",
               "a.json",     "--script",   "s.txt",    "--server",   "127.0.0.1:9933", "--home",
               "/h",         "--data-dir", "/d",       "--lang",     "es-ES",          "--os",
               "iOS",        "--size",     "720x1280", "--offline"});
    ASSERT_TRUE(std::holds_alternative<HostOptions>(result));
    const auto& o = std::get<HostOptions>(result);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.runForSeconds.value_or(-1), 2.5);
    EXPECT_EQ(o.snapshotPath, "a.png");
    EXPECT_EQ(o.dumpPath, "a.json");
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.serverHost, "127.0.0.1");
    EXPECT_EQ(o.serverPort, 9933);
    EXPECT_EQ(o.homeDir, "/h");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.lang, "es-ES");
    EXPECT_EQ(o.os, "iOS");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.offline);
}

TEST(CommandLineTest, BadOptionsAreErrorsWithAMessage) {
    // Port 0 and 70000 lie outside 1 to 65535, ":9933" has no host, and "12ab" only begins as a
    // number. In "0x800" the width is 0; it isn't meant as a hexadecimal number.
    const std::vector<std::vector<const char*>> cases = {
        {"--size", "450"},         {"--size", "0x800"},       {"--size", "ax800"},     {"--size", "450x-1"},
        {"--server", "localhost"}, {"--server", "host:0"},    {"--server", "h:70000"}, {"--server", ":9933"},
        {"--os", "windows"},       {"--run-for", "-1"},       {"--run-for", "soon"},   {"--frobnicate"},
        {"--size", "99999x2"},     {"--server", "host:12ab"},
    };
    for (const auto& args : cases) {
        const auto result = parse(args);
        ASSERT_TRUE(std::holds_alternative<CommandLine::Error>(result)) << args[0] << " " << args.back();
        const auto& error = std::get<CommandLine::Error>(result);
        EXPECT_NE(error.exitCode, 0) << args.back();
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(CommandLineTest, HelpExitsCleanlyWithUsage) {
    const auto result = parse({"--help"});
    // Help comes back as the error alternative with exit code 0, so holding an Error doesn't by
    // itself mean failure.
    ASSERT_TRUE(std::holds_alternative<CommandLine::Error>(result));
    EXPECT_EQ(std::get<CommandLine::Error>(result).exitCode, 0);
    EXPECT_NE(std::get<CommandLine::Error>(result).message.find("--snapshot"), std::string::npos);
}

} // namespace
} // namespace host
