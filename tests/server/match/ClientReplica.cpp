/*
 * Rebuilds a seven-column board from incoming messages and the client's own drops, so that it can
 * be printed and compared. Messages enter through receive and own moves through ownMove; both
 * bring a floating board down before handing a move to play, while captured pieces leave through
 * removeScored. Index 0 of a column lies on the floor, or against the ceiling while floating_ is
 * set, so list order and flag must change together.
 */
#include "ClientReplica.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

#include <algorithm>

namespace server::match::test {

using netclient::TypedObject;

namespace {

// An absent key gives an empty optional, which play can tell apart from a real 0.
std::optional<int> optionalInt(const TypedObject& o, const char* key) {
    if (!o.has(key)) {
        return std::nullopt;
    }
    return static_cast<int>(*o.findInteger(key));
}

} // namespace

// Reversing moves index 0 from floor to ceiling or back: a column [0, 1] on the floor becomes [1,
// 0] against the ceiling.
void ClientReplica::reverseAll() {
    for (auto& col : cols_) {
        std::reverse(col.begin(), col.end());
    }
    floating_ = !floating_;
}

void ClientReplica::fallIfFloating() {
    if (floating_) {
        reverseAll();
    }
}

void ClientReplica::receive(std::string_view command, const TypedObject& payload) {
    if (command == "step.scorec") {
        // Rows under "u" count from the ceiling, so these cells must go before the fall renumbers
        // the columns.
        if (payload.has("u")) {
            removeScored(payload.getObject("u"));
        }
        // "scoresDown" settles with reversal first; without it the board is rebuilt.
        fallIfFloating();
        if (payload.has("d")) {
            removeScored(payload.getObject("d"));
        }
        return;
    }
    if (command != "step.turn" && command != "step.drop" && command != "step.score") {
        return;
    }
    // A board left floating by kind 8 comes down with the next of these messages, whose row
    // numbers are then read from the floor.
    fallIfFloating();
    if (command == "step.turn") {
        lastTurn_.clear();
        const auto& s = payload.getArray("s");
        for (const auto& value : s.items()) {
            lastTurn_.push_back(*value.as<std::string>());
        }
        ++turns_;
    } else if (command == "step.drop") {
        const int c = static_cast<int>(*payload.findInteger("c"));
        const int p = static_cast<int>(*payload.findInteger("p"));
        play(c, p, optionalInt(payload, "type"), optionalInt(payload, "r"), optionalInt(payload, "nr"),
             optionalInt(payload, "nc"), optionalInt(payload, "d"));
    } else {
        removeScored(payload);
    }
}

void ClientReplica::ownMove(const DropRequest& q) {
    fallIfFloating();
    play(q.c, q.p, q.type, q.r, q.nr, q.nc, q.d);
}

void ClientReplica::play(int c, int p, const std::optional<int>& type, const std::optional<int>& r,
                         const std::optional<int>& nr, const std::optional<int>& nc,
                         const std::optional<int>& d) {
    const int kind = type.value_or(-1);
    if (kind == -1 || kind == 9 || kind == 10) { // plain, invisible, ink shot
        if (cols_[c].size() < 7) {
            cols_[c].push_back(p);
        }
    } else if (kind == 0) {
        cols_[c].clear();
    } else if (kind == 1) { // fart: the landing row goes from every other column
        // Height the new piece will have, counted from 1 and taken before the push. With two
        // pieces in column c it is 3, so another column of three or more loses index 2 and its
        // upper pieces slide down.
        const std::size_t landing = cols_[c].size() + 1;
        for (int j = 0; j < 7; ++j) {
            if (j != c && cols_[j].size() >= landing) {
                cols_[j].erase(cols_[j].begin() + static_cast<long>(landing - 1));
            }
        }
        cols_[c].push_back(p);
    } else if (kind == 2) {
        cols_[c].erase(cols_[c].begin() + *r);
    } else if (kind == 3) {
        cols_[c][*r] = 1 - cols_[c][*r];
    } else if (kind == 4) {
        for (auto& col : cols_) {
            for (auto& seat : col) {
                seat = 1 - seat;
            }
        }
    } else if (kind == 5) {
        // The seat is read before the erase shifts the list. The piece then lands on top of column
        // nc; nr plays no part.
        const int seat = cols_[c][*r];
        cols_[c].erase(cols_[c].begin() + *r);
        cols_[*nc].push_back(seat);
    } else if (kind == 6) {
        std::swap(cols_[c][*r], cols_[*nc][*nr]);
    } else if (kind == 7) {
        // Slides pieces along their rows, towards column 0 when d is 1 and otherwise towards
        // column 6. Each takes the first column that way whose height is exactly i; the piece
        // below it, placed just before, guarantees there is one. With d 1, the columns [], [0, 1],
        // [1] become [0, 1], [1], [].
        std::array<std::vector<int>, 7> fresh{};
        for (int k = 0; k < 7; ++k) {
            const int from = *d == 1 ? k : 6 - k;
            for (std::size_t i = 0; i < cols_[from].size(); ++i) {
                for (int m = 0; m < 7; ++m) {
                    const int to = *d == 1 ? m : 6 - m;
                    if (fresh[to].size() == i) {
                        fresh[to].push_back(cols_[from][i]);
                        break;
                    }
                }
            }
        }
        cols_ = fresh;
    } else if (kind == 8) {
        reverseAll(); // lists top-first against the ceiling
    }
}

void ClientReplica::removeScored(const TypedObject& body) {
    if (body.has("reset")) {
        for (auto& col : cols_) {
            col.clear();
        }
        floating_ = false;
        return;
    }
    for (const auto& score : body.getArray("scores").items()) {
        // Cells are gathered and erased one score entry at a time, so a later entry's rows refer
        // to the board the earlier ones left. A cell shared by two lines counts once, and a row
        // outside its column is skipped.
        std::vector<std::pair<int, int>> cells; // (r, c)
        for (const auto& line : score.as<TypedObject>()->getArray("lines").items()) {
            for (const auto& cell : line.as<netclient::TypedArray>()->items()) {
                const auto* o = cell.as<TypedObject>();
                const int r = o->getInt("r");
                const int c = o->getInt("c");
                const bool exists = r >= 0 && r < static_cast<int>(cols_[c].size());
                if (exists && std::find(cells.begin(), cells.end(), std::make_pair(r, c)) == cells.end()) {
                    cells.emplace_back(r, c);
                }
            }
        }
        // Sorting through reverse iterators puts the highest rows first, so no erase shifts a cell
        // still waiting: of (0, 3) and (1, 3), row 1 goes first and row 0 keeps its index.
        std::sort(cells.rbegin(), cells.rend());
        for (const auto& [r, c] : cells) {
            cols_[c].erase(cols_[c].begin() + r);
        }
    }
}

std::vector<std::string> ClientReplica::status() const {
    std::vector<std::string> rows(7, std::string(7, '*'));
    for (int c = 0; c < 7; ++c) {
        for (std::size_t i = 0; i < cols_[c].size(); ++i) {
            // rows[0] is the top line, so index 0 prints in the last line on the floor and in the
            // first while floating.
            const std::size_t row = floating_ ? i : 6 - i;
            rows[row][c] = static_cast<char>('0' + cols_[c][i]);
        }
    }
    return rows;
}

} // namespace server::match::test
