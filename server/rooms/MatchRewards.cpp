/*
 * Turns one seat's result into stored progress and then into messages. The account is written
 * first, and the ranking row, skill uses, achievements and level message follow only if that write
 * succeeded. The profile refresh and the word to friends come last, after the writes they report
 * on.
 */
#include "server/rooms/MatchRewards.h"

#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/Log.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/Achievements.h"
#include "server/lobby/Calendar.h"
#include "server/lobby/FriendsExtension.h"
#include "server/lobby/ItemStore.h"
#include "server/lobby/Profiles.h"
#include "server/lobby/ProgressStore.h"
#include "server/lobby/RankingStore.h"

namespace server {

MatchRewards::MatchRewards(LobbyContext context, FriendsExtension& friends)
    : context_(std::move(context))
    , friends_(friends) {}

void MatchRewards::apply(User& user, const match::SeatResult& seat) {
    const auto account = user.accountId();
    if (account <= 0) {
        return; // the computer player keeps no record
    }
    // The account takes the points total after the match, the ranking row below the points awarded
    // in it. Stopping on failure keeps the ranking from counting a match the account lacks.
    if (!context_.accounts.recordMatch(account, seat.coinsWon, seat.pointsAfter, seat.level, seat.won)) {
        Log::error("MatchRewards", "apply", user.name() + ": the result was not written");
        return;
    }
    const auto today = Calendar::fromEpochMs(context_.wallClockMs());
    context_.ranking.record({.account = account,
                             .week = Calendar::week(today),
                             .year = today.year,
                             .wonCoins = seat.coinsWon,
                             .wonGames = seat.won ? 1 : 0,
                             .wonPoints = seat.pointsAwarded,
                             .level = seat.level});
    for (const auto& skill : seat.skills) {
        context_.items.setRemainingUses(skill.itemId, skill.remUses);
    }
    // Must follow recordMatch: the account is read from the store again there, so this match
    // already counts.
    awardAchievements(user);
    if (seat.levelUp) {
        levelUp(user, seat.level);
    }
    Profiles::refresh(context_, user);
    // A user without a peer is reported to friends as offline.
    friends_.tellFriends(account, user.peer() != nullptr, false);
}

void MatchRewards::awardAchievements(User& user) {
    const auto account = context_.accounts.findById(user.accountId());
    if (!account) {
        return;
    }
    // The whole list is worked out anew after each recorded match; only ids for which achieve
    // returns true are logged.
    for (const auto& id : Achievements::deserved(*account, context_.progress.stages(account->id))) {
        if (context_.progress.achieve(account->id, id)) {
            Log::info("MatchRewards", "achievement", user.name() + ": " + id);
        }
    }
}

void MatchRewards::levelUp(User& user, int level) {
    netclient::TypedObject push;
    push.putInt("lvl", level);
    push.putText("title", "Level " + std::to_string(level));
    push.putText("desc", "You have reached level " + std::to_string(level));
    context_.zone.sendExtension(user, "lobby.levelup", push);
}

} // namespace server
