#pragma once

#include <functional>
#include <string_view>

namespace server {

enum class LogLevel { Debug, Info, Warning, Error };

// The server's log: one line per event, "Class >> operation >> details", on
// spdlog. Control characters in an operation or its details are escaped
// and each is length-capped, so values from outside cannot forge lines.
// Lines may come from the hashing workers too, so the sink is locked.
// Tests add a capture to read back what was logged.
class Log {
public:
    using Capture = std::function<void(LogLevel, std::string_view line)>;

    static void debug(std::string_view cls, std::string_view op, std::string_view details = {});
    static void info(std::string_view cls, std::string_view op, std::string_view details = {});
    static void warn(std::string_view cls, std::string_view op, std::string_view details = {});
    static void error(std::string_view cls, std::string_view op, std::string_view details = {});

    static void setLevel(LogLevel level);
    static bool enabled(LogLevel level);
    // Parses "debug", "info", "warning" (or "warn"), "error"; false on anything else.
    static bool parseLevel(std::string_view text, LogLevel& out);

    // An empty capture removes it; lines then go to standard error only.
    static void setCapture(Capture capture);
    // Keeps lines off standard error (tests that flood the log on purpose).
    static void setQuiet(bool quiet);

private:
    static void write(LogLevel level, std::string_view cls, std::string_view op, std::string_view details);
};

} // namespace server
