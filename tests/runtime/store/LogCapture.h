#pragma once

#include "runtime/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace runtime::testing {

// Collects every log line while alive, so a test can check what was said and
// that a secret was never said.
class LogCapture {
public:
    LogCapture() {
        Log::setSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool mentions(std::string_view text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;
};

} // namespace runtime::testing
