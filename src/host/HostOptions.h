#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Everything the command line can set; the hosts read the drawing and timing
// parts, the app reads the rest when it starts.
struct HostOptions {
    bool headless = false;
    std::optional<double> runForSeconds;
    std::string snapshotPath;
    std::string dumpPath;
    std::string scriptPath;
    std::string serverHost;
    std::uint16_t serverPort = 0;
    std::string homeDir;
    std::string dataDir;
    std::string lang;
    std::string os = "android";
    int width = 450;
    int height = 800;
    bool offline = false;
};

} // namespace host
