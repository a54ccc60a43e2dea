#include "server/UserIdPool.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(UserIdPoolTest, HandsOutOneToOneHundredTwentySevenThenRefuses) {
    UserIdPool pool;
    for (int expected = 1; expected <= 127; ++expected) {
        ASSERT_EQ(pool.acquire(), expected);
    }
    EXPECT_EQ(pool.acquire(), std::nullopt);
    pool.release(64);
    EXPECT_EQ(pool.acquire(), 64);
}

TEST(UserIdPoolTest, ReusesTheLowestFreedIdAndIgnoresStrangers) {
    UserIdPool pool;
    for (int i = 0; i < 5; ++i) {
        pool.acquire();
    }
    pool.release(4);
    pool.release(2);
    for (int stranger : {0, -1, 128, 2}) {
        pool.release(stranger);
    }
    EXPECT_EQ(pool.inUse(), 3);
    EXPECT_EQ(pool.acquire(), 2);
    EXPECT_EQ(pool.acquire(), 4);
    EXPECT_EQ(pool.acquire(), 6);
}

} // namespace
} // namespace server
