#pragma once

#include "netclient/TypedObject.h"
#include "server/match/MatchConfig.h"
#include "server/match/Score.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace server::match {

// The wire bodies of the match's messages, keys and kinds as the client
// reads them (the seat of "newPlayer" and of "step.turn" are bytes; the
// rest, the user ids among them, are ints).
class MatchMessages {
public:
    struct SeatEntry {
        int userId;
        int seat;
    };

    static netclient::TypedObject playerStatus(bool spectator, const std::vector<SeatEntry>& seats);
    static netclient::TypedObject newPlayer(int seat, int userId);
    static netclient::TypedObject turn(int seat, int round, const std::vector<std::string>& status);
    // A "step.score" body; "zib" and "total" are the seat's running totals.
    static netclient::TypedObject score(int seat, int zib, int total, const std::vector<ScoreRound>& rounds);
    static netclient::TypedObject reset();
    static netclient::TypedObject end(int winner);
    static netclient::TypedObject energy(int energy, int seat);
    static netclient::TypedObject check(bool allowed);
    static netclient::TypedObject refillDone(int energy, int seat);
    static netclient::TypedObject refillRefused(const std::string& error);
    static netclient::TypedObject bags(const std::array<const std::vector<Skill>*, 2>& skills);
    static netclient::TypedObject settings(const MatchConfig& config, int pot,
                                           const std::vector<std::string>& nicks,
                                           const std::vector<std::int64_t>& socialIds);
    static netclient::TypedObject forcedExit();
};

} // namespace server::match
