#pragma once

#include "server/match/Score.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server::match {

// The 7 x 7 board as both clients hold it: seven columns, each a list of
// seats. Lists run from the bottom up, except while zero gravity holds the
// pieces against the ceiling, when every list runs from the top down. The
// client finds every piece by column and list index, so this class keeps
// exactly that model and changes it exactly as the client's own rules do.
class Board {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 7;
    static constexpr int kLineLength = 4;

    int height(int c) const;
    bool isFull(int c) const { return height(c) >= kRows; }
    bool isFull() const;
    bool isEmpty() const;
    int pieceCount() const;
    // The seat at list index r of column c, if a piece stands there.
    std::optional<int> at(int c, int r) const;
    bool floating() const { return floating_; }
    const std::vector<std::int8_t>& column(int c) const { return columns_.at(c); }

    // Each of these expects its preconditions checked by the caller
    // (a column not full, a cell that exists).
    void drop(int c, int seat);
    int take(int c, int r);
    void setOwner(int c, int r, int seat);
    void clearColumn(int c);
    void clear();
    void replaceColumns(std::array<std::vector<std::int8_t>, kColumns> columns);

    // Zero gravity: the lists turn top-first and back, contents unchanged.
    void lift();
    void fall();

    // Every maximal run of kLineLength or more of the seat's pieces, along a
    // row, a column or a diagonal, as the pieces stand on screen (against the
    // ceiling while floating). Cells carry list indexes.
    std::vector<Line> findLines(int seat) const;
    // Removes each distinct cell once, highest index first within a column,
    // so the indexes still to remove stay valid. Returns how many went.
    int removeCells(const std::vector<Line>& lines);

    // Seven texts of seven characters, top row first; "*" empty, "0"/"1" a seat.
    std::vector<std::string> status() const;
    // Rebuilds as the client does: rows from the bottom, characters from
    // column 0, each piece appended to its column (gaps close, extras dropped).
    static Board fromStatus(const std::vector<std::string>& rows);

    bool operator==(const Board& other) const = default;

private:
    // Row on screen, 0 at the bottom, of list index r.
    int screenRow(int r) const;

    std::array<std::vector<std::int8_t>, kColumns> columns_{};
    bool floating_ = false;
};

} // namespace server::match
