#pragma once

#include "server/lobby/LobbyContext.h"

namespace server {

class User;

// Coins for the first login of each day, more for each day in a row.
class DailyCoins {
public:
    static constexpr int kCoinsPerDay = 10;

    explicit DailyCoins(LobbyContext context);
    // Credits the day's coins and pushes "lobby.window", once per day; false
    // when there was nothing to give.
    bool grant(User& user);

private:
    LobbyContext context_;
};

} // namespace server
