#pragma once

#include "server/Room.h"
#include "server/User.h"
#include "server/UserIdPool.h"
#include "server/ZoneObserver.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace server {

// The one zone of the server: its users, the lobby and the game rooms, and
// the operations that keep every client's picture of them current. A match
// module works through this API only: join, leave, send, broadcast and the
// variable setters announce themselves to the users concerned.
class Zone {
public:
    static constexpr std::string_view name = "rizarazAvad";
    static constexpr int lobbyId = 1;
    static constexpr std::string_view gameGroup = "game";

    Zone();

    // Nothing when all user ids are taken.
    User* addUser(std::string name, int privilegeId, std::int64_t accountId, Peer* peer);
    // Leaves every room (announced to the others) and frees the id.
    void removeUser(int userId);
    User* findUser(int userId);
    // Names compare without regard to ASCII case, as nicknames do.
    User* findUserByName(std::string_view name);
    User* findUserByAccount(std::int64_t accountId);
    std::vector<User*> users();

    Room& lobby() { return *rooms_.at(lobbyId); }
    Room* findRoom(int roomId);
    // Game rooms get ids from 2 on.
    Room& createRoom(std::string name, std::string group, bool isGame, int capacity);
    // Members leave first.
    void removeRoom(int roomId);
    std::vector<Room*> roomsOf(const User& user);

    // The user leaves its other rooms, then gets the room with its members;
    // the members get the user.
    void join(User& user, Room& room, int playerId = 0, bool spectator = false);
    // The user and the members left behind hear of it.
    void leave(User& user, Room& room);

    void send(const User& user, const netclient::TypedObject& frame);
    void broadcast(const Room& room, const netclient::TypedObject& frame, const User* except = nullptr);
    void sendToAll(const std::vector<const User*>& receivers, const netclient::TypedObject& frame);
    void sendExtension(const User& user, std::string_view command, const netclient::TypedObject& params,
                       const Room* room = nullptr);

    // Changed values go to the user and to everyone who shares a room with it;
    // "r" is kept by join and leave.
    void setUserVariables(User& user, const netclient::TypedObject& changes);
    // Changed values go to the room's members.
    void setRoomVariables(Room& room, const netclient::TypedObject& changes);

    // Observers are told in the order they were added; they must outlive the zone's use.
    void addObserver(ZoneObserver& observer) { observers_.push_back(&observer); }

    int userCount() const { return static_cast<int>(users_.size()); }
    int playingCount() const;
    int gameRoomCount() const;

private:
    netclient::TypedObject roomVariable(const User& user);
    // Sends the changed variables to the user and its room mates, except the
    // members of a room that has just received the user's full record.
    void announce(const User& user, const std::vector<std::string>& changed, const Room* informed);
    std::vector<User*> audienceOf(const User& user);

    void notifyLeft(User& user, Room& room);

    std::vector<ZoneObserver*> observers_;
    UserIdPool ids_;
    std::map<int, std::unique_ptr<User>> users_;
    std::map<int, std::unique_ptr<Room>> rooms_;
    int nextRoomId_ = lobbyId + 1;
};

} // namespace server
