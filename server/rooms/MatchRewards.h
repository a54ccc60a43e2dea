#pragma once

#include "server/lobby/LobbyContext.h"
#include "server/match/MatchResult.h"

namespace server {

class FriendsExtension;
class User;

// Writes what a finished match gives a player: coins, points, games and
// level on the account, a ranking row, new achievements, the skill uses
// left; tells the player of a level gained and its friends of the change.
class MatchRewards {
public:
    MatchRewards(LobbyContext context, FriendsExtension& friends);
    void apply(User& user, const match::SeatResult& seat);

private:
    void awardAchievements(User& user);
    void levelUp(User& user, int level);

    LobbyContext context_;
    FriendsExtension& friends_;
};

} // namespace server
