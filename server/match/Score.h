#pragma once

#include <vector>

namespace server::match {

// A board cell as the wire names it: the column and the list index in that
// column at the moment the score is played.
struct Cell {
    int c = 0;
    int r = 0;
    bool operator==(const Cell&) const = default;
};

using Line = std::vector<Cell>;

// One pass of a cascade: every line found at once, removed together.
struct ScoreRound {
    int points = 0;
    int combo = 0;
    std::vector<Line> lines;
    bool operator==(const ScoreRound&) const = default;
};

} // namespace server::match
