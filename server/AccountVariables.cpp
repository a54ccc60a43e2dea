/*
 * Translates an account into the typed objects sent to the client. The full set embeds the profile
 * as "u", so a later update of "u" alone has the same layout.
 */
#include "server/AccountVariables.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/Zone.h"

namespace server {

namespace {

// Account counts in 64 bits and these fields have 32; values within the 32-bit range pass
// unchanged.
constexpr std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

} // namespace

netclient::TypedObject AccountVariables::profile(const Account& account, std::array<int, 2> achievements,
                                                 int rank) {
    netclient::TypedObject u;
    u.putInt("c", narrow(account.coins));
    u.putInt("cr", narrow(account.credits));
    u.putText("n", account.nickname.empty() ? account.login : account.nickname);
    u.putIntArray("a", {achievements[0], achievements[1]});
    // The third number is the remainder of the points by 100: 250 points give 50.
    u.putIntArray("p", {narrow(account.points), narrow(account.level), narrow(account.points % 100)});
    u.putInt("gp", narrow(account.gamesPlayed));
    u.putInt("gw", narrow(account.gamesWon));
    u.putInt("rk", rank);
    return u;
}

// Calls profile with its defaults, so "a" is [0, 0] and "rk" is 0 here.
netclient::TypedObject AccountVariables::of(const Account& account, int roomId) {
    netclient::TypedObject vars;
    vars.putObject("u", profile(account));
    netclient::TypedObject uc;
    // Own accounts have no social id; the client reads -1 as "none".
    if (account.platform == "FACEBOOK") {
        uc.putText("f", account.login);
    } else {
        uc.putDouble("f", -1);
    }
    uc.putBool("ab", true);
    uc.putShort("af", 0);
    vars.putObject("uc", uc);
    vars.putArray("ben", netclient::TypedArray());
    // A double holds whole numbers exactly up to 2^53.
    vars.putDouble("userId", static_cast<double>(account.id));
    netclient::TypedObject r;
    r.putInt("i", roomId);
    r.putInt("l", Zone::lobbyId);
    vars.putObject("r", r);
    return vars;
}

} // namespace server
