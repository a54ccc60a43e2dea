#pragma once

#include "server/match/Board.h"

#include <vector>

namespace server::match {

// Captures after a move: every line of the mover's pieces goes at once, the
// pieces above settle, and the search runs again on the settled board, each
// pass one round of the step's scores. Only the mover's pieces count; the
// other seat's lines wait for that seat's own next move.
class Cascade {
public:
    static constexpr int kPointsPerPiece = 10;

    static std::vector<ScoreRound> run(Board& board, int seat);
    static int piecesIn(const std::vector<ScoreRound>& rounds);
    static int linesIn(const std::vector<ScoreRound>& rounds);
    static int pointsIn(const std::vector<ScoreRound>& rounds);
};

} // namespace server::match
