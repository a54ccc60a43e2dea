#pragma once

#include "server/match/MatchConfig.h"

#include <array>
#include <string>
#include <vector>

namespace server::match {

enum class EndReason { Captures, Forfeit, Timeouts, TurnLimit };

// What one seat takes away from the match, for the database.
struct SeatResult {
    int userId = 0;
    std::string nick;
    bool won = false;
    int captures = 0;
    int matchPoints = 0;
    int coinsWon = 0;      // the pot for the winner
    int pointsAwarded = 0; // doubled for the winner, as the end pop-up shows
    int pointsAfter = 0;
    int level = 1; // 1 + points / 100
    int percent = 0;
    bool levelUp = false;
    int gamesPlayed = 1;
    int gamesWon = 0;
    std::vector<Skill> skills; // remaining uses after the match
};

struct MatchResult {
    int winner = 0;
    EndReason reason = EndReason::Captures;
    int zone = 0;
    int subZone = 0;
    bool custom = false;
    std::array<SeatResult, 2> seats;
};

} // namespace server::match
