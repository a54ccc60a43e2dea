#pragma once

#include <cstdint>

namespace runtime {

// Time is injected: the window runs on a real clock, tests and headless runs
// on a virtual one that only moves when told to.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock was made; never goes backwards.
    virtual std::int64_t nowMs() const = 0;
};

} // namespace runtime
