/*
 * Converts between three views of the same board: the text rows of a turn step, the column lists,
 * and positions on screen. Edits such as append and removeAt change only the lists and the pieces'
 * col and row. The drawn pieces catch up when updatePiecePositionsOnBoard or rebuildBoard walks
 * the lists and tweens them to the cell that matches their index. Geometry rows are one higher
 * than list indexes, so these walks add one or use the length after a push.
 */
#include "orvex/views/MatchBoard.h"

#include "Piece.h"
#include "runtime/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

constexpr double settleSeconds = 0.3;
constexpr double settleDelay = 1;
constexpr double fallBackSeconds = 2;
constexpr double fallBackDelay = 3;

int seatOfCell(char cell) {
    return cell == '0' ? 0 : cell == '1' ? 1 : -1;
}

} // namespace

// Since y grows downwards, the bottom row has the largest y: column 0, row 1 gives x 41 and y 66 *
// 6 + 38 = 434, while row 7 gives y 38.
runtime::Point MatchBoard::cellCentre(int column, int row) {
    return {cellWidth * column + 41, cellHeight * (rowCount - row) + 38};
}

// Inverse of cellCentre: y 434 gives 7 - 396 / 66 = row 1. Between centres the result is
// fractional, so a caller that needs a cell must round it.
runtime::Point MatchBoard::columnAndRowOf(runtime::Point position) {
    return {(position.x - 41) / cellWidth, rowCount - (position.y - 38) / cellHeight};
}

std::vector<std::vector<int>> MatchBoard::seatsFromStatus(const std::vector<std::string>& status) {
    std::vector<std::vector<int>> seats(columnCount);
    // The text is top row first, so walking it backwards pushes the bottom piece first. A column
    // reading "0", "*", "1" from the bottom up becomes {0, 1}. Cells beyond the seventh column are
    // ignored.
    for (auto row = status.rbegin(); row != status.rend(); ++row) {
        for (std::size_t column = 0; column < row->size() && column < seats.size(); ++column) {
            const int seat = seatOfCell((*row)[column]);
            if (seat >= 0 && seats[column].size() < static_cast<std::size_t>(rowCount)) {
                seats[column].push_back(seat);
            }
        }
    }
    return seats;
}

bool MatchBoard::validStatus(const std::vector<std::string>& status) {
    return status.size() == static_cast<std::size_t>(rowCount) &&
           std::all_of(status.begin(), status.end(), [](const std::string& row) {
               return row.size() == static_cast<std::size_t>(columnCount) &&
                      row.find_first_not_of("*01") == std::string::npos;
           });
}

int MatchBoard::count(int column) const {
    return validColumn(column) ? static_cast<int>(columns_[static_cast<std::size_t>(column)].size()) : 0;
}

std::shared_ptr<app::Piece> MatchBoard::getPieceOnBoard(int column, int index) const {
    if (!validColumn(column) || index < 0 || index >= count(column)) {
        return nullptr;
    }
    return columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)];
}

// On refusal nothing changes, neither the list nor the piece. The row set here counts from 1 and
// fits cellCentre directly; once updateColIndex has run on the column, the same field counts from
// 0.
bool MatchBoard::append(int column, const std::shared_ptr<app::Piece>& piece) {
    if (!validColumn(column) || full(column) || !piece) {
        return false;
    }
    auto& list = columns_[static_cast<std::size_t>(column)];
    list.push_back(piece);
    piece->col = column;
    piece->row = static_cast<int>(list.size());
    return true;
}

// Leaves the row of the pieces above as it was, so updateColIndex has to follow where row matters.
// The piece also keeps its place on the display; the caller decides when it disappears.
std::shared_ptr<app::Piece> MatchBoard::removeAt(int column, int index) {
    auto piece = getPieceOnBoard(column, index);
    if (piece) {
        auto& list = columns_[static_cast<std::size_t>(column)];
        list.erase(list.begin() + index);
    }
    return piece;
}

void MatchBoard::updateColIndex(int column) {
    if (!validColumn(column)) {
        return;
    }
    auto& list = columns_[static_cast<std::size_t>(column)];
    for (std::size_t index = 0; index < list.size(); ++index) {
        list[index]->row = static_cast<int>(index);
    }
}

std::vector<std::shared_ptr<app::Piece>> MatchBoard::pieces() const {
    std::vector<std::shared_ptr<app::Piece>> all;
    for (const auto& column : columns_) {
        all.insert(all.end(), column.begin(), column.end());
    }
    return all;
}

// Index 0 lands in the last text row: index 2 is written to row 7 - 1 - 2 = 4. A seat other than 0
// or 1 shows as "?", which validStatus rejects.
std::vector<std::string> MatchBoard::status() const {
    std::vector<std::string> rows(rowCount, std::string(columnCount, '*'));
    for (std::size_t column = 0; column < columns_.size() && column < static_cast<std::size_t>(columnCount);
         ++column) {
        const auto& list = columns_[column];
        for (std::size_t index = 0; index < list.size() && index < static_cast<std::size_t>(rowCount);
             ++index) {
            const int seat = list[index]->seat;
            rows[static_cast<std::size_t>(rowCount) - 1 - index][column] = seat == 0   ? '0'
                                                                           : seat == 1 ? '1'
                                                                                       : '?';
        }
    }
    return rows;
}

// Only y is compared and tweened, so a piece that is off sideways stays there and does not count
// as moved. The piece must already be owned by a shared_ptr, because shared_from_this is used to
// hand it to the tween.
bool MatchBoard::moveToCell(runtime::Tweens& tweens, app::Piece& piece, int column, int row, double seconds,
                            double delay) {
    const auto cell = cellCentre(column, row);
    if (std::abs(piece.y() - cell.y) < 1e-6) {
        return false;
    }
    runtime::TweenOptions options;
    options.delaySeconds = delay;
    tweens.to(std::static_pointer_cast<runtime::Node>(piece.shared_from_this()), seconds,
              runtime::TweenProps().y(cell.y), options);
    return true;
}

bool MatchBoard::updatePiecePositionsOnBoard(runtime::Tweens& tweens, bool reverse) {
    bool moved = false;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        auto& list = columns_[column];
        if (reverse) {
            std::reverse(list.begin(), list.end());
        }
        for (std::size_t index = 0; index < list.size(); ++index) {
            // The call stands before "|| moved" on purpose: the other way round, short-circuiting
            // would skip the remaining pieces after the first one that moves.
            moved = moveToCell(tweens, *list[index], static_cast<int>(column), static_cast<int>(index) + 1,
                               settleSeconds, settleDelay) ||
                    moved;
        }
    }
    return moved;
}

// Unlike updatePiecePositionsOnBoard, this leaves seven columns even when there were none before.
// The pieces' own col and row are not rewritten.
void MatchBoard::rebuildBoard(runtime::Tweens& tweens) {
    std::vector<Column> fresh(columnCount);
    for (std::size_t column = 0; column < columns_.size() && column < fresh.size(); ++column) {
        auto& old = columns_[column];
        std::reverse(old.begin(), old.end());
        for (const auto& piece : old) {
            fresh[column].push_back(piece);
            moveToCell(tweens, *piece, static_cast<int>(column), static_cast<int>(fresh[column].size()),
                       fallBackSeconds, fallBackDelay);
        }
    }
    columns_ = std::move(fresh);
}

} // namespace orvex
