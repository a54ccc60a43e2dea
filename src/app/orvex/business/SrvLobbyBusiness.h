#pragma once

#include "netclient/ClientEvent.h"
#include "netclient/TypedObject.h"
#include "netclient/User.h"
#include "orvex/controllers/PublicChatController.h"
#include "orvex/objects/UserInfo.h"
#include "orvex/objects/UserStats.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

class GameView;
class SrvController;

// The lobby's protocol: connection, login and room events, the lobby's
// lists and pushes, and the room requests. Static operations over the one
// live controller.
class SrvLobbyBusiness {
public:
    // Each controller gets a chat of its own, so no line of an old session lingers.
    static void setParams(SrvController* controller);
    static inline SrvController* cont = nullptr;
    static inline std::unique_ptr<PublicChatController> chat;

    // Events of the server client.
    static void srvOnConnection(const netclient::ClientEvent& event);
    static void srvOnConnectionLost(const netclient::ClientEvent& event);
    static void srvOnConnectionRetry(const netclient::ClientEvent& event);
    static void srvOnConnectionResume(const netclient::ClientEvent& event);
    static void srvOnRoomCreated(const netclient::ClientEvent& event);
    static void srvOnRoomCreationError(const netclient::ClientEvent& event);
    static void srvOnJoinRoom(const netclient::ClientEvent& event);
    static void srvOnJoinRoomError(const netclient::ClientEvent& event);
    static void srvOnRoomRemove(const netclient::ClientEvent& event);
    static void srvOnSocketError(const netclient::ClientEvent& event);
    static void srvOnConfigLoadSuccess(const netclient::ClientEvent& event);
    static void srvOnConfigLoadFailure(const netclient::ClientEvent& event);
    static void srvOnLogin(const netclient::ClientEvent& event);
    static void srvOnLoginError(const netclient::ClientEvent& event);
    static void srvOnLogout(const netclient::ClientEvent& event);
    static void srvOnPublicMessage(const netclient::ClientEvent& event);
    static void onPrivateMessage(const netclient::ClientEvent& event);
    static void onUserEnterRoom(const netclient::ClientEvent& event);
    static void onUserExitRoom(const netclient::ClientEvent& event);
    static void onGroupSubscribed(const netclient::ClientEvent& event);
    static void onGroupSubscribeError(const netclient::ClientEvent& event);
    static void onGroupUnsubscribed(const netclient::ClientEvent& event);
    static void onGroupUnsubscribeError(const netclient::ClientEvent& event);

    // Timers of the controller.
    static void sendPing();
    static void onUnsuscribeLobbyTimer();
    static void resetNumSocketError();
    static void showConnectionLost();

    // Answers and pushes.
    static void onLobbyWindow(const netclient::TypedObject& params);
    static void onNewUser(const netclient::TypedObject& params);
    static void onSaveNewUser(const netclient::TypedObject& params);
    static void onGetUsersRoom(const netclient::TypedObject& params);
    static void requestRankingInfo(const netclient::TypedObject& params);
    static void onTotalCountUser(const netclient::TypedObject& params);
    static void onLevelUp(const netclient::TypedObject& params);
    static void onPingResponse(const netclient::TypedObject& params);
    static void onFiredActions(const netclient::TypedObject& params);
    static void onActionCompleted(const netclient::TypedObject& params);
    static void onAddFriend(const netclient::TypedObject& params);
    static void onRemoveFriends(const netclient::TypedObject& params);
    static void onNewRoom(const netclient::TypedObject& params);
    static void onPlayDirectly(const netclient::TypedObject& params);
    static void onPlayScenario(const netclient::TypedObject& params);
    static void onJoinRoom(const netclient::TypedObject& params);
    static void onRoomRematch(const netclient::TypedObject& params);

    // Requests.
    static void sendNewUser(const std::string& nickname);
    static void logOut();
    static void newRoom(const std::string& roomName, const std::vector<std::string>& invitees, int coins,
                        int numUsers, bool guest, bool isPrivate, int type, int stype);
    static void playScenario(int type, int stype, int coins);
    static void joinLobbyRoom(bool flag);
    static void showLobby();
    static void showFullLobby();
    static void onSendPing();
    static void getRankingInfo(const std::string& type, int week = -1, int year = -1);
    static int getUserPrivilege(const std::shared_ptr<netclient::User>& user = nullptr);
    static void addFriend(const std::string& nickname);
    static void removeFriends(const std::vector<std::string>& nicknames);
    static void getCompletedAchievements();
    static void getUnreadAchievements();
    static void sendPublicMessage(const std::string& text);
    static void getFiredActions(const std::string& type);

    // Login and reconnection.
    static netclient::TypedObject loginParams(const app::ZiboMobileiOS& root);
    static void registerNewUser(const std::string& userName, const std::string& password,
                                const std::string& zone, const netclient::TypedObject& params);
    // One connection attempt after a random delay from the reconnection base.
    static void reconnect();
    // One connection attempt after a lost connection: the first at once, later
    // ones after the controller's growing waits.
    static void reconnectAfterLoss();
    static std::string getErrorMessage(int code, const std::string& serverText);

    // Lobby room and lists.
    static void actUserListLobby();
    static void onUnsuscribeLobby();
    static int getIdRoomLobby();

    // Reading a server user's variables; a missing one reads as zeros.
    static UserInfo getUserInfoLobby(const netclient::User& user);
    static UserStats getUserStats(const netclient::User& user);
    static double getLocalId(const netclient::User& user);
    static std::string getSocialIdText(const netclient::User& user);
    static bool userIsPlaying(const netclient::User& user);
    static std::string getNameCrossPromotion(int partner = 0);
    // The user-info panel from the user's own variables.
    static void showInfoUserOf(const netclient::User& user, const std::string& idText);

private:
    static void sendLogin();
    static void joinGameRoom(const std::shared_ptr<netclient::Room>& room);
    static void joinLobby(const std::shared_ptr<netclient::Room>& room);
    static void refreshUserList();
    static void onUserInOut(const netclient::ClientEvent& event, bool entered);
    static void onUserExitGameRoom(const netclient::ClientEvent& event);
    // The last seat of the match screen's player list held by that name.
    static std::optional<int> seatOf(const GameView& game, const std::string& name);
    static std::optional<int> stageOf(const std::string& desc);
    static bool checkRoomAnswer(const char* operation, const netclient::TypedObject& params);
    // Opens the warning unless the same text already shows on the top layer.
    // Closes the warning showing that text, with its backdrop, once it no longer holds.
    static void withdrawWarning(const std::string& text);
    static void warnOnce(const std::string& text, const std::optional<std::string>& title);
    static bool topLayerShows(const std::string& text);
    static void onFriendAnswer(const netclient::TypedObject& params, const char* operation, bool removed);
    static void logOnly(const std::string& operation, const netclient::ClientEvent& event);
};

} // namespace orvex
