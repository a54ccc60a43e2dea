#pragma once

#include "netclient/TypedObject.h"
#include "netclient/User.h"
#include "orvex/objects/MyFriendObject.h"

#include <cstdint>
#include <optional>

namespace orvex {

class SrvController;

// Friends and the social actions rewarded by the server. Static operations
// over the one live controller.
class SrvSocialBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;
    // Ids of the social actions, known once the server has listed them.
    static inline std::optional<std::int64_t> inviteActionId;
    static inline std::optional<std::int64_t> likeActionId;
    static inline std::optional<std::int64_t> shareActionId;

    static void onGetListFriends(const netclient::TypedObject& params);
    static void onUpdateFriends(const netclient::TypedObject& params);
    static void onSocialFired(const netclient::TypedObject& params);
    static void onSocialUnfireds(const netclient::TypedObject& params);

    // A player entering (true) or leaving the lobby room, among the friends.
    static void updateFriendOnLobby(const netclient::User& user, bool onlineStatus);
    static MyFriendObject getDataFriendFromListFriends(double id);

    static void getListFriends();
    static void getSocialUnfireds();
    static void fireSocialAction(std::int64_t id, int amount);
    // Each sends nothing while its action is not known yet.
    static void fireInviteAction(int amount);
    static void fireLikeAction();
    static void fireShareAction();

private:
    static MyFriendObject friendFromAnswer(const netclient::TypedObject& entry);
    static void friendsChanged();
};

} // namespace orvex
