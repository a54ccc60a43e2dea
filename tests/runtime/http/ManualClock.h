#pragma once

#include "runtime/core/Clock.h"

namespace runtime::testing {

// Test time that moves only when the test says so.
class ManualClock : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_ = 0;
};

} // namespace runtime::testing
