/*
 * Feeds a reconnect timer made-up times and chances, so neither a real clock nor real randomness
 * plays a part. A table pins the sequence of waits at three chance values, and a second test pins
 * how long a session must last before that sequence starts again.
 */
#include "orvex/controllers/ReconnectBackoff.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvex::test {
namespace {

// Losses one right after another, each wait drawn with the same chance.
std::vector<std::int64_t> waitsInARow(ReconnectBackoff& backoff, int losses, double chance) {
    std::vector<std::int64_t> waits;
    std::int64_t now = 0;
    for (int i = 0; i < losses; ++i) {
        waits.push_back(backoff.afterLoss(now, chance));
        now += waits.back() + 100;
        backoff.loggedIn(now);
        now += 100;
    }
    return waits;
}

TEST(ReconnectBackoff, TheFirstGoesAtOnceThenTheWaitsDoubleUpToTheCap) {
    struct Case {
        double chance;
        std::vector<std::int64_t> waits;
    };
    // The chance stretches a wait by up to its own length: 500 becomes 500 * 1.5 = 750 at 0.5, and
    // 999.9995, cut to 999, at 0.999999.
    for (const auto& c : {Case{0.0, {0, 500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}},
                          Case{0.5, {0, 750, 1500, 3000, 6000, 12000, 24000, 45000, 45000, 45000}},
                          Case{0.999999, {0, 999, 1999, 3999, 7999, 15999, 31999, 59999, 59999, 59999}}}) {
        SCOPED_TRACE(c.chance);
        ReconnectBackoff backoff;
        EXPECT_EQ(waitsInARow(backoff, 10, c.chance), c.waits);
    }
}

TEST(ReconnectBackoff, ASessionThatHeldStartsAfresh) {
    ReconnectBackoff backoff;
    waitsInARow(backoff, 4, 0.0);
    backoff.loggedIn(100'000);
    // 59,999 ms after the login, so the fifth wait follows; the 60,000 ms below reset the
    // sequence.
    EXPECT_EQ(backoff.afterLoss(159'999, 0.0), 4000) << "not yet steady";
    backoff.loggedIn(200'000);
    EXPECT_EQ(backoff.afterLoss(260'000, 0.0), 0) << "a minute logged in";
    EXPECT_EQ(backoff.afterLoss(260'100, 0.0), 500);
    EXPECT_EQ(backoff.afterLoss(400'000, 0.0), 1000) << "no login between: still breaking";
}

} // namespace
} // namespace orvex::test
