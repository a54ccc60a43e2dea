#pragma once

#include <string>

namespace orvex {

// The logged-in player's identity; a game-room join adds the seat.
struct UserData {
    int id = 0;
    bool isItMe = false;
    std::string name;
    int privilegeId = 0;
    bool isPlayer = false;
    bool isSpectator = false;
    int playerId = 0;
};

} // namespace orvex
