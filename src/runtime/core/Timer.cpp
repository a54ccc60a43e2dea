/*
 * Runs a repeating or counted timer as a chain of single scheduler calls, with at most one
 * pending. start schedules the first, and each firing schedules the next before telling listeners.
 * Listeners may stop, restart or destroy the timer from inside the event.
 */
#include "runtime/core/Timer.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scheduler.h"

#include <string>

namespace runtime {

namespace {

// A repeating timer at 0 ms would fire again and again within one tick.
std::int64_t sanitizedDelay(std::int64_t delayMs) {
    if (delayMs < 1) {
        Log::warn("Timer", "delay", "delay " + std::to_string(delayMs) + " ms raised to 1 ms");
        return 1;
    }
    return delayMs;
}

int sanitizedRepeat(int repeatCount) {
    if (repeatCount < 0) {
        Log::warn("Timer", "repeatCount", "negative count " + std::to_string(repeatCount) + " means forever");
        return 0;
    }
    return repeatCount;
}

} // namespace

Timer::Timer(Scheduler& scheduler, std::int64_t delayMs, int repeatCount)
    : scheduler_(scheduler)
    , delayMs_(sanitizedDelay(delayMs))
    , repeatCount_(sanitizedRepeat(repeatCount)) {}

Timer::~Timer() {
    *alive_ = false;
    pending_.cancel();
}

void Timer::start() {
    if (running_) {
        return;
    }
    // Without this, a timer that had used up its count would fire once more and finish at once.
    if (repeatCount_ != 0 && count_ >= repeatCount_) {
        // A spent timer starts over, as a fresh one would.
        count_ = 0;
    }
    running_ = true;
    schedule();
}

void Timer::stop() {
    running_ = false;
    pending_.cancel();
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(std::int64_t delayMs) {
    delayMs_ = sanitizedDelay(delayMs);
}

void Timer::setRepeatCount(int repeatCount) {
    // A limit set at or below the current count makes the next firing the last: at count 5 with a
    // limit of 3, the sixth ends it.
    repeatCount_ = sanitizedRepeat(repeatCount);
}

void Timer::schedule() {
    pending_ = scheduler_.callLater(
        delayMs_, [this] { fire(); }, this);
}

void Timer::fire() {
    ++count_;
    const bool last = repeatCount_ != 0 && count_ >= repeatCount_;
    if (last) {
        running_ = false;
    } else {
        // Scheduled before the event goes out, so a listener calling stop cancels this next call.
        schedule();
    }
    // A copy of the shared flag, still readable once the timer is gone.
    const auto alive = alive_;
    Event fired(EventType::timer);
    dispatchEvent(fired);
    // The flag is tested first, since members can't be read after destruction. A listener that
    // restarted the timer also suppresses the completion event.
    if (!*alive || !last || running_) {
        return;
    }
    Event completed(EventType::timerComplete);
    dispatchEvent(completed);
}

} // namespace runtime
