/*
 * Holds the pieces as one list per column, each entry the seat that owns the piece, and finds and
 * removes lines in them. A board is either settled, with index 0 on the bottom row, or floating,
 * with index 0 on the top row; lift() and fall() switch between the two. Cells name a list index,
 * not a screen row, and screenRow() converts. findLines() therefore returns cells that
 * removeCells() can take as they are, as long as the board has not changed in between.
 */
#include "server/match/Board.h"

#include <algorithm>
#include <utility>

namespace server::match {

namespace {

constexpr int kEmpty = -1;

struct Direction {
    int dc;
    int dr;
};

// Rows, columns, then both diagonals: the order lines are reported in.
constexpr std::array<Direction, 4> kDirections{{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};

bool onBoard(int c, int row) {
    return c >= 0 && c < Board::kColumns && row >= 0 && row < Board::kRows;
}

} // namespace

int Board::height(int c) const {
    return static_cast<int>(columns_.at(c).size());
}

bool Board::isFull() const {
    return std::all_of(columns_.begin(), columns_.end(), [](const auto& col) { return col.size() >= kRows; });
}

bool Board::isEmpty() const {
    return pieceCount() == 0;
}

int Board::pieceCount() const {
    int count = 0;
    for (const auto& col : columns_) {
        count += static_cast<int>(col.size());
    }
    return count;
}

std::optional<int> Board::at(int c, int r) const {
    if (c < 0 || c >= kColumns || r < 0 || r >= height(c)) {
        return std::nullopt;
    }
    return columns_[c][r];
}

// The column must have room, since findLines() and status() lay it out on kRows rows. On a
// floating board the piece joins the lower end of the hanging stack.
void Board::drop(int c, int seat) {
    columns_.at(c).push_back(static_cast<std::int8_t>(seat));
}

// Erasing closes the gap: pieces above drop by one on a settled board, pieces below rise by one on
// a floating one. Any list index past r is off by one afterwards.
int Board::take(int c, int r) {
    auto& col = columns_.at(c);
    const int seat = col.at(r);
    col.erase(col.begin() + r);
    return seat;
}

void Board::setOwner(int c, int r, int seat) {
    columns_.at(c).at(r) = static_cast<std::int8_t>(seat);
}

void Board::clearColumn(int c) {
    columns_.at(c).clear();
}

void Board::clear() {
    for (auto& col : columns_) {
        col.clear();
    }
    floating_ = false;
}

// floating_ stays as it is, so the lists must be ordered for the board's present state.
void Board::replaceColumns(std::array<std::vector<std::int8_t>, kColumns> columns) {
    columns_ = std::move(columns);
}

// Reversing the lists keeps the order seen on screen: bottom to top a, b, c becomes c, b, a, and c
// at index 0 hangs at the top. The early return keeps a second call from turning the stacks over.
void Board::lift() {
    if (floating_) {
        return;
    }
    for (auto& col : columns_) {
        std::reverse(col.begin(), col.end());
    }
    floating_ = true;
}

void Board::fall() {
    if (!floating_) {
        return;
    }
    for (auto& col : columns_) {
        std::reverse(col.begin(), col.end());
    }
    floating_ = false;
}

// If kRows were 6, index 0 of a floating column would be on row 5 and index 2 on row 3.
int Board::screenRow(int r) const {
    return floating_ ? kRows - 1 - r : r;
}

std::vector<Line> Board::findLines(int seat) const {
    // Lay the lists out on screen, remembering each cell's list index.
    std::array<std::array<int, kRows>, kColumns> owner{};
    std::array<std::array<int, kRows>, kColumns> index{};
    for (auto& col : owner) {
        col.fill(kEmpty);
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < height(c); ++r) {
            const int row = screenRow(r);
            owner[c][row] = columns_[c][r];
            index[c][row] = r;
        }
    }
    // The bounds test must come first, because the run search steps off the board's edges.
    auto mine = [&](int c, int row) { return onBoard(c, row) && owner[c][row] == seat; };

    std::vector<Line> lines;
    for (const auto& dir : kDirections) {
        for (int c = 0; c < kColumns; ++c) {
            for (int row = 0; row < kRows; ++row) {
                // A run is taken up only at its first cell, so a longer run gives one line and not
                // several overlapping ones. A piece may still be part of lines in different
                // directions.
                if (!mine(c, row) || mine(c - dir.dc, row - dir.dr)) {
                    continue; // not the start of a run
                }
                Line run;
                for (int cc = c, rr = row; mine(cc, rr); cc += dir.dc, rr += dir.dr) {
                    run.push_back(Cell{cc, index[cc][rr]});
                }
                if (static_cast<int>(run.size()) >= kLineLength) {
                    lines.push_back(std::move(run));
                }
            }
        }
    }
    return lines;
}

int Board::removeCells(const std::vector<Line>& lines) {
    std::vector<Cell> cells;
    for (const auto& line : lines) {
        for (const auto& cell : line) {
            // Skips cells that hold no piece and cells already collected from a crossing line. Two
            // lines of four that share a piece remove 7, not 8.
            if (at(cell.c, cell.r) && std::find(cells.begin(), cells.end(), cell) == cells.end()) {
                cells.push_back(cell);
            }
        }
    }
    // Highest index first, so that a removal does not shift cells still to be taken. Taking index
    // 1 before 2 would make the old 3 the new 2.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.r > b.r; });
    for (const auto& cell : cells) {
        take(cell.c, cell.r);
    }
    return static_cast<int>(cells.size());
}

std::vector<std::string> Board::status() const {
    std::vector<std::string> rows(kRows, std::string(kColumns, '*'));
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < height(c); ++r) {
            const int row = screenRow(r);
            // Text rows run from the top down, so screen row 0 is the last string.
            rows[kRows - 1 - row][c] = static_cast<char>('0' + columns_[c][r]);
        }
    }
    return rows;
}

// Reads the rows from the bottom up and drops each piece, so gaps close. The text does not say
// whether the board was floating; its pieces come back stacked from index 0 in their bottom-to-top
// order.
Board Board::fromStatus(const std::vector<std::string>& rows) {
    Board board;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (int c = 0; c < kColumns && c < static_cast<int>(row->size()); ++c) {
            const char ch = (*row)[c];
            if ((ch == '0' || ch == '1') && !board.isFull(c)) {
                board.drop(c, ch - '0');
            }
        }
    }
    return board;
}

} // namespace server::match
