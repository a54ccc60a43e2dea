/*
 * Checks when a timer fires, how often and with what count, by moving a virtual clock and running
 * the scheduler behind it. Each firing sends a timer event and the last repeat is followed by a
 * completion event. Listeners write these with their times to a log that the tests compare as
 * text. Where one timer stops or destroys another, the clock jumps instead, so that all of them
 * fall due in one run.
 */
#include "runtime/core/Timer.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Scheduler.h"
#include "runtime/core/VirtualClock.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
namespace {

// A clock, a scheduler and a log of what fired when, stepped 1 ms at a time
// so each firing happens at its own time, as the tick would run it.
struct TimerHarness {
    void runUntil(std::int64_t ms) {
        while (clock.nowMs() < ms) {
            clock.advance(1);
            scheduler.runDue();
        }
    }
    // Logs "t@200#2" for a second firing at 200 ms and "t complete@300" for the end. The label is
    // captured by value because the listener outlives this call.
    void record(Timer& timer, const std::string& label) {
        timer.addListener(EventType::timer, [this, label, &timer](Event&) {
            log.push_back(label + "@" + std::to_string(clock.nowMs()) + "#" +
                          std::to_string(timer.currentCount()));
        });
        timer.addListener(EventType::timerComplete, [this, label](Event&) {
            log.push_back(label + " complete@" + std::to_string(clock.nowMs()));
        });
    }

    VirtualClock clock;
    Scheduler scheduler{clock};
    std::vector<std::string> log;
};

// Inheriting the harness lets the tests use clock, scheduler and log as their own members, fresh
// for each test.
class TimerTest : public ::testing::Test, protected TimerHarness {};

TEST(TimerRepeat, RepeatCountsAndCompletion) {
    struct Case {
        int repeat;
        std::int64_t runFor;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, 500, {"t@100#1", "t complete@100"}},
        {3, 500, {"t@100#1", "t@200#2", "t@300#3", "t complete@300"}},
        {0, 450, {"t@100#1", "t@200#2", "t@300#3", "t@400#4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        TimerHarness h;
        Timer timer(h.scheduler, 100, c.repeat);
        h.record(timer, "t");
        timer.start();
        h.runUntil(c.runFor);
        EXPECT_EQ(h.log, c.expected);
        // A repeat of 0 has no end, so that timer alone is still running after its case: by 450 ms
        // it has fired four times.
        EXPECT_EQ(timer.running(), c.repeat == 0);
    }
}

// The reset at 250 drops the firing due at 300 and sets the count to 0. Starting at 400 gives
// three full periods again, ending at 500, 600 and 700.
TEST_F(TimerTest, ResetStopsAndStartsCountingAfresh) {
    Timer timer(scheduler, 100, 3);
    record(timer, "t");
    timer.start();
    runUntil(250);
    timer.reset();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(timer.currentCount(), 0);
    runUntil(400);
    EXPECT_EQ(log, (std::vector<std::string>{"t@100#1", "t@200#2"}));
    timer.start();
    runUntil(800);
    EXPECT_EQ(log, (std::vector<std::string>{"t@100#1", "t@200#2", "t@500#1", "t@600#2", "t@700#3",
                                             "t complete@700"}));
}

// Stopped at 60 after one firing, the timer keeps its count of 1. The start at 200 waits a full 50
// ms, not the 40 that were left, and the firing at 250 completes the two repeats. A start after
// completion counts from 1 again.
TEST_F(TimerTest, StopKeepsTheCountAndStartAfterCompletionBeginsAgain) {
    Timer timer(scheduler, 50, 2);
    record(timer, "t");
    timer.start();
    runUntil(60);
    timer.stop();
    runUntil(200);
    EXPECT_EQ(timer.currentCount(), 1);
    timer.start();
    runUntil(250);
    EXPECT_EQ(log, (std::vector<std::string>{"t@50#1", "t@250#2", "t complete@250"}));
    timer.start();
    runUntil(300);
    EXPECT_EQ(log.back(), "t@300#1");
}

TEST_F(TimerTest, TimersDueTogetherFireInStartOrder) {
    // Built in the opposite order to their start, so the result shows that starting, not
    // construction, decides.
    Timer second(scheduler, 100, 1);
    Timer first(scheduler, 100, 1);
    record(first, "first");
    record(second, "second");
    first.start();
    second.start();
    runUntil(100);
    EXPECT_EQ(log, (std::vector<std::string>{"first@100#1", "first complete@100", "second@100#1",
                                             "second complete@100"}));
}

TEST_F(TimerTest, StoppedOrDestroyedByAnotherTimerInTheSameTickDoesNotFire) {
    auto victim = std::make_unique<Timer>(scheduler, 100, 0);
    Timer stopped(scheduler, 100, 0);
    Timer killer(scheduler, 100, 1);
    killer.addListener(EventType::timer, [&](Event&) {
        stopped.stop();
        // This is the reset of unique_ptr, which destroys the timer, not Timer::reset.
        victim.reset();
    });
    int victimFired = 0, stoppedFired = 0;
    // Started first so that it runs first among the three calls due at 100 ms, while the other two
    // are still waiting in the same run.
    killer.start();
    victim->addListener(EventType::timer, [&](Event&) { ++victimFired; });
    stopped.addListener(EventType::timer, [&](Event&) { ++stoppedFired; });
    victim->start();
    stopped.start();
    clock.advance(100);
    scheduler.runDue();
    clock.advance(500);
    scheduler.runDue();
    EXPECT_EQ(victimFired, 0);
    EXPECT_EQ(stoppedFired, 0);
}

TEST_F(TimerTest, DestroyedFromItsOwnListenerIsSafe) {
    auto timer = std::make_unique<Timer>(scheduler, 10, 1);
    bool completed = false;
    // Destroys the timer while it is sending its own event. With one repeat, completion would
    // follow at once, so the untouched flag shows that the timer sends nothing more after its
    // destruction.
    timer->addListener(EventType::timer, [&](Event&) { timer.reset(); });
    timer->addListener(EventType::timerComplete, [&](Event&) { completed = true; });
    timer->start();
    runUntil(20);
    EXPECT_EQ(timer, nullptr);
    EXPECT_FALSE(completed);
}

TEST_F(TimerTest, BadSettingsAreCorrectedNotObeyed) {
    // A delay of 0 becomes 1 ms, and a negative repeat count becomes 0, which means repeating
    // without end.
    Timer zeroDelay(scheduler, 0, -3);
    EXPECT_EQ(zeroDelay.delayMs(), 1);
    EXPECT_EQ(zeroDelay.repeatCount(), 0);
}

} // namespace
} // namespace runtime
