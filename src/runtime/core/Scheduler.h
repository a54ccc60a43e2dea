#pragma once

#include "runtime/core/CallHandle.h"
#include "runtime/core/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace runtime {

struct ScheduledCall;

// Delayed calls on the app's one thread. Calls due together run by due time,
// then in the order they were scheduled; a call cancelled by an earlier one in
// the same run does not run. Nothing runs inside the call that scheduled it.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs fn once, delayMs from now (a negative delay counts as 0). An owner
    // lets cancelAll stop everything a retired object left behind.
    CallHandle callLater(std::int64_t delayMs, std::function<void()> fn, const void* owner = nullptr);
    void cancelAll(const void* owner);

    // Runs every call due by now that was queued before this run began; calls
    // queued meanwhile wait for the next run even when already due.
    void runDue();
    // Drops cancelled entries at the front on the way.
    std::optional<std::int64_t> nextDueMs();
    std::size_t pendingCount() const;

    std::int64_t nowMs() const { return clock_.nowMs(); }
    const Clock& clock() const { return clock_; }

private:
    using Entry = std::shared_ptr<ScheduledCall>;
    static bool later(const Entry& a, const Entry& b);
    void dropCancelledTop();
    void compactIfMostlyCancelled();

    const Clock& clock_;
    std::vector<Entry> heap_;
    std::uint64_t nextSequence_ = 0;
    std::size_t compactAt_ = 64;
};

} // namespace runtime
