#pragma once

#include "server/Account.h"
#include "server/lobby/LobbyContext.h"

#include <optional>

namespace server {

class User;

// Keeps a user's "u" variable in step with its account: the only way the
// coin count on the client's screen changes.
class Profiles {
public:
    // Reads the account again and sends the changed "u"; nothing for a user
    // without an account (the computer player).
    static std::optional<Account> refresh(LobbyContext& context, User& user);
    static int totalRank(LobbyContext& context, const Account& account);
};

} // namespace server
