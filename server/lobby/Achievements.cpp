/*
 * Holds a constant table of achievements and works out which of them an account's totals and
 * finished stages have earned. Nothing is recorded here: deserved judges only what the caller
 * passes in, and find turns an id back into its table row. The ids that deserved returns are
 * spelled out a second time there, so a renamed id must change in both places.
 */
#include "server/lobby/Achievements.h"

#include <algorithm>

namespace server {

namespace {

// The profile screen filters "scenario" and "buyskin" ids out of its list,
// so the table carries one of each to keep that filter honest.
constexpr std::array<Achievements::Entry, 5> kTable{{
    {"firstMatch", "First match", "Play your first match", 10},
    {"firstWin", "First win", "Win your first match", 20},
    {"win10", "Ten wins", "Win ten matches", 50},
    {"buyskin1", "New look", "Buy your first skin", 10},
    {"scenario.0_3", "Beach master", "Complete the last stage of the beach", 30},
}};

} // namespace

std::span<const Achievements::Entry> Achievements::table() {
    return kTable;
}

const Achievements::Entry* Achievements::find(const std::string& id) {
    const auto it = std::find_if(kTable.begin(), kTable.end(), [&](const Entry& e) { return id == e.id; });
    // The pointer leads into the constant table, so it stays valid for the whole run; an unknown
    // id gives null.
    return it == kTable.end() ? nullptr : &*it;
}

std::string Achievements::image(const Entry& entry) {
    return std::string("assets/achievements/") + entry.id;
}

std::vector<std::string> Achievements::deserved(const Account& account,
                                                const std::vector<ProgressStore::Stage>& stages) {
    std::vector<std::string> out;
    // The thresholds add up: ten wins in ten matches give firstMatch, firstWin and win10 together.
    if (account.gamesPlayed >= 1) {
        out.emplace_back("firstMatch");
    }
    if (account.gamesWon >= 1) {
        out.emplace_back("firstWin");
    }
    if (account.gamesWon >= 10) {
        out.emplace_back("win10");
    }
    if (std::find(stages.begin(), stages.end(), ProgressStore::Stage{0, 3}) != stages.end()) {
        out.emplace_back("scenario.0_3");
    }
    return out;
}

std::array<int, 2> Achievements::counter(std::size_t reached) {
    return {static_cast<int>(reached), static_cast<int>(kTable.size())};
}

} // namespace server
