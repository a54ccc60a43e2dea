#pragma once

#include "runtime/display/Point.h"

#include <memory>
#include <string>
#include <vector>

namespace runtime {
class Tweens;
}

namespace app {
class Piece;
}

namespace orvex {

// The board of the match screen: seven columns of pieces, column 0 on the
// left, each listed from the bottom up (index 0 is the bottom piece), at most
// seven a column. The lists are the only record of where pieces stand; every
// part of the match finds a piece by column and list index. During zero
// gravity each list is top-first until the pieces fall back.
//
// Positions are in the pieces layer's own units: cells are 72 wide and 66
// high; rows count 1 to 7 from the bottom in the geometry and from 0 (list
// indexes) on the wire.
class MatchBoard {
public:
    using Column = std::vector<std::shared_ptr<app::Piece>>;

    static constexpr int columnCount = 7;
    static constexpr int rowCount = 7;
    static constexpr double cellWidth = 72;
    static constexpr double cellHeight = 66;

    // The centre of a cell, row 1..7 from the bottom.
    static runtime::Point cellCentre(int column, int row);
    // Not rounded: exact only at a cell centre.
    static runtime::Point columnAndRowOf(runtime::Point position);

    // The board status of a turn step, top row first, read into seat lists
    // bottom-first: gaps collapse, a column takes at most seven, anything but
    // "0" and "1" is an empty cell.
    static std::vector<std::vector<int>> seatsFromStatus(const std::vector<std::string>& status);
    // Seven texts of seven cells exactly, each "*", "0" or "1".
    static bool validStatus(const std::vector<std::string>& status);

    // No columns at all (a match's reset); seven empty ones (a set-up, a "reset" step).
    void clear() { columns_.clear(); }
    void makeColumns() { columns_.assign(columnCount, {}); }
    bool hasColumns() const { return !columns_.empty(); }

    int count(int column) const;
    bool full(int column) const { return count(column) >= rowCount; }
    bool validColumn(int column) const { return column >= 0 && column < static_cast<int>(columns_.size()); }
    // The piece at that list index of that column, or null.
    std::shared_ptr<app::Piece> getPieceOnBoard(int column, int index) const;
    // Appends to a column with room: the piece's col and row (the new length) are set.
    bool append(int column, const std::shared_ptr<app::Piece>& piece);
    // Takes the piece out of its list; those above move down one index.
    std::shared_ptr<app::Piece> removeAt(int column, int index);
    // Each remaining piece's row becomes its list index.
    void updateColIndex(int column);
    // Every piece, column by column from the bottom.
    std::vector<std::shared_ptr<app::Piece>> pieces() const;

    // What the board holds, in the status form of a turn step (bottom-first lists assumed).
    std::vector<std::string> status() const;

    // Sends every piece to its cell (after reversing each list when asked);
    // a piece off its cell's y moves there in 0.3 s after 1 s. True when any moves.
    bool updatePiecePositionsOnBoard(runtime::Tweens& tweens, bool reverse = false);
    // After zero gravity: each list turns bottom-first and the pieces fall in 2 s after 3 s.
    void rebuildBoard(runtime::Tweens& tweens);

    // For the specials, which move pieces between columns themselves.
    std::vector<Column>& columns() { return columns_; }
    const std::vector<Column>& columns() const { return columns_; }

private:
    static bool moveToCell(runtime::Tweens& tweens, app::Piece& piece, int column, int row, double seconds,
                           double delay);

    std::vector<Column> columns_;
};

} // namespace orvex
