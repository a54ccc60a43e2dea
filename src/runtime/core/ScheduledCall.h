#pragma once

#include <cstdint>
#include <functional>

namespace runtime {

// One entry of the scheduler's queue; shared with the handles that name it.
struct ScheduledCall {
    std::int64_t dueMs = 0;
    std::uint64_t sequence = 0;
    const void* owner = nullptr;
    std::function<void()> fn;
    bool cancelled = false;
};

} // namespace runtime
