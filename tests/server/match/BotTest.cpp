/*
 * Checks how the bot chooses a move. plainMove() takes a capture if there is one, else blocks the
 * other seat's, and otherwise picks at random among the columns that goodColumns() allows.
 * specialMove() is held to SpecialEffects::check(), whose empty answer means that the move is
 * accepted. Fixed seeds keep the random choices repeatable.
 */
#include "server/match/BotPlanner.h"
#include "server/match/SeededRandom.h"
#include "server/match/SpecialEffects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace server::match {
namespace {

using Columns = std::array<std::string, 7>;

Board boardOf(const Columns& columns) {
    Board board;
    for (int c = 0; c < 7; ++c) {
        for (char ch : columns[c]) {
            board.drop(c, ch - '0');
        }
    }
    return board;
}

struct PlanCase {
    const char* name;
    Columns board;
    int seat;
    int column;
};

class BotPlainMove : public ::testing::TestWithParam<PlanCase> {};

TEST_P(BotPlainMove, TakesACaptureElseBlocksTheOtherSeat) {
    SeededRandom random(1);
    const auto& param = GetParam();
    EXPECT_EQ(BotPlanner(random).plainMove(boardOf(param.board), param.seat),
              DropRequest::plain(param.column, param.seat));
}

// In block_a_column the 0s stand on rows 1 to 3 of column 5, so the 1 must go on top of them. In
// capture_beats_block seat 0 threatens column 3, but seat 1 completes its own four in column 4.
INSTANTIATE_TEST_SUITE_P(
    Table, BotPlainMove,
    ::testing::Values(PlanCase{"capture", {"1", "1", "1", "", "0", "0", ""}, 1, 3},
                      PlanCase{"block_three_in_a_row", {"0", "0", "0", "", "1", "", ""}, 1, 3},
                      PlanCase{"block_a_column", {"", "", "", "", "", "1000", "1"}, 1, 5},
                      PlanCase{"capture_beats_block", {"0", "0", "0", "", "111", "", ""}, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BotGoodColumns, AvoidsHandingTheOtherSeatACaptureOnTop) {
    // Row 1 holds three 0s: a 1 in column 3 would let 0 land beside them.
    const Board board = boardOf({"10", "10", "00", "", "", "", ""});
    const auto good = BotPlanner::goodColumns(board, 1);
    EXPECT_THAT(good, ::testing::Not(::testing::Contains(3)));
    EXPECT_THAT(good, ::testing::IsSupersetOf({4, 5, 6}));
}

TEST(BotGoodColumns, PicksAtRandomAmongThem) {
    // Neither seat can capture at once: a piece in column 3 would land on row 0, below the row of
    // three 0s. That leaves the choice to chance, and 40 seeds must yield at least three different
    // columns.
    const Board board = boardOf({"10", "10", "00", "", "", "", ""});
    std::set<int> chosen;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        SeededRandom random(seed);
        chosen.insert(BotPlanner(random).plainMove(board, 1).c);
    }
    EXPECT_GT(chosen.size(), 2u);
    EXPECT_EQ(chosen.count(3), 0u);
}

class BotSpecialMove : public ::testing::TestWithParam<int> {};

TEST_P(BotSpecialMove, AimsOnlyAtTargetsTheRulesAccept) {
    const auto which = static_cast<Special>(GetParam());
    const Board mixed = boardOf({"01", "10", "0", "1101", "", "1", "0"});
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        SeededRandom random(seed);
        const auto move = BotPlanner(random).specialMove(mixed, 0, which);
        ASSERT_TRUE(move.has_value()) << seed;
        EXPECT_EQ(move->type, GetParam());
        EXPECT_EQ(move->p, 0);
        EXPECT_EQ(SpecialEffects::check(mixed, *move), "") << seed;
    }
    SeededRandom random(0);
    // These three have a move even on an empty board; the others need a piece to aim at and must
    // return nothing.
    const bool needsPieces =
        which != Special::Fart && which != Special::Invisible && which != Special::InkShot;
    EXPECT_EQ(BotPlanner(random).specialMove(Board(), 0, which).has_value(), !needsPieces);
}

// Range leaves out its end, so the values run from 0 to kSpecialCount - 1.
INSTANTIATE_TEST_SUITE_P(EverySpecial, BotSpecialMove, ::testing::Range(0, kSpecialCount));

} // namespace
} // namespace server::match
