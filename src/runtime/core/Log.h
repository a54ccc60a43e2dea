#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace runtime {

enum class LogLevel { Debug, Info, Warning, Error };

// One line per event, "Class >> operation >> details", so a run can be read
// back as a story of what each class did. Tests swap the sink to assert on it.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void debug(std::string_view cls, std::string_view op, std::string_view details = {});
    static void info(std::string_view cls, std::string_view op, std::string_view details = {});
    static void warn(std::string_view cls, std::string_view op, std::string_view details = {});
    static void error(std::string_view cls, std::string_view op, std::string_view details = {});
    static void write(LogLevel level, std::string_view cls, std::string_view op, std::string_view details);

    static std::string format(std::string_view cls, std::string_view op, std::string_view details);

    // An empty sink restores the default one (standard error).
    static void setSink(Sink sink);
    static void setLevel(LogLevel level);
    static LogLevel level();
};

} // namespace runtime
