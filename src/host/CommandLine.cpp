/*
 * Declares the options to CLI11, lets it parse argv, then checks by hand the two values with a
 * shape of their own, the stage size and the server address. The parsed options build up in a
 * local struct that is returned only once all checks pass; a failure returns an Error with an exit
 * code and a message instead. Both value parsers share one strict integer reader and write their
 * out-parameters only on success.
 */
#include "host/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace host {

namespace {

// The whole text must be a number: from_chars stops at the first character it can't use, so "12a"
// leaves ptr short of end and fails. A leading space or "+" and a value too big for int fail too.
bool parseInt(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Stages beyond this are surely a typo, and would ask for gigabytes of pixels.
constexpr int maxStageSide = 8192;

} // namespace

bool CommandLine::parseSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    // "450x800" splits at index 3 into "450" and "800"; "450x800x2" fails because "800x2" is not a
    // whole number.
    if (!parseInt(std::string_view(text).substr(0, cross), w) ||
        !parseInt(std::string_view(text).substr(cross + 1), h)) {
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxStageSide || h > maxStageSide) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool CommandLine::parseServer(const std::string& text, std::string& host, std::uint16_t& port) {
    // The last colon splits, so a host may hold colons itself: "::1:80" gives "::1" and 80.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    int value = 0;
    if (!parseInt(std::string_view(text).substr(colon + 1), value) || value < 1 || value > 65535) {
        return false;
    }
    host = text.substr(0, colon);
    port = static_cast<std::uint16_t>(value);
    return true;
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    HostOptions options;
    double runFor = -1;
    std::string size;
    std::string server;

    CLI::App app{"Zibos Rururi", "zibos"};
    app.add_flag("--headless", options.headless, "No window; a virtual clock as fast as the CPU allows");
    app.add_option("--run-for", runFor, "Stop after S seconds of app time")->check(CLI::NonNegativeNumber);
    app.add_option("--snapshot", options.snapshotPath, "At the end, save the last frame as PNG");
    app.add_option("--dump", options.dumpPath, "At the end, write the display list as JSON");
    app.add_option("--script", options.scriptPath, "Timed taps, presses, typing, keys, snapshots, dumps");
    app.add_option("--server", server, "Game server as HOST:PORT");
    app.add_option("--home", options.homeDir, "The user's data directory");
    app.add_option("--data-dir", options.dataDir, "The shipped data directory");
    app.add_option("--lang", options.lang, "System language, such as es-ES");
    app.add_option("--os", options.os, "Reported OS")->check(CLI::IsMember({"android", "iOS"}));
    app.add_option("--size", size, "Stage size WxH");
    app.add_flag("--offline", options.offline, "Report no active network interface");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help by throwing as well, with the Success code, so an Error with exit
        // code 0 carries the usage text.
        const bool help = error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success);
        return Error{error.get_exit_code(), help ? app.help() : std::string(error.what())};
    }
    if (!size.empty() && !parseSize(size, options.width, options.height)) {
        return Error{2, "--size: expected WxH with positive sides, got \"" + size + "\""};
    }
    if (!server.empty() && !parseServer(server, options.serverHost, options.serverPort)) {
        return Error{2, "--server: expected HOST:PORT, got \"" + server + "\""};
    }
    if (runFor >= 0) {
        options.runForSeconds = runFor;
    }
    return options;
}

} // namespace host
