#pragma once

#include "host/HostOptions.h"

#include <string>
#include <variant>

namespace host {

// Turns argv into HostOptions. A bad option is an error with a message for
// the user, never a half-filled struct; "--help" asks main to print usage.
class CommandLine {
public:
    struct Error {
        int exitCode;
        std::string message;
    };
    using Result = std::variant<HostOptions, Error>;

    static Result parse(int argc, const char* const* argv);

    // "450x800" into width and height; both must be positive.
    static bool parseSize(const std::string& text, int& width, int& height);
    // "HOST:PORT" with a port in 1..65535.
    static bool parseServer(const std::string& text, std::string& host, std::uint16_t& port);
};

} // namespace host
