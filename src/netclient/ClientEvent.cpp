/*
 * Maps each event kind to the text name that listeners and logs can use for it, through a fixed
 * table indexed by the enum value.
 */
#include "netclient/ClientEvent.h"

#include <array>

namespace netclient {

std::string_view eventTypeName(EventType type) {
    // Entries stand in the order of the enumerators, since the position is the key: RoomAdded has
    // value 4 and finds "roomAdded". A new kind needs its name at the same position.
    static constexpr std::array<std::string_view, 32> names = {
        "connection",
        "connectionLost",
        "connectionRetry",
        "connectionResume",
        "roomAdded",
        "roomCreationError",
        "roomJoin",
        "roomJoinError",
        "roomRemove",
        "roomVariablesUpdate",
        "socketError",
        "configLoadSuccess",
        "configLoadFailure",
        "login",
        "loginError",
        "logout",
        "publicMessage",
        "privateMessage",
        "buddyMessage",
        "objectMessage",
        "adminMessage",
        "moderatorMessage",
        "extensionResponse",
        "userEnterRoom",
        "userExitRoom",
        "userVariablesUpdate",
        "roomGroupSubscribe",
        "roomGroupSubscribeError",
        "roomGroupUnsubscribe",
        "roomGroupUnsubscribeError",
        "pingPong",
        "httpConnection",
    };
    const auto index = static_cast<std::size_t>(type);
    // A value cast from outside the enum gets a name too, instead of an out-of-range read.
    return index < names.size() ? names[index] : "unknown";
}

} // namespace netclient
