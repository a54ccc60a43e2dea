/*
 * Pays a user the coins of the current UTC day and shows the client a window about it. The
 * progress store decides whether the day is still open and how far the run of days has come; the
 * account is credited next, and the client hears of it only after that.
 */
#include "server/lobby/DailyCoins.h"

#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/Log.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/Calendar.h"
#include "server/lobby/Profiles.h"
#include "server/lobby/ProgressStore.h"

namespace server {

DailyCoins::DailyCoins(LobbyContext context)
    : context_(std::move(context)) {}

bool DailyCoins::grant(User& user) {
    const auto today = Calendar::dayNumber(Calendar::fromEpochMs(context_.wallClockMs()));
    const int day = context_.progress.claimDay(user.accountId(), today);
    if (day == 0) {
        return false;
    }
    // The third day in a row gives 10 * 3 = 30 coins.
    const int coins = kCoinsPerDay * day;
    if (!context_.accounts.addCoins(user.accountId(), coins)) {
        Log::error("DailyCoins", "grant", user.name() + ": coins not credited");
        return false;
    }
    // Comes after the credit, so that account data read from here on includes the new coins.
    Profiles::refresh(context_, user);
    // The numbers travel as texts: that is how the lobby's pop-up reads them.
    netclient::TypedObject window;
    window.putTextArray("daily", {"daily", std::to_string(coins), std::to_string(day)});
    context_.zone.sendExtension(user, "lobby.window", window);
    Log::info("DailyCoins", "grant", user.name() + ": day " + std::to_string(day));
    return true;
}

} // namespace server
