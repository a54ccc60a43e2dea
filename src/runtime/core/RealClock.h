#pragma once

#include "runtime/core/Clock.h"

#include <chrono>

namespace runtime {

// Wall time on a monotonic source, for the window host.
class RealClock : public Clock {
public:
    RealClock();
    std::int64_t nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace runtime
