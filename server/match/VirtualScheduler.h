#pragma once

#include "server/match/Scheduler.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace server::match {

// Time that moves only when told: advance() runs every timer that falls due,
// in order of due time and then of scheduling, including timers scheduled by
// the ones it runs.
class VirtualScheduler : public Scheduler {
public:
    TimerId after(std::int64_t delayMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    void advance(std::int64_t ms);
    // Runs timers until none is left or the limit passes; false when the limit stopped it.
    bool runUntilIdle(std::int64_t limitMs);
    std::int64_t now() const { return now_; }
    std::size_t pending() const { return timers_.size(); }

private:
    using Key = std::pair<std::int64_t, TimerId>;
    bool runNextDueBy(std::int64_t deadline);

    std::int64_t now_ = 0;
    TimerId nextId_ = 1;
    std::map<Key, std::function<void()>> timers_;
    std::unordered_map<TimerId, Key> keys_;
};

} // namespace server::match
