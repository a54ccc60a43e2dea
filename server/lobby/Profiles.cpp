#include "server/lobby/Profiles.h"

#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/AccountVariables.h"
#include "server/User.h"
#include "server/Zone.h"
#include "server/lobby/Achievements.h"
#include "server/lobby/ProgressStore.h"

namespace server {

std::optional<Account> Profiles::refresh(LobbyContext& context, User& user) {
    auto account = user.accountId() > 0 ? context.accounts.findById(user.accountId()) : std::nullopt;
    if (!account) {
        return std::nullopt;
    }
    netclient::TypedObject change;
    change.putObject(
        "u", AccountVariables::profile(*account,
                                       Achievements::counter(context.progress.achieved(account->id).size())));
    context.zone.setUserVariables(user, change);
    return account;
}

} // namespace server
