#pragma once

#include "netclient/Client.h"
#include "netclient/ClientEvent.h"
#include "netclient/Room.h"
#include "netclient/TypedObject.h"
#include "netclient/User.h"
#include "orvex/business/SrvGameBusiness.h"
#include "orvex/controllers/BaseController.h"
#include "orvex/controllers/ConnectionOptions.h"
#include "orvex/controllers/ReconnectBackoff.h"
#include "orvex/controllers/RootLink.h"
#include "orvex/utils/SimpleUtils.h"
#include "runtime/core/CallHandle.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Container.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

class GameView;

// The app's one road to the game server: owns the server client, wires its
// events to the protocol modules, keeps the ping and the lobby timers, loads
// the connection settings and connects, and routes every extension answer
// by command name. One is made per login attempt; the newest is the only
// live one, and making it retires the one before.
class SrvController : public BaseController {
public:
    // The settings a game room would be made from.
    struct RoomSettings {
        std::string name;
        std::string groupId;
        bool isGame = false;
    };

    static constexpr std::int64_t pingPeriodMs = 120000;
    static constexpr std::int64_t unsubscribeDelayMs = 120000;
    static constexpr std::int64_t socketErrorDelayMs = 10000;
    static constexpr std::int64_t connectionRetryDelayMs = 40000;

    // The lobby clip is a layer of the root object, which is found as its parent.
    explicit SrvController(std::shared_ptr<runtime::Container> lobby,
                           const ConnectionOptions& options = ConnectionOptions());
    ~SrvController() override;
    SrvController(const SrvController&) = delete;
    SrvController& operator=(const SrvController&) = delete;

    bool FIRST_TIME = false;
    std::shared_ptr<netclient::Client> srv;
    bool iamRoomCreator = false;
    std::shared_ptr<GameView> GAME;
    std::shared_ptr<runtime::Container> LOBBY;
    app::ZiboMobileiOS* ROOT = nullptr;
    std::unique_ptr<SimpleUtils> UTILS;
    std::string INVITATION_INVITER;
    bool reConnect = true;
    std::shared_ptr<netclient::Room> ROOM;
    std::shared_ptr<netclient::Room> LOBBY_ROOM;
    std::shared_ptr<netclient::User> USER;
    std::string NICKNAME;
    double LOCAL_ID = 0;
    RoomSettings SETTINGS_ROOM;
    std::unique_ptr<runtime::Timer> TIMER_PING;
    std::unique_ptr<runtime::Timer> PTIMER_LIST_USERS;
    std::string myPathConfig;
    bool LOGGED = false;
    std::unique_ptr<runtime::Timer> TIMER_SOCKET_ERROR;
    std::unique_ptr<runtime::Timer> TIMER_CONNECTION_RETRY;
    std::unique_ptr<runtime::Timer> TIMER_UNSUSCRIBE_LOBBY;
    // The server refused this controller's login: it never logs in again with
    // those words by itself; the player's next attempt makes a new controller.
    bool loginRefused = false;
    // A loss at the login box took the room and user-variable listeners away;
    // the next successful connection brings them back.
    bool roomListenersLost = false;
    // From a connect until its outcome: a second connect meanwhile is ignored.
    bool connecting = false;
    // The waits of this controller's reconnections after lost connections.
    ReconnectBackoff reconnectBackoff;

    // State and operations shared with the root object and the screens, for
    // every controller of the run.
    static inline RootLink rootLink;

    // False once a newer controller exists (or this one is going).
    bool isLive() const { return live_; }
    // Stops every timer and delayed call of this controller, drops its
    // listeners and closes its connection: it takes no further part.
    void retire();
    // A delayed call that retiring cancels (the reconnection delay).
    runtime::CallHandle later(std::int64_t delayMs, std::function<void()> fn);

    // Connecting.
    void onPanelConnectClick();
    void onPanelConnectClickTimer();
    void killlConnection();
    void miTrace(const std::string& message);

    // Listener groups that room changes switch off and on.
    void activateRoomsUpdate();
    void desactivateRoomsUpdate();
    void removeUserVarsUpdate();
    void activateUserVarsUpdate();
    void activateUserExitRoom();
    void desactivateUserExitRoom();

    // The one dispatcher of extension answers and pushes.
    void onExtensionResponse(const netclient::ClientEvent& event);
    // False, with the alert of the answer's code, when the answer reports an error.
    bool checkStatus(const netclient::TypedObject& params);
    // The alert text of a server error code: its language entry, else the server's own words.
    std::string errorText(const netclient::TypedObject& params) const;
    void onForcedExitUser(const netclient::TypedObject& params);
    void onServerVersion(const netclient::TypedObject& params);
    void onGameWin(const netclient::TypedObject& params);
    void onRoomInvite(const netclient::TypedObject& params);
    void onRoomInviteResponse(const netclient::TypedObject& params);

    // Invitations. The challenge text of an invitation: inviter, stake and zone name filled in once each.
    std::string challengeMessage(const std::string& inviter, int coins, int zone) const;
    void roomInvite(const std::string& nickname, int coins = 0, int zibs = 0, int zone = -1);
    void sendRematch();
    // The answer of one invitation pop-up, sent to the inviter that pop-up named.
    void sendInvitationResponse(runtime::Event& event, const std::string& inviter);
    void roomInviteResponse(const std::string& inviter, bool response);

