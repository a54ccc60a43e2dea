#pragma once

#include "netclient/Room.h"
#include "netclient/TypedObject.h"
#include "netclient/User.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace netclient {

// Everything the client reports. Some kinds are never raised by this
// library (no transparent reconnection, no lag monitor, no private, buddy
// or object messages) but can still be listened for.
enum class EventType {
    Connection,                // success, text (reason on failure)
    ConnectionLost,            // text (reason)
    ConnectionRetry,           // never raised
    ConnectionResume,          // never raised
    RoomAdded,                 // room
    RoomCreationError,         // text; never raised
    RoomJoin,                  // room
    RoomJoinError,             // text
    RoomRemove,                // room
    RoomVariablesUpdate,       // room, changedVars
    SocketError,               // text; never raised: a broken socket is ConnectionLost
    ConfigLoadSuccess,         // -
    ConfigLoadFailure,         // text
    Login,                     // user, params (the login data)
    LoginError,                // text, code
    Logout,                    // -
    PublicMessage,             // user (sender), text, room
    PrivateMessage,            // never raised
    BuddyMessage,              // never raised
    ObjectMessage,             // never raised
    AdminMessage,              // text, user (sender, may be null)
    ModeratorMessage,          // text, user (sender, may be null)
    ExtensionResponse,         // command, params, room (null for the zone)
    UserEnterRoom,             // room, user
    UserExitRoom,              // room, user
    UserVariablesUpdate,       // user, changedVars
    RoomGroupSubscribe,        // group
    RoomGroupSubscribeError,   // text
    RoomGroupUnsubscribe,      // group
    RoomGroupUnsubscribeError, // text
    PingPong,                  // never raised: the lag monitor is not built
    HttpConnection,            // never raised: there is no web-port connection
};

std::string_view eventTypeName(EventType type);

// One event; only the fields its kind lists above are filled.
struct ClientEvent {
    EventType type = EventType::Connection;
    bool success = false;
    std::string text;
    int code = 0;
    std::shared_ptr<Room> room;
    std::shared_ptr<User> user;
    std::vector<std::string> changedVars;
    std::string command;
    TypedObject params;
    std::string group;
};

} // namespace netclient
