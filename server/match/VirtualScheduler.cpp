/*
 * Keeps timers sorted by due time and then by id, and moves the clock to each one's due time as it
 * runs.
 */
#include "server/match/VirtualScheduler.h"

namespace server::match {

TimerId VirtualScheduler::after(std::int64_t delayMs, std::function<void()> fn) {
    const TimerId id = nextId_++;
    const Key key{now_ + (delayMs < 0 ? 0 : delayMs), id};
    timers_.emplace(key, std::move(fn));
    keys_.emplace(id, key);
    return id;
}

void VirtualScheduler::cancel(TimerId id) {
    const auto found = keys_.find(id);
    if (found == keys_.end()) {
        return;
    }
    timers_.erase(found->second);
    keys_.erase(found);
}

bool VirtualScheduler::runNextDueBy(std::int64_t deadline) {
    if (timers_.empty() || timers_.begin()->first.first > deadline) {
        return false;
    }
    auto first = timers_.begin();
    now_ = first->first.first;
    auto fn = std::move(first->second);
    // The entry leaves both maps before fn runs, so the callback may schedule or cancel timers,
    // even its own, without upsetting this call.
    keys_.erase(first->first.second);
    timers_.erase(first);
    fn();
    return true;
}

void VirtualScheduler::advance(std::int64_t ms) {
    const std::int64_t deadline = now_ + ms;
    while (runNextDueBy(deadline)) {
    }
    now_ = deadline;
}

bool VirtualScheduler::runUntilIdle(std::int64_t limitMs) {
    const std::int64_t deadline = now_ + limitMs;
    while (runNextDueBy(deadline)) {
    }
    // The clock stays at the last timer run, whereas advance() always ends at its deadline.
    return timers_.empty();
}

} // namespace server::match
