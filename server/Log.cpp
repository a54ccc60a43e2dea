/*
 * Turns each log call into one line and hands it to an optional capture and to standard error. The
 * four level functions all end in write, which drops lines below the set level, escapes the
 * operation and details, and then delivers under one mutex. The settings live in a single LogState
 * made on first use.
 */
#include "server/Log.h"

#include "server/LogEscape.h"

#include <atomic>
#include <mutex>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <string>

namespace server {

namespace {

// An operation may carry a command name from outside; details a few values.
constexpr std::size_t maxOperationBytes = 160;
constexpr std::size_t maxDetailsBytes = 1024;

// The mutex guards capture and keeps the two outputs in the same order; level and quiet are atomic
// because they are read and set without it.
struct LogState {
    std::mutex mutex;
    Log::Capture capture;
    std::atomic<LogLevel> level{LogLevel::Info};
    std::atomic<bool> quiet{false};
    std::shared_ptr<spdlog::logger> logger = [] {
        auto created = std::make_shared<spdlog::logger>("zibos-server",
                                                        std::make_shared<spdlog::sinks::stderr_sink_mt>());
        created->set_pattern("%H:%M:%S.%e %l %v");
        // Lets every level through, since write has already filtered; spdlog's own default of info
        // would swallow debug lines.
        created->set_level(spdlog::level::trace);
        return created;
    }();
};

LogState& state() {
    static LogState instance;
    return instance;
}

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
    return spdlog::level::info;
}

} // namespace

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

void Log::setLevel(LogLevel level) {
    state().level = level;
}

bool Log::enabled(LogLevel level) {
    // Relies on LogLevel being declared from least to most severe: at Warning, Info is dropped
    // while Warning and Error pass.
    return level >= state().level.load();
}

// On false, out keeps the value it had, so a caller's default survives.
bool Log::parseLevel(std::string_view text, LogLevel& out) {
    if (text == "debug") {
        out = LogLevel::Debug;
    } else if (text == "info") {
        out = LogLevel::Info;
    } else if (text == "warning" || text == "warn") {
        out = LogLevel::Warning;
    } else if (text == "error") {
        out = LogLevel::Error;
    } else {
        return false;
    }
    return true;
}

void Log::setCapture(Capture capture) {
    // Keeps the capture from being replaced while write is calling it on another thread.
    std::lock_guard lock(state().mutex);
    state().capture = std::move(capture);
}

void Log::setQuiet(bool quiet) {
    state().quiet = quiet;
}

void Log::write(LogLevel level, std::string_view cls, std::string_view op, std::string_view details) {
    if (!enabled(level)) {
        return;
    }
    // Details carry values from outside: escaped here, so no caller can forget.
    std::string line;
    line.append(cls).append(" >> ").append(escapeForLog(op, maxOperationBytes));
    if (!details.empty()) {
        line.append(" >> ").append(escapeForLog(details, maxDetailsBytes));
    }
    std::lock_guard lock(state().mutex);
    if (state().capture) {
        // Runs with the mutex held, so a capture must not log or call setCapture itself. The line
        // is a view of a local string: copy it to keep it.
        state().capture(level, line);
    }
    if (!state().quiet) {
        // The line goes in as an argument, not as the format, so braces inside it are printed as
        // they are.
        state().logger->log(toSpdlog(level), "{}", line);
    }
}

} // namespace server
