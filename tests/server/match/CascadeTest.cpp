/*
 * Checks what follows a move: Cascade::run() removes the mover's lines, lets the pieces above fall
 * and searches again until no line is left. It changes the board in place and returns one
 * ScoreRound for each pass. piecesIn(), linesIn() and pointsIn() then draw totals from that list.
 */
#include "server/match/Cascade.h"

#include <gtest/gtest.h>

namespace server::match {
namespace {

Board boardOf(const std::array<std::string, 7>& columns) {
    Board board;
    for (int c = 0; c < 7; ++c) {
        for (char ch : columns[c]) {
            board.drop(c, ch - '0');
        }
    }
    return board;
}

// Each entry of rounds gives the points, the number of lines and their cells; an empty list means
// that nothing was captured.
struct CascadeCase {
    const char* name;
    std::array<std::string, 7> before;
    int seat;
    std::vector<ScoreRound> rounds;
    std::array<std::string, 7> after;
};

class CascadeRounds : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(CascadeRounds, CapturesTheMoversLinesUntilNoneIsLeft) {
    const auto& param = GetParam();
    Board board = boardOf(param.before);
    EXPECT_EQ(Cascade::run(board, param.seat), param.rounds);
    EXPECT_EQ(board, boardOf(param.after));
}

// The points fit 10 per piece times the number of lines: 4 pieces in 1 line give 40, 7 pieces in 2
// lines give 140. In the settling case column 3 goes from 0100 to 100, so the 0 on row 2 drops to
// row 1. In the last case the 1s do form a line, but seat 0 is the mover, so there is no round.
INSTANTIATE_TEST_SUITE_P(
    Table, CascadeRounds,
    ::testing::Values(CascadeCase{"one_row_with_pieces_above",
                                  {"01", "0", "01", "0", "", "", ""},
                                  0,
                                  {{40, 1, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}}},
                                  {"1", "", "1", "", "", "", ""}},
                      // The corner piece is counted once: 7 pieces, 2 lines.
                      CascadeCase{
                          "crossing_lines_are_one_combo",
                          {"0", "0", "0", "0000", "", "", ""},
                          0,
                          {{140, 2, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}}}},
                          {"", "", "", "", "", "", ""}},
                      // The first row's removal lets column 3's 0 fall beside the 0s of
                      // columns 4 to 6; the second round's cells are read on the settled board.
                      CascadeCase{"settling_makes_a_second_round",
                                  {"010", "0", "0", "0100", "10", "000", "101"},
                                  0,
                                  {{40, 1, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
                                   {40, 1, {{{3, 1}, {4, 1}, {5, 1}, {6, 1}}}}},
                                  {"10", "", "", "10", "1", "00", "11"}},
                      CascadeCase{"the_other_seat_keeps_its_line",
                                  {"1", "1", "1", "1", "0", "0", ""},
                                  0,
                                  {},
                                  {"1", "1", "1", "1", "0", "0", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CascadeTotals, CountsPiecesLinesAndPointsOverRounds) {
    Board board = boardOf({"0", "0", "0", "0000", "", "", ""});
    const auto rounds = Cascade::run(board, 0);
    // The round lists 8 cells in its two lines, but the shared corner is one piece, so the total
    // is 7.
    EXPECT_EQ(Cascade::piecesIn(rounds), 7);
    EXPECT_EQ(Cascade::linesIn(rounds), 2);
    EXPECT_EQ(Cascade::pointsIn(rounds), 140);
}

} // namespace
} // namespace server::match
