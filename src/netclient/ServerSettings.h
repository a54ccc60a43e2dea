#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace netclient {

// The connection settings of "srv-config.xml": root SrvNetConfig with ip,
// port, zone, debug and httpPort, and caFile, the certificate a server
// beyond loopback is checked against instead of the system's trust store.
struct ServerSettings {
    std::string ip;
    std::uint16_t port = 0;
    std::string zone;
    bool debug = false;
    std::uint16_t httpPort = 8080;
    // Relative to the settings file's folder, or absolute; empty for the system's.
    std::string caFile;

    // Nothing when the file is missing, is not well-formed XML, or holds a
    // value out of range; the log line says which.
    static std::optional<ServerSettings> load(const std::filesystem::path& file);
};

} // namespace netclient
