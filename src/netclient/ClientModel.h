#pragma once

#include "netclient/ClientEvent.h"
#include "netclient/Room.h"
#include "netclient/TypedObject.h"
#include "netclient/User.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace netclient {

// What the client knows of the server: its own user, the rooms it has seen
// and the users in them. Each server frame is applied here and turned into
// the events it causes. A frame that does not hold what its message needs
// is logged and changes nothing.
class ClientModel {
public:
    // The events the frame causes; none for a frame that was refused.
    std::vector<ClientEvent> apply(const TypedObject& frame);
    void clear();

    std::shared_ptr<User> mySelf() const { return me_; }
    std::shared_ptr<User> userById(int id) const;
    std::shared_ptr<User> userByName(std::string_view name) const;
    std::shared_ptr<Room> roomById(int id) const;
    std::shared_ptr<Room> lastJoinedRoom() const { return lastJoined_; }
    std::vector<std::shared_ptr<Room>> joinedRooms() const;

private:
    using Events = std::vector<ClientEvent>;

    bool onLoginOk(const TypedObject& frame, Events& out);
    bool onLoginError(const TypedObject& frame, Events& out);
    bool onLogoutOk(const TypedObject& frame, Events& out);
    bool onRoomJoined(const TypedObject& frame, Events& out);
    bool onRoomAdded(const TypedObject& frame, Events& out);
    bool onRoomRemoved(const TypedObject& frame, Events& out);
    bool onRoomVars(const TypedObject& frame, Events& out);
    bool onUserVars(const TypedObject& frame, Events& out);
    bool onUserEnter(const TypedObject& frame, Events& out);
    bool onUserLeave(const TypedObject& frame, Events& out);
    bool onPublicMessage(const TypedObject& frame, Events& out);
    bool onStaffMessage(const TypedObject& frame, EventType type, Events& out);
    bool onExtension(const TypedObject& frame, Events& out);
    bool onTextEvent(const TypedObject& frame, EventType type, Events& out);
    bool onGroupEvent(const TypedObject& frame, EventType type, Events& out);
    bool onRequestError(const TypedObject& frame);

    // Creates or updates the one live user for a user record.
    std::shared_ptr<User> takeUser(const TypedObject& record);
    std::optional<Room::Member> takeMember(const TypedObject& record);
    std::shared_ptr<Room> takeRoom(const TypedObject& record);
    // Forgets users that are in no known room and are not the own user.
    void dropStrangers();
    void leaveOtherRooms(int keptRoomId);

    std::shared_ptr<User> me_;
    std::map<int, std::shared_ptr<User>> users_;
    std::map<int, std::shared_ptr<Room>> rooms_;
    std::map<int, bool> joined_;
    std::shared_ptr<Room> lastJoined_;
};

} // namespace netclient
