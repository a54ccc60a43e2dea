/*
 * Copies a server user's lobby variables, as SrvLobbyBusiness reads them, into the flat record the
 * lobby lists use.
 */
#include "orvex/objects/UserLobbyObject.h"

#include "orvex/business/SrvLobbyBusiness.h"

namespace orvex {

UserLobbyObject::UserLobbyObject(std::shared_ptr<runtime::Container> lobby)
    : lobby_(std::move(lobby)) {}

// The online flag comes from the caller, not from the user's variables. The image is left as it
// was, so refreshing a user keeps it.
void UserLobbyObject::getInfoSrv(const netclient::User& user, bool isOnline) {
    const auto info = SrvLobbyBusiness::getUserInfoLobby(user);
    name = info.name;
    points = info.points;
    level = info.level;
    coins = info.coins;
    credits = info.credits;
    facebookID = info.facebookID;
    imPlaying = info.imPlaying;
    achievements = info.achievements;
    privilegeId = info.privilegeId;
    crossPromotion = info.crossPromotion;
    nickName = info.nickName;
    id = info.id;
    online = isOnline;
}

} // namespace orvex