    // Events the controller handles itself.
    void srvOnRoomVarsUpdate(const netclient::ClientEvent& event);
    void onUserVarsUpdate(const netclient::ClientEvent& event);
    void onBuddyMessage(const netclient::ClientEvent& event);
    void onObjectMessage(const netclient::ClientEvent& event);
    void onAdminMessage(const netclient::ClientEvent& event);
    void onModeratorMessage(const netclient::ClientEvent& event);
    void onSrvPingPong(const netclient::ClientEvent& event);
    void onHttpConnection(const netclient::ClientEvent& event);

    // Room state of a game room (the current room when none is given).
    bool isGameStarted(const netclient::Room* room = nullptr) const;
    bool isGameFinished(const netclient::Room* room = nullptr) const;
    // Asks the server for the second seat of the current room.
    void getRoomVarsUpdate();

    // Forwarding operations: lobby and rooms.
    void sendNewUser(const std::string& nickname);
    void logOut();
    void newRoom(const std::string& roomName, const std::vector<std::string>& invitees, int coins,
                 int numUsers, bool guest, bool isPrivate, int type, int stype);
    void onPlayNowScenarioClick(int type, int stype, int coins);
    void joinLobbyRoom(bool flag = false);
    void showLobby();
    void showFullLobby();
    void sendPing();
    void getRankingInfo(const std::string& type, int week = -1, int year = -1);
    int getUserPrivilege(const std::shared_ptr<netclient::User>& user = nullptr);
    void addFriend(const std::string& nickname);
    void removeFriends(const std::vector<std::string>& nicknames);
    void getCompletedAchievements();
    void getUnreadAchievements();
    void miMensajePublico(const std::string& text);
    // Friends and social actions.
    void getListFriends(const std::vector<std::string>& ignored = {});
    void updateUserFriendsInvited(int count);
    void getSocialUnfired();
    void fireLikeAction();
    void fireShareAction();
    void checkISubscribe();
    // The listed friend of that social-network id; an empty record when none is listed.
    MyFriendObject getDataFriendFromListFriends(double id);
    // Match.
    int getActUsersRoom();
    int getMaxUsersRoom();
    int getBetCoins();
    int getBagCoins();
    std::vector<int> getMatchType();
    std::string getNameRoom();
    std::optional<UserInfo> getUserInfo(std::int64_t id, int pos);
    void sendStepDrop(int column, int seat, bool special = false,
                      const std::optional<SrvGameBusiness::SpecialData>& data = std::nullopt);
    void sendSpecialSelected(int seat, int specialId);
    void sendEnergyRefill();
    void sendStepTimeout();
    void getSpecialBags();
    // Store and inventory.
    void getStore(int id);
    void onBuyItem(int id, int coins, int credits,
                   const std::optional<std::vector<std::int64_t>>& users = std::nullopt);
    void onSendItem(int id, int coins, int credits, const std::vector<std::int64_t>& users);
    void getInventory();
    void getInventoryByType(const std::string& type);
    void getInventoryEquipped();
    void onUse(std::int64_t id, const std::string& area = "");
    void onUnUse(std::int64_t id);

    // For the modules: a request to the zone, or to the current room, through
    // a controller; dropped with a log line without one (or without a room).
    static void sendToZone(SrvController* controller, std::string_view command,
                           const netclient::TypedObject* params = nullptr);
    static void sendToRoom(SrvController* controller, std::string_view command,
                           const netclient::TypedObject* params = nullptr);
    // The command being dispatched, empty outside the dispatcher.
    static const std::string& dispatching() { return dispatching_; }
    // What a handler whose work comes later says, so nothing is dropped silently.
    static void notHandledYet(std::string_view cls, std::string_view operation, std::string_view what);

private:
    using EventHandler = void (*)(SrvController&, const netclient::ClientEvent&);
    struct ListenerEntry {
        netclient::EventType type;
        EventHandler handler;
    };

    static const std::vector<ListenerEntry>& listenerTable();
    static bool inRoomsGroup(netclient::EventType type);
    void addListener(const ListenerEntry& entry);
    void addListeners(bool (*select)(netclient::EventType));
    void removeListeners(bool (*select)(netclient::EventType));
    void makeTimers();
    std::unique_ptr<runtime::Timer> makeTimer(std::int64_t delayMs, int repeatCount, void (*onExpiry)());
    void handToModules();
    void releaseModules();
    void dispatch(const std::string& command, const netclient::TypedObject& params);
    void onMouseSync(const netclient::TypedObject& params);
    bool gameStateIs(const netclient::Room* room, std::string_view state) const;
    bool senderMayAnnounce(const netclient::ClientEvent& event, std::string_view operation) const;
    void showAnnouncement(const std::string& text);
    void answerNoOnClose(const std::string& inviter);

    bool live_ = true;
    bool pollableAdded_ = false;
    static inline std::string dispatching_;
};

} // namespace orvex
