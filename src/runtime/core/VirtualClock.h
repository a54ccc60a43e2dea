#pragma once

#include "runtime/core/Clock.h"

namespace runtime {

// A clock that only moves when told to, so tests and headless runs are
// deterministic and never wait on real time.
class VirtualClock : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    // Negative steps are ignored: time never goes backwards.
    void advance(std::int64_t ms);
    // Moves to an absolute time; earlier times are ignored.
    void advanceTo(std::int64_t ms);

private:
    std::int64_t now_ = 0;
};

} // namespace runtime
