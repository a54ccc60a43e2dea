/*
 * Checks the seven-column board: its text form, the search for lines, and removing, lifting and
 * filling. The tests build boards with boardOf(), which drops pieces from the floor up, and
 * compare whole boards or lists of lines. Cells are written as column, then row, with row 0 at the
 * floor, or at the ceiling once the board is lifted.
 */
#include "server/match/Board.h"

#include <gtest/gtest.h>

namespace server::match {
namespace {

// Columns bottom-first, one text per column: "011" is 0 at the bottom.
Board boardOf(const std::array<std::string, 7>& columns) {
    Board board;
    for (int c = 0; c < 7; ++c) {
        for (char ch : columns[c]) {
            board.drop(c, ch - '0');
        }
    }
    return board;
}

std::vector<int> columnOf(const Board& board, int c) {
    return {board.column(c).begin(), board.column(c).end()};
}

// Rows run from the top down with one character per column, and '*' is an empty cell. Column 3
// read upwards gives 1, 1, 0, 0, 1. The rows that are not empty hold 1, 4, 5, 6 and 7 pieces, 23
// in all.
const std::vector<std::string> kCheckValue{"*******", "*******", "***1***", "*110**0",
                                           "*0001*0", "*111010", "1001101"};

TEST(BoardStatus, RebuildsTheCheckValueAsTheClientDoes) {
    const Board board = Board::fromStatus(kCheckValue);
    EXPECT_EQ(board.pieceCount(), 23);
    EXPECT_EQ(columnOf(board, 0), (std::vector<int>{1}));
    EXPECT_EQ(columnOf(board, 3), (std::vector<int>{1, 1, 0, 0, 1}));
    EXPECT_EQ(columnOf(board, 5), (std::vector<int>{0, 1}));
    EXPECT_EQ(columnOf(board, 6), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(board.status(), kCheckValue);
}

TEST(BoardStatus, TopRowComesFirstAndGapsCloseOnRebuild) {
    const Board board = boardOf({"0", "", "", "1111111", "", "", "10"});
    EXPECT_EQ(board.status(), (std::vector<std::string>{"***1***", "***1***", "***1***", "***1***", "***1***",
                                                        "***1**0", "0**1**1"}));
    // A gap under a piece and characters beyond a full column both vanish.
    const Board gappy = Board::fromStatus({"1******", "*******", "0******"});
    EXPECT_EQ(columnOf(gappy, 0), (std::vector<int>{0, 1}));
}

struct LineCase {
    const char* name;
    std::array<std::string, 7> columns;
    int seat;
    std::vector<Line> expected;
};

class BoardLines : public ::testing::TestWithParam<LineCase> {};

// A run is reported once at its full length: the column of five gives one line of five cells, not
// two overlapping ones of four. Comparing the vectors also fixes the order of the lines, with the
// row before the column in the crossing case.
TEST_P(BoardLines, FindsMaximalRunsOfFourOrMore) {
    const auto& param = GetParam();
    EXPECT_EQ(boardOf(param.columns).findLines(param.seat), param.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardLines,
    ::testing::Values(
        LineCase{"row", {"0", "0", "0", "0", "1", "", ""}, 0, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        LineCase{"three_is_no_line", {"0", "0", "0", "1", "", "", ""}, 0, {}},
        LineCase{"column_of_five_is_one_line",
                 {"", "", "100000", "", "", "", ""},
                 0,
                 {{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}}},
        LineCase{
            "rising_diagonal", {"0", "10", "110", "1110", "", "", ""}, 0, {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}},
        LineCase{"falling_diagonal",
                 {"", "", "", "1110", "110", "10", "0"},
                 0,
                 {{{3, 3}, {4, 2}, {5, 1}, {6, 0}}}},
        LineCase{"the_other_seat_is_not_found", {"1", "1", "1", "1", "", "", ""}, 0, {}},
        LineCase{"crossing_lines_share_a_cell",
                 {"0", "0", "0", "0000", "", "", ""},
                 0,
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardLines, FloatingBoardFindsLinesAgainstTheCeiling) {
    // Tops of four columns of different heights meet under the ceiling.
    Board board = boardOf({"0", "10", "10", "110", "", "", ""});
    EXPECT_TRUE(board.findLines(0).empty());
    // The top pieces stood on rows 0, 1, 1 and 2, so no line was found. Lifted, all four touch the
    // ceiling and share row 0.
    board.lift();
    EXPECT_EQ(board.findLines(0), (std::vector<Line>{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}));
    board.fall();
    EXPECT_EQ(board, boardOf({"0", "10", "10", "110", "", "", ""}));
}

TEST(BoardRemoval, RemovesEachCellOnceAndSettlesThePiecesAbove) {
    Board board = boardOf({"01", "0", "0", "00001", "", "", ""});
    const auto lines = board.findLines(0);
    // The row and column 3 share the cell {3, 0}, so two lines of four cells make 7 pieces, not 8.
    EXPECT_EQ(board.removeCells(lines), 7);
    EXPECT_EQ(board, boardOf({"1", "", "", "1", "", "", ""}));
}

TEST(BoardFull, FullOnlyWhenNoColumnTakesAPiece) {
    // Six columns of 7 and one of 6 make 48 pieces; the drop into column 6 fills the last of the
    // 49 cells.
    Board board = boardOf({"0101010", "1010101", "0101010", "1010101", "0101010", "1010101", "010101"});
    EXPECT_FALSE(board.isFull());
    board.drop(6, 0);
    EXPECT_TRUE(board.isFull());
    board.clear();
    EXPECT_TRUE(board.isEmpty());
}

} // namespace
} // namespace server::match
