#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

// One row of a ranking answer; facebookId only for players with a social id.
struct RankingRow {
    std::string nick;
    int wonCoins = 0;
    int wonGames = 0;
    int wonPoints = 0;
    int level = 0;
    std::optional<std::int64_t> facebookId;
};

} // namespace orvex
