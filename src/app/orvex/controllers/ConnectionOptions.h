#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace orvex {

// How this run reaches its server beyond the settings file: an address from
// the command line, and how long a poll may wait on the socket. A headless
// run against a server in another process waits, so that its virtual clock
// does not outrun the server's answers.
struct ConnectionOptions {
    std::optional<std::pair<std::string, std::uint16_t>> serverAddress;
    int pollWaitMs = 0;
};

} // namespace orvex
