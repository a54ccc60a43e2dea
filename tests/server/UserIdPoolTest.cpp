/*
 * Checks that the pool hands out the lowest free id, counting from 1, and reuses freed ids before
 * new ones.
 */
#include "server/UserIdPool.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(UserIdPoolTest, HandsOutIdsBeyondAByte) {
    UserIdPool pool;
    for (int expected = 1; expected <= 1000; ++expected) {
        ASSERT_EQ(pool.acquire(), expected);
    }
    EXPECT_EQ(pool.inUse(), 1000);
    pool.release(64);
    pool.release(1000);
    EXPECT_EQ(pool.acquire(), 64);
    EXPECT_EQ(pool.acquire(), 1000);
}

TEST(UserIdPoolTest, ReusesTheLowestFreedIdAndIgnoresStrangers) {
    UserIdPool pool;
    for (int i = 0; i < 5; ++i) {
        pool.acquire();
    }
    pool.release(4);
    pool.release(2);
    // Ids 1, 3 and 5 are held here. 0, -1 and 128 were not handed out and 2 is already free, so
    // only the first 5 counts, which leaves two in use.
    for (int stranger : {0, -1, 128, 2, 5, 5}) {
        pool.release(stranger);
    }
    EXPECT_EQ(pool.inUse(), 2);
    EXPECT_EQ(pool.acquire(), 2);
    EXPECT_EQ(pool.acquire(), 4);
    EXPECT_EQ(pool.acquire(), 5);
    EXPECT_EQ(pool.acquire(), 6);
}

} // namespace
} // namespace server
