/*
 * Rebuilds the profile that goes out as a user's variable from what the database holds. refresh()
 * loads the account, counts its achievements, finds its place with totalRank() and hands all three
 * to AccountVariables. It shows what is stored at that moment, so call it after the writes it
 * should reflect.
 */
#include "server/lobby/Profiles.h"

#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/AccountVariables.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/Achievements.h"
#include "server/lobby/ProgressStore.h"
#include "server/lobby/RankingStore.h"

namespace server {

// The place in the total ranking as the ranking lists it, by the name it shows; 0 outside the list.
int Profiles::totalRank(LobbyContext& context, const Account& account) {
    const auto& shown = account.nickname.empty() ? account.login : account.nickname;
    const auto rows = context.ranking.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows carry no account id, so the shown name is the key. Index 0 is place 1.
        if (rows[i].nickname == shown) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

std::optional<Account> Profiles::refresh(LobbyContext& context, User& user) {
    auto account = user.accountId() > 0 ? context.accounts.findById(user.accountId()) : std::nullopt;
    if (!account) {
        return std::nullopt;
    }
    netclient::TypedObject change;
    change.putObject("u", AccountVariables::profile(
                              *account, Achievements::counter(context.progress.achieved(account->id).size()),
                              totalRank(context, *account)));
    context.zone.setUserVariables(user, change);
    return account;
}

} // namespace server
