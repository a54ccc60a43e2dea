/*
 * Pins down the timing the match tests rely on: the order of timers, cancelling, and when running
 * until idle gives up.
 */
#include "server/match/VirtualScheduler.h"

#include <gtest/gtest.h>
#include <string>

namespace server::match {
namespace {

TEST(VirtualScheduler, RunsByDueTimeThenByOrderOfScheduling) {
    VirtualScheduler clock;
    std::string ran;
    clock.after(20, [&] { ran += "c"; });
    clock.after(10, [&] { ran += "a"; });
    clock.after(10, [&] {
        ran += "b";
        clock.after(0, [&] { ran += "d"; }); // due now, still after what was scheduled first
    });
    // At 9 nothing is due; one more step reaches 10 and runs a, b and the nested d, while c waits
    // for 20.
    clock.advance(9);
    EXPECT_EQ(ran, "");
    clock.advance(1);
    EXPECT_EQ(ran, "abd");
    EXPECT_EQ(clock.now(), 10);
    clock.advance(10);
    EXPECT_EQ(ran, "abdc");
}

TEST(VirtualScheduler, CancelledTimersNeverRunAndCancellingTwiceIsHarmless) {
    VirtualScheduler clock;
    int runs = 0;
    const TimerId id = clock.after(5, [&] { ++runs; });
    clock.after(5, [&] { ++runs; });
    clock.cancel(id);
    clock.cancel(id);
    EXPECT_EQ(clock.pending(), 1u);
    clock.advance(5);
    EXPECT_EQ(runs, 1);
    clock.cancel(id);
    EXPECT_EQ(clock.pending(), 0u);
}

TEST(VirtualScheduler, RunUntilIdleStopsAtItsLimit) {
    VirtualScheduler clock;
    std::function<void()> again = [&] { clock.after(1000, again); };
    clock.after(1000, again);
    // Timers run at 1000 to 5000. The next is due at 6000, past 5500, so the clock stays at 5000.
    EXPECT_FALSE(clock.runUntilIdle(5500));
    EXPECT_EQ(clock.now(), 5000);
    VirtualScheduler quiet;
    quiet.after(300, [] {});
    EXPECT_TRUE(quiet.runUntilIdle(1000));
}

} // namespace
} // namespace server::match
