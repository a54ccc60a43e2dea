/*
 * Joins a class, an operation and details into one line and hands it to a replaceable sink. The
 * level helpers go through write, which drops lines below the current level. Sink and level live
 * in one shared state object, so a change to either applies from the next line written.
 */
#include "runtime/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace runtime {

namespace {

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    // Reached only by a value outside the four enumerators, such as a cast integer.
    return spdlog::level::info;
}

void writeToStderr(LogLevel level, std::string_view line) {
    // Built once, on the first line written; spdlog throws if the same logger name is registered
    // twice.
    static const auto logger = [] {
        auto created = spdlog::stderr_color_st("zibos");
        created->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // Log::write has already filtered, and spdlog's default level of info would drop debug
        // lines here.
        created->set_level(spdlog::level::trace);
        return created;
    }();
    // Passed as an argument, not as the format string, so braces in the line print as they stand.
    logger->log(toSpdlog(level), "{}", line);
}

struct LogState {
    Log::Sink sink = writeToStderr;
    LogLevel level = LogLevel::Info;
};

LogState& state() {
    static LogState instance;
    return instance;
}

} // namespace

std::string Log::format(std::string_view cls, std::string_view op, std::string_view details) {
    std::string line;
    // The extra 8 covers two separators of four characters each.
    line.reserve(cls.size() + op.size() + details.size() + 8);
    line.append(cls).append(" >> ").append(op);
    if (!details.empty()) {
        line.append(" >> ").append(details);
    }
    return line;
}

void Log::write(LogLevel level, std::string_view cls, std::string_view op, std::string_view details) {
    // Relies on the enumerators running from least to most severe; a dropped line is never
    // formatted.
    if (level < state().level) {
        return;
    }
    state().sink(level, format(cls, op, details));
}

void Log::debug(std::string_view cls, std::string_view op, std::string_view details) {
    write(LogLevel::Debug, cls, op, details);
}

void Log::info(std::string_view cls, std::string_view op, std::string_view details) {
    write(LogLevel::Info, cls, op, details);
}

void Log::warn(std::string_view cls, std::string_view op, std::string_view details) {
    write(LogLevel::Warning, cls, op, details);
}

void Log::error(std::string_view cls, std::string_view op, std::string_view details) {
    write(LogLevel::Error, cls, op, details);
}

void Log::setSink(Sink sink) {
    state().sink = sink ? std::move(sink) : Sink(writeToStderr);
}

void Log::setLevel(LogLevel level) {
    state().level = level;
}

LogLevel Log::level() {
    return state().level;
}

} // namespace runtime
