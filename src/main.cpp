/*
 * Turns the command line into a running program. The parsed options get their directories
 * resolved, are logged, and are then copied into separate settings for the runtime, the device and
 * the game. A headless or a window host drives the session, and what its run() returns becomes the
 * exit code. The objects live on the stack of run() and refer to one another, so their order of
 * construction and destruction matters.
 */
#include "AppHost.h"
#include "host/CommandLine.h"
#include "host/HeadlessHost.h"
#include "host/HostSession.h"
#include "host/ScriptParser.h"
#include "host/WindowHost.h"
#include "runtime/core/Log.h"
#include "runtime/core/RealClock.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/store/DataDirectory.h"

#include <iostream>

namespace {

constexpr int headlessPollWaitMs = 5;

// An option left empty is logged by where its value will come from, "from settings" or "from
// locale", so the line shows what was not set by hand.
void logOptions(const host::HostOptions& o) {
    const std::string server = o.serverHost.empty() ? std::string("from settings")
                                                    : o.serverHost + ":" + std::to_string(o.serverPort);
    runtime::Log::info("main", "options",
                       std::string(o.headless ? "headless" : "window") + " " + std::to_string(o.width) + "x" +
                           std::to_string(o.height) + ", server " + server + ", home " + o.homeDir +
                           ", data " + o.dataDir + ", lang " + (o.lang.empty() ? "from locale" : o.lang) +
                           ", os " + o.os + (o.offline ? ", offline" : ""));
}

runtime::DeviceSettings deviceSettingsOf(const host::HostOptions& o) {
    runtime::DeviceSettings settings;
    settings.language = o.lang;
    settings.os = o.os;
    settings.offline = o.offline;
    settings.stageWidth = o.width;
    settings.stageHeight = o.height;
    return settings;
}

orvex::ConnectionOptions connectionOptionsOf(const host::HostOptions& o) {
    orvex::ConnectionOptions connection;
    // A port without a host has no effect: the address stays unset and the settings file's own
    // address applies.
    if (!o.serverHost.empty()) {
        connection.serverAddress.emplace(o.serverHost, o.serverPort);
    }
    // Headless time runs as fast as the CPU allows; a few real milliseconds
    // on the socket each frame let a server in another process keep up.
    connection.pollWaitMs = o.headless ? headlessPollWaitMs : 0;
    return connection;
}

int run(host::HostOptions options) {
    // Resolved before logging, so the log shows the directory really used.
    options.homeDir = runtime::DataDirectory::resolve(options.homeDir).string();
    if (options.dataDir.empty()) {
        options.dataDir = ZIBOS_DATA_ROOT;
    }
    logOptions(options);
    std::vector<host::ScriptAction> script;
    // The script is read before the runtime exists, so an unreadable one ends with exit code 2 and
    // no window opens.
    if (!options.scriptPath.empty()) {
        auto loaded = host::ScriptParser::load(options.scriptPath);
        if (!loaded) {
            std::cerr << "zibos: cannot read the script " << options.scriptPath << "\n";
            return 2;
        }
        script = std::move(*loaded);
    }
    runtime::Runtime::Settings settings;
    settings.stageWidth = options.width;
    settings.stageHeight = options.height;
    // The empty pointer is typed as Clock so that both branches give the same pointer type.
    auto clock =
        options.headless ? std::shared_ptr<runtime::Clock>() : std::make_shared<runtime::RealClock>();
    runtime::Runtime runtime(settings, clock);
    runtime::Device device(deviceSettingsOf(options));
    runtime.addPollable(&device);
    int code = 0;
    {
        // This inner scope destroys the session and then the game, which both use the runtime,
        // before the device is unregistered and destroyed below.
        app::AppHost::Settings hostSettings;
        hostSettings.dataRoot = options.dataDir;
        hostSettings.homeDir = options.homeDir;
        hostSettings.silentAudio = options.headless;
        hostSettings.connection = connectionOptionsOf(options);
        app::AppHost game(runtime, device, std::move(hostSettings));
        host::HostSession session(runtime, options, std::move(script));
        code = options.headless ? host::HeadlessHost(runtime, session).run()
                                : host::WindowHost(runtime, session, device, "Zibos Rururi").run();
    }
    runtime.removePollable(&device);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = host::CommandLine::parse(argc, argv);
    // An Error may carry exit code 0; its message then goes to standard output instead of the
    // error stream.
    if (const auto* error = std::get_if<host::CommandLine::Error>(&parsed)) {
        (error->exitCode == 0 ? std::cout : std::cerr) << error->message << "\n";
        return error->exitCode;
    }
    return run(std::get<host::HostOptions>(parsed));
}
