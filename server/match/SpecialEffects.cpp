/*
 * Decides whether a requested special may be played and changes the board for it. check switches
 * over the special and returns a reason, or an empty string when the request is legal, and leaves
 * the board alone. apply makes the matching change and dereferences the optional fields without
 * testing them, so it must only follow a check that passed for the same request on the same board.
 * Turn order, energy and scoring are not handled here.
 */
#include "server/match/SpecialEffects.h"

#include <cstdlib>

namespace server::match {

namespace {

bool validColumn(int c) {
    return c >= 0 && c < Board::kColumns;
}

std::string checkColumn(const Board& board, const DropRequest& request, bool mayBeFull) {
    if (!validColumn(request.c)) {
        return "column " + std::to_string(request.c) + " is off the board";
    }
    if (!mayBeFull && board.isFull(request.c)) {
        return "column " + std::to_string(request.c) + " is full";
    }
    return {};
}

std::string checkCell(const Board& board, int c, const std::optional<int>& r, const char* what) {
    if (!r) {
        return std::string("the ") + what + " row is missing";
    }
    if (!board.at(c, *r)) {
        return std::string("no piece at the ") + what + " cell " + std::to_string(c) + "," +
               std::to_string(*r);
    }
    return {};
}

std::string checkWholeBoard(const DropRequest& request) {
    return request.c == -1 ? std::string() : "a board special needs column -1";
}

std::string checkTeleport(const Board& board, const DropRequest& request) {
    if (auto error = checkCell(board, request.c, request.r, "lifted"); !error.empty()) {
        return error;
    }
    if (!request.nc || !validColumn(*request.nc)) {
        return "the destination column is missing or off the board";
    }
    // A piece returning to its own column frees a slot first, so a column holding kRows pieces
    // still passes with height kRows - 1, while another column that is full is refused.
    const int heightAfterLift = board.height(*request.nc) - (*request.nc == request.c ? 1 : 0);
    return heightAfterLift < Board::kRows ? std::string() : "the destination column is full";
}

std::string checkSwitch(const Board& board, const DropRequest& request) {
    if (auto error = checkCell(board, request.c, request.r, "first"); !error.empty()) {
        return error;
    }
    if (!request.nc) {
        return "the second column is missing";
    }
    // Passing this also proves that nr is present, which the dereferences below rely on.
    if (auto error = checkCell(board, *request.nc, request.nr, "second"); !error.empty()) {
        return error;
    }
    return SpecialEffects::areNeighbours(request.c, *request.r, *request.nc, *request.nr)
               ? std::string()
               : "the two pieces are not neighbours";
}

} // namespace

// Diagonals count: (3,2) and (4,3) are neighbours, (3,2) and (3,4) are not. A cell is not its own
// neighbour, as the same-column case needs a row distance of exactly 1.
bool SpecialEffects::areNeighbours(int c, int r, int nc, int nr) {
    if (nc == c) {
        return std::abs(nr - r) == 1;
    }
    return std::abs(nc - c) == 1 && std::abs(nr - r) <= 1;
}

std::string SpecialEffects::check(const Board& board, const DropRequest& request) {
    const auto special = request.special();
    if (!special) {
        return "unknown special " + std::to_string(request.type.value_or(-1));
    }
    switch (*special) {
    case Special::Anvil:
        return checkColumn(board, request, true);
    case Special::Fart:
    case Special::Invisible:
    case Special::InkShot:
        return checkColumn(board, request, false);
    case Special::KillOne:
    case Special::Convert:
        return validColumn(request.c) ? checkCell(board, request.c, request.r, "target")
                                      : "column " + std::to_string(request.c) + " is off the board";
    case Special::ConvertAll:
    case Special::ZeroGravity:
        return checkWholeBoard(request);
    case Special::Teleport:
        return validColumn(request.c) ? checkTeleport(board, request) : "the lifted column is off the board";
    case Special::Switch:
        return validColumn(request.c) ? checkSwitch(board, request) : "the first column is off the board";
    case Special::Wind:
        if (auto error = checkWholeBoard(request); !error.empty()) {
            return error;
        }
        return request.d && (*request.d == 0 || *request.d == 1) ? std::string() : "the wind needs d 0 or 1";
    }
    return "unknown special";
}

// Removes from the other columns the piece at the level where the new one will land, then drops
// the new one. With 2 pieces in column c, index 2 goes from columns holding 3 or more; shorter
// ones stay as they are.
void SpecialEffects::fart(Board& board, int c, int seat) {
    const int landing = board.height(c); // list index of the landing row
    for (int j = 0; j < Board::kColumns; ++j) {
        if (j != c && board.height(j) > landing) {
            board.take(j, landing);
        }
    }
    board.drop(c, seat);
}

// Pushes the rows towards one side while a piece keeps its row index. A piece from index i goes to
// the first column, counted from the packing side, that holds exactly i pieces so far. One is
// found because walking up a column places the piece below first. Heights 1, 0, 2 in the first
// three columns, the rest empty, become 2, 1, 0 with d 1.
void SpecialEffects::wind(Board& board, int d) {
    std::array<std::vector<std::int8_t>, Board::kColumns> packed{};
    // d 1 blows from the right fan and packs to the left; d 0 the other way.
    const bool toLeft = d == 1;
    for (int step = 0; step < Board::kColumns; ++step) {
        const int from = toLeft ? step : Board::kColumns - 1 - step;
        const auto& column = board.column(from);
        for (std::size_t i = 0; i < column.size(); ++i) {
            for (int k = 0; k < Board::kColumns; ++k) {
                const int to = toLeft ? k : Board::kColumns - 1 - k;
                if (packed[to].size() == i) {
                    packed[to].push_back(column[i]);
                    break;
                }
            }
        }
    }
    board.replaceColumns(std::move(packed));
}

void SpecialEffects::apply(Board& board, const DropRequest& request, int seat) {
    switch (*request.special()) {
    case Special::Anvil:
        board.clearColumn(request.c);
        break;
    case Special::Fart:
        fart(board, request.c, seat);
        break;
    case Special::KillOne:
        board.take(request.c, *request.r);
        break;
    case Special::Convert:
        // Owners are seats 0 and 1, so 1 minus the owner flips it.
        board.setOwner(request.c, *request.r, 1 - *board.at(request.c, *request.r));
        break;
    case Special::ConvertAll:
        for (int c = 0; c < Board::kColumns; ++c) {
            for (int r = 0; r < board.height(c); ++r) {
                board.setOwner(c, r, 1 - *board.at(c, r));
            }
        }
        break;
    case Special::Teleport:
        // take runs first, being an argument of drop, so a move within a full column finds its
        // slot free.
        board.drop(*request.nc, board.take(request.c, *request.r));
        break;
    case Special::Switch: {
        // Without this copy the first owner would be lost on the next line and both cells would
        // end up alike.
        const int first = *board.at(request.c, *request.r);
        board.setOwner(request.c, *request.r, *board.at(*request.nc, *request.nr));
        board.setOwner(*request.nc, *request.nr, first);
        break;
    }
    case Special::Wind:
        wind(board, *request.d);
        break;
    case Special::ZeroGravity:
        break;
    // The board is told only the column and the seat, not which special dropped the piece.
    case Special::Invisible:
    case Special::InkShot:
        board.drop(request.c, seat);
        break;
    }
}

} // namespace server::match
