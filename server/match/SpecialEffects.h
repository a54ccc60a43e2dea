#pragma once

#include "server/match/Board.h"
#include "server/match/DropRequest.h"

#include <string>

namespace server::match {

// What each special does to the board, exactly as the mover's client has
// already done it and the other client will replay it.
class SpecialEffects {
public:
    // Empty when the target fits the special and the board; else the reason.
    static std::string check(const Board& board, const DropRequest& request);
    // Applies a checked special for the seat. Zero gravity leaves the board
    // as it is: its lift and fall belong to the capture step.
    static void apply(Board& board, const DropRequest& request, int seat);

    // The switch's rule for the second piece: same column one index up or
    // down, or a next column one index down, level or up.
    static bool areNeighbours(int c, int r, int nc, int nr);
    static void fart(Board& board, int c, int seat);
    static void wind(Board& board, int d);
};

} // namespace server::match
