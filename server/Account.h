#pragma once

#include <cstdint>
#include <string>

namespace server {

// One player account as the database keeps it.
struct Account {
    std::int64_t id = 0;
    std::string login;    // own accounts: the name typed at registration; Facebook: the social id
    std::string platform; // "ORVEX" or "FACEBOOK"
    std::string passwordHash;
    std::string nickname; // empty until the player has chosen one
    std::int64_t coins = 0;
    std::int64_t credits = 0;
    std::int64_t points = 0;
    std::int64_t level = 1;
    std::int64_t gamesPlayed = 0;
    std::int64_t gamesWon = 0;
};

} // namespace server
