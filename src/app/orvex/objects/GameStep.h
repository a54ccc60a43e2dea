#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// One cell of a captured line: the column 0..6 and the list index in that
// column as the board model holds it at that moment (0 for the lowest piece;
// during zero gravity 0 is the piece under the ceiling).
struct ScoreCell {
    int r = 0;
    int c = 0;
    bool operator==(const ScoreCell&) const = default;
};

using ScoreLine = std::vector<ScoreCell>;

// One score of a scores step. The counts are the server's running totals.
struct StepScore {
    int player = -1;
    int zib = 0;
    int total = 0;
    int points = 0;
    int combo = 1;
    std::vector<ScoreLine> lines;
};

// One entry of the match screen's step queue; `stepType` names its kind and
// which fields it carries.
struct GameStep {
    std::string stepType;

    // "turn": the seat to move, the server's turn counter and the board,
    // seven texts of seven cells, the top row first.
    int playerTurn = -1;
    int round = 0;
    std::vector<std::string> s;

    // "drop": column (-1 for a special on the whole board) and seat; a
    // special carries its id and the targets the server sent.
    int c = 0;
    int p = -1;
    bool special = false;
    int type = -1;
    std::optional<int> r;
    std::optional<int> nr;
    std::optional<int> nc;
    std::optional<int> d;

    // "scores", "scoresUp", "scoresDown": the ordered scores.
    std::vector<StepScore> scores;

    // "end": the winner's seat.
    int w = -1;

    static GameStep end(int winner) {
        GameStep step;
        step.stepType = "end";
        step.w = winner;
        return step;
    }
};

} // namespace orvex
