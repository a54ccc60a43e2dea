#pragma once

#include "server/match/Board.h"
#include "server/match/DropRequest.h"
#include "server/match/MatchConfig.h"
#include "server/match/Random.h"

#include <optional>
#include <vector>

namespace server::match {

// The computer player's choice of move, from nothing but what its client
// knows: the board of the last turn, its seat, its energy and its bag.
class BotPlanner {
public:
    explicit BotPlanner(Random& random)
        : random_(random) {}

    // A capture if one exists, else a block of the other seat's line, else a
    // random good column. The board has at least one column that takes a piece.
    DropRequest plainMove(const Board& board, int seat) const;
    // A special aimed sensibly, or none when the board gives it no target.
    std::optional<DropRequest> specialMove(const Board& board, int seat, Special special) const;

    // The column whose drop captures most, if any captures at all.
    static std::optional<int> captureColumn(const Board& board, int seat);
    // A column where the other seat's next drop would capture.
    static std::optional<int> blockColumn(const Board& board, int seat);
    // Columns that take a piece and do not hand the other seat a capture on top.
    static std::vector<int> goodColumns(const Board& board, int seat);

private:
    std::optional<DropRequest> pieceSpecial(const Board& board, int seat, Special special) const;
    template <class T>
    const T& pick(const std::vector<T>& items) const {
        return items[static_cast<std::size_t>(random_.below(static_cast<int>(items.size())))];
    }

    Random& random_;
};

} // namespace server::match
