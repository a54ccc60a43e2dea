/*
 * Resolves captures by repeating search and removal until the mover has no line left, recording
 * each pass as a round, and sums the recorded rounds for pieces, lines and points.
 */
#include "server/match/Cascade.h"

namespace server::match {

namespace {

// Distinct cells of a round: where two lines cross the piece goes once.
int distinctCells(const std::vector<Line>& lines) {
    std::vector<Cell> seen;
    for (const auto& line : lines) {
        for (const auto& cell : line) {
            bool known = false;
            for (const auto& other : seen) {
                known = known || other == cell;
            }
            if (!known) {
                seen.push_back(cell);
            }
        }
    }
    return static_cast<int>(seen.size());
}

} // namespace

std::vector<ScoreRound> Cascade::run(Board& board, int seat) {
    std::vector<ScoreRound> rounds;
    // Each pass removes at least four pieces, so the loop ends.
    for (auto lines = board.findLines(seat); !lines.empty(); lines = board.findLines(seat)) {
        ScoreRound round;
        round.combo = static_cast<int>(lines.size());
        // Two lines of four sharing one cell hold 7 distinct pieces, so the round is worth 10 * 7
        // * 2 = 140 points.
        round.points = kPointsPerPiece * distinctCells(lines) * round.combo;
        board.removeCells(lines);
        round.lines = std::move(lines);
        rounds.push_back(std::move(round));
    }
    return rounds;
}

int Cascade::piecesIn(const std::vector<ScoreRound>& rounds) {
    int pieces = 0;
    for (const auto& round : rounds) {
        // Distinct within a round only: after the board settles, the same indexes can name another
        // piece, which counts again.
        pieces += distinctCells(round.lines);
    }
    return pieces;
}

int Cascade::linesIn(const std::vector<ScoreRound>& rounds) {
    int lines = 0;
    for (const auto& round : rounds) {
        lines += static_cast<int>(round.lines.size());
    }
    return lines;
}

int Cascade::pointsIn(const std::vector<ScoreRound>& rounds) {
    int points = 0;
    for (const auto& round : rounds) {
        points += round.points;
    }
    return points;
}

} // namespace server::match
