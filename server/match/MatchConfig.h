#pragma once

#include "server/match/Special.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server::match {

// One owned, in-use skill item of a seat.
struct Skill {
    std::int64_t itemId = 0;
    Special special = Special::Anvil;
    std::int64_t remUses = 0;
    int energyCost = 0;
    bool operator==(const Skill&) const = default;
};

// A player as the server seats him.
struct PlayerInfo {
    int userId = 0; // the server user id, from 1
    std::string nick;
    std::int64_t socialId = 0;
    int energy = 30; // the "zib.bar" benefit, else the client's default
    int coins = 0;   // before the bet
    int points = 0;  // account points before the match
    std::vector<Skill> skills;
};

// The room's settings and the house rules of the match.
struct MatchConfig {
    int owner = 0;
    int zone = 0;
    int subZone = 0;
    int zibs = 0;         // "zibs" of the room, 0 for the zone table's
    int piecesToWin = 10; // resolved by the server from "zibs" or the zone table
    int bet = 0;
    bool custom = false;

    std::int64_t countdownMs = 5500;      // the clients count 5 s, then poll every 300 ms
    std::int64_t turnAllowanceMs = 45000; // beyond the client's 26.5 s, before any playback
    int maxTurns = 120;
    int maxTimeouts = 3; // in a row by one seat: that seat loses
    int refillCoins = 50;
    int refillEnergy = 100;
    int energyPerLine = 10;
    int energyCap = 100;
};

} // namespace server::match
