#include "orvex/business/SrvLobbyBusiness.h"

#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SrvLobbyBusiness";

} // namespace

void SrvLobbyBusiness::logOnly(const std::string& operation, const netclient::ClientEvent& event) {
    std::string details = event.text;
    if (event.room) {
        details = "room " + std::to_string(event.room->id()) + " " + event.room->name();
    } else if (!event.group.empty()) {
        details = event.group;
    }
    runtime::Log::info(logClass, operation, details);
}

void SrvLobbyBusiness::notYet(const char* operation) {
    SrvController::notHandledYet(logClass, operation, SrvController::dispatching());
}

void SrvLobbyBusiness::notYet(const char* operation, const netclient::ClientEvent& event) {
    SrvController::notHandledYet(logClass, operation, netclient::eventTypeName(event.type));
}

// Connection, login and room events: their handling comes with the login
// and the lobby room.
void SrvLobbyBusiness::srvOnConnection(const netclient::ClientEvent& event) {
    notYet(event.success ? "srvOnConnection" : "srvOnConnection(failed)", event);
}
void SrvLobbyBusiness::srvOnConnectionLost(const netclient::ClientEvent& event) {
    notYet("srvOnConnectionLost", event);
}
void SrvLobbyBusiness::srvOnConnectionRetry(const netclient::ClientEvent& event) {
    notYet("srvOnConnectionRetry", event);
}
void SrvLobbyBusiness::srvOnConnectionResume(const netclient::ClientEvent& event) {
    notYet("srvOnConnectionResume", event);
}
void SrvLobbyBusiness::srvOnRoomCreated(const netclient::ClientEvent& event) {
    logOnly("srvOnRoomCreated", event);
}
void SrvLobbyBusiness::srvOnRoomCreationError(const netclient::ClientEvent& event) {
    logOnly("srvOnRoomCreationError", event);
}
void SrvLobbyBusiness::srvOnJoinRoom(const netclient::ClientEvent& event) {
    notYet("srvOnJoinRoom", event);
}
void SrvLobbyBusiness::srvOnJoinRoomError(const netclient::ClientEvent& event) {
    logOnly("srvOnJoinRoomError", event);
}
void SrvLobbyBusiness::srvOnRoomRemove(const netclient::ClientEvent& event) {
    logOnly("srvOnRoomRemove", event);
}
void SrvLobbyBusiness::srvOnSocketError(const netclient::ClientEvent& event) {
    notYet("srvOnSocketError", event);
}
void SrvLobbyBusiness::srvOnConfigLoadSuccess(const netclient::ClientEvent& event) {
    logOnly("srvOnConfigLoadSuccess", event);
}
void SrvLobbyBusiness::srvOnConfigLoadFailure(const netclient::ClientEvent& event) {
    notYet("srvOnConfigLoadFailure", event);
}
void SrvLobbyBusiness::srvOnLogin(const netclient::ClientEvent& event) {
    notYet("srvOnLogin", event);
}
void SrvLobbyBusiness::srvOnLoginError(const netclient::ClientEvent& event) {
    notYet("srvOnLoginError", event);
}
void SrvLobbyBusiness::srvOnLogout(const netclient::ClientEvent& event) {
    notYet("srvOnLogout", event);
}
void SrvLobbyBusiness::srvOnPublicMessage(const netclient::ClientEvent& event) {
    notYet("srvOnPublicMessage", event);
}
void SrvLobbyBusiness::onPrivateMessage(const netclient::ClientEvent& event) {
    logOnly("onPrivateMessage", event);
}
void SrvLobbyBusiness::onUserEnterRoom(const netclient::ClientEvent& event) {
    notYet("onUserEnterRoom", event);
}
void SrvLobbyBusiness::onUserExitRoom(const netclient::ClientEvent& event) {
    notYet("onUserExitRoom", event);
}
void SrvLobbyBusiness::onGroupSubscribed(const netclient::ClientEvent& event) {
    logOnly("onGroupSubscribed", event);
}
void SrvLobbyBusiness::onGroupSubscribeError(const netclient::ClientEvent& event) {
    logOnly("onGroupSubscribeError", event);
}
void SrvLobbyBusiness::onGroupUnsubscribed(const netclient::ClientEvent& event) {
    logOnly("onGroupUnsubscribed", event);
}
void SrvLobbyBusiness::onGroupUnsubscribeError(const netclient::ClientEvent& event) {
    logOnly("onGroupUnsubscribeError", event);
}

void SrvLobbyBusiness::sendPing() {
    onSendPing();
}

void SrvLobbyBusiness::onUnsuscribeLobbyTimer() {
    if (cont == nullptr) {
        return;
    }
    cont->srv->unsubscribeRoomGroup("game");
    cont->srv->unsubscribeRoomGroup("playing");
}

void SrvLobbyBusiness::resetNumSocketError() {}

void SrvLobbyBusiness::showConnectionLost() {
    if (cont != nullptr) {
        cont->_TIMER_CONNECTION_RETRY->reset();
    }
}

