#pragma once

#include "netclient/TypedObject.h"
#include "server/Account.h"

#include <array>

namespace server {

// The user variables every logged-in user carries ("u", "uc", "ben",
// "userId" and "r"), built from the account.
class AccountVariables {
public:
    static netclient::TypedObject of(const Account& account, int roomId);
    // "u" alone, for updates after the purse or the record changed; "a" is
    // [achieved, total] of the achievement table, "rk" the place in the total
    // ranking (0 outside it).
    static netclient::TypedObject profile(const Account& account, std::array<int, 2> achievements = {0, 0},
                                          int rank = 0);
};

} // namespace server
