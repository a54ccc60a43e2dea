#pragma once

#include "netclient/TypedObject.h"
#include "netclient/User.h"
#include "orvex/objects/MyFriendObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

class SrvController;

// Friends and the social actions rewarded by the server. Static operations
// over the one live controller.
class SrvSocialBusiness {
public:
    static void setParams(SrvController* controller) { cont = controller; }
    static inline SrvController* cont = nullptr;

    // One action the server rewards: "social.like", "social.subscribe",
    // "social.invite" or "social.share".
    struct SocialAction {
        std::int64_t id = 0;
        // For the invite action, the invitations still open.
        std::int64_t uses = 0;
        std::string desc{};
        bool done = false;
        std::int64_t amount = 0;
    };
    // The last action of each kind the server listed as not yet rewarded.
    static inline std::optional<SocialAction> SOCIAL_LIKE;
    static inline std::optional<SocialAction> SOCIAL_SUBSCRIBE;
    static inline std::optional<SocialAction> SOCIAL_INVITE;
    static inline std::optional<SocialAction> SOCIAL_SHARE;
    // Open actions that need no check or that a check found unfulfilled, and confirmed ones.
    static inline std::vector<SocialAction> SOCIAL_ACTIONS;
    static inline int TOTAL_UNFIREDS = 0;
    // The social network's query and graph endpoints; a loopback http address in tests.
    static inline std::string socialQueryBase = "https://api.facebook.com";
    static inline std::string socialGraphBase = "https://graph.facebook.com";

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
    // Ask the social network whether the player likes the game's page and has
    // granted the publishing permission; fulfilled actions are fired.
    static void checkILike();
    static void checkISubscribe();
    // Every listed action has been sorted.
    static bool socialUnfiredsComplete();

private:
    static MyFriendObject friendFromAnswer(const netclient::TypedObject& entry);
    static void friendsChanged();
    static void checkSocialFired(const SocialAction& action);
    static void setSocialActionDone(SocialAction fired);
    static void pushSocialAction(const SocialAction& action);
    static void checkSocialUnfiredsReady();
    static void onLikeBody(const std::string& body);
    static void onPermissionsBody(const std::string& body);
};

} // namespace orvex