void SrvLobbyBusiness::onLobbyWindow(const netclient::TypedObject&) {
    notYet("onLobbyWindow");
}
void SrvLobbyBusiness::onNewUser(const netclient::TypedObject&) {
    notYet("onNewUser");
}
void SrvLobbyBusiness::onSaveNewUser(const netclient::TypedObject&) {
    notYet("onSaveNewUser");
}
void SrvLobbyBusiness::onGetUsersRoom(const netclient::TypedObject&) {
    notYet("onGetUsersRoom");
}
void SrvLobbyBusiness::requestRankingInfo(const netclient::TypedObject&) {
    notYet("requestRankingInfo");
}
void SrvLobbyBusiness::onTotalCountUser(const netclient::TypedObject&) {
    notYet("onTotalCountUser");
}
void SrvLobbyBusiness::onLevelUp(const netclient::TypedObject&) {
    notYet("onLevelUp");
}
void SrvLobbyBusiness::onPingResponse(const netclient::TypedObject&) {
    notYet("onPingResponse");
}
void SrvLobbyBusiness::onFiredActions(const netclient::TypedObject&) {
    notYet("onFiredActions");
}
void SrvLobbyBusiness::onActionCompleted(const netclient::TypedObject&) {
    notYet("onActionCompleted");
}
void SrvLobbyBusiness::onAddFriend(const netclient::TypedObject&) {
    notYet("onAddFriend");
}
void SrvLobbyBusiness::onRemoveFriends(const netclient::TypedObject&) {
    notYet("onRemoveFriends");
}
void SrvLobbyBusiness::onNewRoom(const netclient::TypedObject&) {
    notYet("onNewRoom");
}
void SrvLobbyBusiness::onPlayDirectly(const netclient::TypedObject&) {
    notYet("onPlayDirectly");
}
void SrvLobbyBusiness::onPlayScenario(const netclient::TypedObject&) {
    notYet("onPlayScenario");
}
void SrvLobbyBusiness::onJoinRoom(const netclient::TypedObject&) {
    notYet("onJoinRoom");
}
void SrvLobbyBusiness::onRoomRematch(const netclient::TypedObject&) {
    notYet("onRoomRematch");
}

void SrvLobbyBusiness::sendNewUser(const std::string& nickname) {
    netclient::TypedObject params;
    params.putText("nickname", nickname);
    SrvController::sendToZone(cont, "lobby.savenewuser", &params);
}

void SrvLobbyBusiness::logOut() {
    if (cont != nullptr) {
        cont->srv->logout();
    }
}

void SrvLobbyBusiness::newRoom(const std::string& roomName, const std::vector<std::string>& invitees,
                               int coins, int numUsers, bool guest, bool isPrivate, int type, int stype) {
    netclient::TypedObject params;
    params.putText("roomName", roomName);
    params.putTextArray("invitees", invitees);
    params.putInt("coins", coins);
    params.putInt("numUsers", numUsers);
    params.putBool("guest", guest);
    params.putBool("private", isPrivate);
    params.putInt("type", type);
    params.putInt("stype", stype);
    SrvController::sendToZone(cont, "room.new", &params);
}

void SrvLobbyBusiness::playScenario(int type, int stype, int coins) {
    netclient::TypedObject params;
    params.putInt("coins", coins);
    params.putInt("type", type);
    params.putInt("stype", stype);
    SrvController::sendToZone(cont, "room.playScenario", &params);
}

void SrvLobbyBusiness::joinLobbyRoom(bool) {
    SrvController::sendToZone(cont, "room.lobby");
}

void SrvLobbyBusiness::showLobby() {
    notYet("showLobby");
}
void SrvLobbyBusiness::showFullLobby() {
    notYet("showFullLobby");
}

void SrvLobbyBusiness::onSendPing() {
    SrvController::sendToZone(cont, "lobby.ping");
}

void SrvLobbyBusiness::getRankingInfo(const std::string& type, int week, int year) {
    netclient::TypedObject params;
    if (week != -1) {
        params.putInt("w", week);
        params.putInt("y", year);
        SrvController::sendToZone(cont, "lobby.rankingusersbyweek", &params);
        return;
    }
    params.putText("type", type);
    SrvController::sendToZone(cont, "lobby.rankingusers", &params);
}

int SrvLobbyBusiness::getUserPrivilege(const std::shared_ptr<netclient::User>& user) {
    const auto& who = user ? user : (cont ? cont->_USER : nullptr);
    return who ? who->privilegeId() : 0;
}

void SrvLobbyBusiness::addFriend(const std::string& nickname) {
    netclient::TypedObject params;
    params.putText("n", nickname);
    SrvController::sendToZone(cont, "lobby.addFriend", &params);
}

void SrvLobbyBusiness::removeFriends(const std::vector<std::string>& nicknames) {
    netclient::TypedObject params;
    params.putTextArray("n", nicknames);
    SrvController::sendToZone(cont, "lobby.removeFriends", &params);
}

void SrvLobbyBusiness::getCompletedAchievements() {
    SrvController::sendToZone(cont, "lobby.completedAchievements");
}

void SrvLobbyBusiness::getUnreadAchievements() {
    SrvController::sendToZone(cont, "lobby.unreadAchievements");
}

void SrvLobbyBusiness::sendPublicMessage(const std::string& text) {
    if (cont == nullptr || !cont->_ROOM) {
        runtime::Log::warn(logClass, "sendPublicMessage", "no current room; not sent");
        return;
    }
    cont->srv->sendPublicMessage(text, cont->_ROOM.get());
}

} // namespace orvex
