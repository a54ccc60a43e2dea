/*
 * Chooses moves by trying them on copies of the board. A trial drop followed by a full cascade
 * gives the number of pieces a column would capture, and captures, blocks and good columns are all
 * built on that one count. Specials are aimed from where the pieces stand, partly at random, and
 * then pass through the rule check before they are offered. The board passed in is never changed.
 */
#include "server/match/BotPlanner.h"

#include "server/match/Cascade.h"
#include "server/match/SpecialEffects.h"

namespace server::match {

namespace {

// Counts the whole cascade, not just the first lines. The column must not be full.
int piecesCapturedByDrop(const Board& board, int c, int seat) {
    Board trial = board;
    trial.drop(c, seat);
    return Cascade::piecesIn(Cascade::run(trial, seat));
}

std::vector<int> openColumns(const Board& board) {
    std::vector<int> columns;
    for (int c = 0; c < Board::kColumns; ++c) {
        if (!board.isFull(c)) {
            columns.push_back(c);
        }
    }
    return columns;
}

std::vector<Cell> piecesOf(const Board& board, int seat) {
    std::vector<Cell> cells;
    for (int c = 0; c < Board::kColumns; ++c) {
        for (int r = 0; r < board.height(c); ++r) {
            if (board.at(c, r) == seat) {
                cells.push_back({c, r});
            }
        }
    }
    return cells;
}

DropRequest special(Special which, int c, int seat) {
    DropRequest request = DropRequest::plain(c, seat);
    request.type = static_cast<int>(which);
    return request;
}

} // namespace

std::optional<int> BotPlanner::captureColumn(const Board& board, int seat) {
    std::optional<int> best;
    int bestPieces = 0;
    for (int c : openColumns(board)) {
        const int pieces = piecesCapturedByDrop(board, c, seat);
        // The strict comparison leaves best empty when nothing captures and keeps the lowest
        // column on a tie: with 4 pieces to take in columns 2 and 5, column 2 wins.
        if (pieces > bestPieces) {
            best = c;
            bestPieces = pieces;
        }
    }
    return best;
}

std::optional<int> BotPlanner::blockColumn(const Board& board, int seat) {
    return captureColumn(board, 1 - seat);
}

std::vector<int> BotPlanner::goodColumns(const Board& board, int seat) {
    std::vector<int> good;
    for (int c : openColumns(board)) {
        Board after = board;
        after.drop(c, seat);
        // The fullness test comes first because drop needs a free place; a column just filled
        // offers no reply on top.
        if (after.isFull(c) || piecesCapturedByDrop(after, c, 1 - seat) == 0) {
            good.push_back(c);
        }
    }
    return good;
}

DropRequest BotPlanner::plainMove(const Board& board, int seat) const {
    if (const auto c = captureColumn(board, seat)) {
        return DropRequest::plain(*c, seat);
    }
    if (const auto c = blockColumn(board, seat)) {
        return DropRequest::plain(*c, seat);
    }
    auto columns = goodColumns(board, seat);
    // When every open column hands over a capture, one must still be played, and pick needs a list
    // that is not empty.
    if (columns.empty()) {
        columns = openColumns(board);
    }
    return DropRequest::plain(pick(columns), seat);
}

std::optional<DropRequest> BotPlanner::pieceSpecial(const Board& board, int seat, Special which) const {
    const auto theirs = piecesOf(board, 1 - seat);
    if (theirs.empty()) {
        return std::nullopt;
    }
    const Cell target = pick(theirs);
    DropRequest request = special(which, target.c, seat);
    request.r = target.r;
    if (which == Special::Teleport) {
        std::vector<int> destinations;
        for (int c = 0; c < Board::kColumns; ++c) {
            // The piece leaves its column before it lands, so a full source column counts as 7 - 1
            // = 6 and qualifies. The target's own column therefore always does, and the list is
            // never empty.
            if (board.height(c) - (c == target.c ? 1 : 0) < Board::kRows) {
                destinations.push_back(c);
            }
        }
        request.nc = pick(destinations);
    }
    if (which == Special::Switch) {
        std::vector<Cell> neighbours;
        for (const auto& mine : piecesOf(board, seat)) {
            if (SpecialEffects::areNeighbours(target.c, target.r, mine.c, mine.r)) {
                neighbours.push_back(mine);
            }
        }
        // No other target is tried; the bot then falls back to a plain move.
        if (neighbours.empty()) {
            return std::nullopt;
        }
        const Cell other = pick(neighbours);
        request.nc = other.c;
        request.nr = other.r;
    }
    return request;
}

std::optional<DropRequest> BotPlanner::specialMove(const Board& board, int seat, Special which) const {
    std::optional<DropRequest> request;
    switch (which) {
    case Special::Anvil: {
        int best = -1;
        int most = 0;
        for (int c = 0; c < Board::kColumns; ++c) {
            int count = 0;
            for (int r = 0; r < board.height(c); ++r) {
                count += board.at(c, r) == 1 - seat ? 1 : 0;
            }
            // Ties keep the lower column, and with no opposing piece best stays -1 and no special
            // results.
            if (count > most) {
                best = c;
                most = count;
            }
        }
        if (best >= 0) {
            request = special(which, best, seat);
        }
        break;
    }
    case Special::Fart:
    case Special::Invisible:
    case Special::InkShot: {
        const auto columns = goodColumns(board, seat);
        // Unlike plainMove, there is no fallback to a poor column: the special is kept for later.
        if (!columns.empty()) {
            request = special(which, pick(columns), seat);
        }
        break;
    }
    case Special::KillOne:
    case Special::Convert:
    case Special::Teleport:
    case Special::Switch:
        request = pieceSpecial(board, seat, which);
        break;
    case Special::ConvertAll:
        if (piecesOf(board, 1 - seat).size() > piecesOf(board, seat).size()) {
            request = special(which, -1, seat);
        }
        break;
    case Special::Wind:
        if (!board.isEmpty()) {
            request = special(which, -1, seat);
            request->d = random_.below(2);
        }
        break;
    case Special::ZeroGravity:
        if (!board.isEmpty()) {
            request = special(which, -1, seat);
        }
        break;
    }
    // An empty text from check means the special is valid. Match applies the same test, so a
    // proposal that would cost the turn is dropped here.
    if (request && !SpecialEffects::check(board, *request).empty()) {
        return std::nullopt;
    }
    return request;
}

} // namespace server::match
