/*
 * Pins down when delayed calls run and how they are cancelled. A test schedules calls against a
 * virtual clock, moves the clock and then asks the scheduler to run what is due. Calls leave their
 * names in a shared list, whose order shows the order of running. Handles cancel single calls, and
 * an owner key cancels a group.
 */
#include "runtime/core/Scheduler.h"

#include "runtime/core/VirtualClock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace runtime {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void runAt(std::int64_t ms) {
        clock.advanceTo(ms);
        scheduler.runDue();
    }

    // Declared before the scheduler, which is built from it, since members are constructed in this
    // order and destroyed in reverse.
    VirtualClock clock;
    Scheduler scheduler{clock};
    std::vector<std::string> fired;
};

TEST_F(SchedulerTest, RunsByDueTimeThenBySchedulingOrder) {
    scheduler.callLater(200, [this] { fired.push_back("b200"); });
    scheduler.callLater(100, [this] { fired.push_back("a100"); });
    scheduler.callLater(200, [this] { fired.push_back("c200"); });
    scheduler.callLater(100, [this] { fired.push_back("d100"); });

    runAt(199);
    EXPECT_EQ(fired, (std::vector<std::string>{"a100", "d100"}));
    runAt(500);
    EXPECT_EQ(fired, (std::vector<std::string>{"a100", "d100", "b200", "c200"}));
}

TEST_F(SchedulerTest, NothingRunsBeforeItsTimeOrInsideTheCallThatScheduledIt) {
    scheduler.callLater(0, [this] { fired.push_back("zero"); });
    // A negative delay counts as 0. Kept at -50 it would sort ahead of the zero call, and the
    // expected order shows that it does not.
    scheduler.callLater(-50, [this] { fired.push_back("negative"); });
    EXPECT_TRUE(fired.empty());
    scheduler.runDue();
    EXPECT_EQ(fired, (std::vector<std::string>{"zero", "negative"}));
}

TEST_F(SchedulerTest, CallScheduledDuringARunWaitsForTheNextRun) {
    scheduler.callLater(10, [this] {
        fired.push_back("first");
        // Due at once, yet held for the next runDue even though the clock does not move in
        // between. Otherwise a call that reschedules itself with no delay could keep one run going
        // forever.
        scheduler.callLater(0, [this] { fired.push_back("queued inside"); });
    });
    runAt(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    scheduler.runDue();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "queued inside"}));
}

TEST_F(SchedulerTest, CancelFromAnEarlierCallInTheSameRunStopsTheLaterOne) {
    // Declared first because the canceller captures it by reference; it is filled in only after
    // that call is scheduled. Both calls are due at 100 ms, so scheduling order puts the canceller
    // first.
    CallHandle later;
    scheduler.callLater(100, [&] {
        fired.push_back("canceller");
        later.cancel();
    });
    later = scheduler.callLater(100, [this] { fired.push_back("cancelled"); });
    runAt(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"canceller"}));
    EXPECT_FALSE(later.pending());
}

TEST_F(SchedulerTest, HandleReportsPendingUntilRunOrCancelled) {
    CallHandle ran = scheduler.callLater(5, [] {});
    CallHandle cancelled = scheduler.callLater(5, [] {});
    CallHandle empty;
    EXPECT_TRUE(ran.pending());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());
    runAt(5);
    EXPECT_FALSE(ran.pending());
    // Cancelling an empty handle, or one whose call has already run, does nothing.
    empty.cancel();
    ran.cancel();
    EXPECT_FALSE(empty.pending());
}

// The last argument is the owner, and the addresses of the two counters serve as distinct keys.
TEST_F(SchedulerTest, CancelAllStopsOnlyThatOwnersCalls) {
    int retired = 0, current = 0;
    scheduler.callLater(
        10, [&] { ++retired; }, &retired);
    scheduler.callLater(
        20, [&] { ++retired; }, &retired);
    scheduler.callLater(
        10, [&] { ++current; }, &current);
    scheduler.cancelAll(&retired);
    runAt(100);
    EXPECT_EQ(retired, 0);
    EXPECT_EQ(current, 1);
}

// With nothing scheduled the result is empty. Cancelling the call at 10 ms moves the next due time
// to 30.
TEST_F(SchedulerTest, NextDueSkipsCancelledCalls) {
    EXPECT_FALSE(scheduler.nextDueMs());
    auto soon = scheduler.callLater(10, [] {});
    scheduler.callLater(30, [] {});
    soon.cancel();
    EXPECT_EQ(scheduler.nextDueMs(), 30);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

// Each pass cancels the previous call before adding another, so one of the 10000 is left. The
// clock stands still, which keeps its due time at 1000.
TEST_F(SchedulerTest, ManyRestartsKeepTheQueueSmall) {
    CallHandle handle;
    for (int i = 0; i < 10000; ++i) {
        handle.cancel();
        handle = scheduler.callLater(1000, [] {});
    }
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    EXPECT_EQ(scheduler.nextDueMs(), 1000);
}

} // namespace
} // namespace runtime
