/*
 * Declares the lobby's record of a user: public fields that start at defaults and are filled by
 * getInfoSrv from a server user.
 */
#pragma once

#include "netclient/User.h"

#include <memory>
#include <string>
#include <vector>

namespace runtime {
// Declared only, which is enough for the shared pointer held below.
class Container;
}

namespace orvex {

// A user in the lobby lists.
class UserLobbyObject {
public:
    explicit UserLobbyObject(std::shared_ptr<runtime::Container> lobby = nullptr);

    std::string name;
    int points = 0;
    double facebookID = -1;
    int level = 0;
    int coins = 0;
    int credits = 0;
    bool online = true;
    bool imPlaying = false;
    std::string image;
    std::vector<int> achievements;
    int privilegeId = 0;
    std::string crossPromotion;
    std::string nickName;
    int id = 0;

    // May be called again on the same object; the copied fields are replaced, not merged.
    void getInfoSrv(const netclient::User& user, bool isOnline = true);

private:
    std::shared_ptr<runtime::Container> lobby_;
};

} // namespace orvex
