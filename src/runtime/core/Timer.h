#pragma once

#include "runtime/core/CallHandle.h"
#include "runtime/core/EventTarget.h"

#include <cstdint>
#include <memory>

namespace runtime {

class Scheduler;

// A counted timer: fires EventType::timer every delay, and EventType::timerComplete
// after the last of repeatCount firings (0 repeats forever). It must not outlive
// its scheduler; destroying or stopping it, even from another timer's listener
// in the same tick, means it fires no more.
class Timer : public EventTarget {
public:
    Timer(Scheduler& scheduler, std::int64_t delayMs, int repeatCount = 1);
    ~Timer() override;

    void start();
    void stop();
    // Stopped, count back to 0, ready to start again.
    void reset();
    bool running() const { return running_; }

    int currentCount() const { return count_; }
    int repeatCount() const { return repeatCount_; }
    std::int64_t delayMs() const { return delayMs_; }
    // Takes effect from the next firing scheduled.
    void setDelay(std::int64_t delayMs);
    void setRepeatCount(int repeatCount);

private:
    void schedule();
    void fire();

    Scheduler& scheduler_;
    std::int64_t delayMs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    CallHandle pending_;
    // Lets fire() notice that a listener destroyed this timer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace runtime
