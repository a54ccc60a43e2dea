/*
 * Checks that database statements kept for reuse carry nothing from one use to the next. Each test
 * prepares the same text again, or changes the table, after an earlier use has gone out of scope
 * or while it is still open.
 */
#include "server/Database.h"

#include <gtest/gtest.h>
#include <vector>

namespace server {
namespace {

// Statements are kept for the next use of the same text: what one use
// leaves behind must not reach the next.
class StatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leaves two rows, 1 and 2, which the tests below rely on. Each test has its own database
        // in memory.
        ASSERT_TRUE(db.exec("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1), (2);"));
    }
    Database db{":memory:"};
};

TEST_F(StatementTest, AKeptStatementForgetsTheValuesOfItsLastUse) {
    {
        auto first = db.prepare("SELECT ?1");
        first.bind(1, std::int64_t{7});
        ASSERT_TRUE(first.step());
        EXPECT_EQ(first.integer(0), 7);
    }
    // Nothing is bound this time. SQLite reads an unbound parameter as NULL, so a 7 here would be
    // left over from the first use.
    auto again = db.prepare("SELECT ?1");
    ASSERT_TRUE(again.step());
    EXPECT_TRUE(again.isNull(0));
}

TEST_F(StatementTest, ThePendingRowsOfAKeptStatementHoldNothing) {
    {
        auto reading = db.prepare("SELECT n FROM t");
        ASSERT_TRUE(reading.step()) << "left with a row still to read";
    }
    // SQLite refuses to drop a table while a statement is still reading from it, so success shows
    // that leaving the scope ended the read.
    EXPECT_TRUE(db.exec("DROP TABLE t")) << "a statement still running would keep the table locked";
}

TEST_F(StatementTest, TheSameTextRunsTwiceAtOnce) {
    std::vector<std::int64_t> pairs;
    auto outer = db.prepare("SELECT n FROM t ORDER BY n");
    while (outer.step()) {
        auto inner = db.prepare("SELECT n FROM t ORDER BY n");
        while (inner.step()) {
            // Outer row times ten plus inner row, so 21 means outer 2 and inner 1. If both loops
            // shared one running statement, the inner one would disturb the outer one's position
            // and the four pairs would not come out.
            pairs.push_back(outer.integer(0) * 10 + inner.integer(0));
        }
    }
    EXPECT_EQ(pairs, (std::vector<std::int64_t>{11, 12, 21, 22}));
}

} // namespace
} // namespace server
