#pragma once

#include <string_view>

// Names and keys of the frames that client and server exchange. Every frame
// is one typed object whose text "m" names the message; the other keys of
// that object are the message's fields. docs/protocol.md gives each
// message's fields with their kinds.
namespace netclient::msg {

// The key that names every frame's message.
inline constexpr std::string_view kind = "m";

// Client to server.
inline constexpr std::string_view login = "login";                       // user, password, zone, params?
inline constexpr std::string_view logout = "logout";                     // -
inline constexpr std::string_view extension = "ext";                     // cmd, params?, room?
inline constexpr std::string_view setRoomVars = "setRoomVars";           // room, vars
inline constexpr std::string_view subscribeGroup = "subscribeGroup";     // group
inline constexpr std::string_view unsubscribeGroup = "unsubscribeGroup"; // group
inline constexpr std::string_view publicMessage = "publicMsg";           // room, text (both directions)
inline constexpr std::string_view kick = "kick";                         // user, text, delay
inline constexpr std::string_view ban = "ban";                           // user, text, mode, delay, hours

// Server to client.
inline constexpr std::string_view loginOk = "loginOk";                 // user (user record), data
inline constexpr std::string_view loginError = "loginError";           // code, text
inline constexpr std::string_view logoutOk = "logoutOk";               // -
inline constexpr std::string_view roomJoined = "roomJoined";           // room (room record)
inline constexpr std::string_view roomJoinError = "roomJoinError";     // text
inline constexpr std::string_view roomAdded = "roomAdded";             // room (room record, no users)
inline constexpr std::string_view roomRemoved = "roomRemoved";         // room (id)
inline constexpr std::string_view roomVars = "roomVars";               // room (id), vars, removed?
inline constexpr std::string_view userVars = "userVars";               // user (id), vars, removed?
inline constexpr std::string_view userEnter = "userEnter";             // room (id), user (member record)
inline constexpr std::string_view userLeave = "userLeave";             // room (id), user (id)
inline constexpr std::string_view moderatorMessage = "modMsg";         // text, sender?
inline constexpr std::string_view adminMessage = "adminMsg";           // text, sender?
inline constexpr std::string_view groupSubscribed = "groupSubscribed"; // group
inline constexpr std::string_view groupSubscribeError = "groupSubscribeError";     // text
inline constexpr std::string_view groupUnsubscribed = "groupUnsubscribed";         // group
inline constexpr std::string_view groupUnsubscribeError = "groupUnsubscribeError"; // text
inline constexpr std::string_view requestError = "requestError";                   // request, text
// An extension answer or push reuses `extension`: cmd, params, room?.
// A public message reuses `publicMessage`: room, user (sender id), text.

} // namespace netclient::msg

// Field keys of the messages above and of the records inside them.
namespace netclient::key {

inline constexpr std::string_view user = "user";
inline constexpr std::string_view password = "password";
inline constexpr std::string_view zone = "zone";
inline constexpr std::string_view params = "params";
inline constexpr std::string_view command = "cmd";
inline constexpr std::string_view room = "room";
inline constexpr std::string_view vars = "vars";
inline constexpr std::string_view removed = "removed";
inline constexpr std::string_view group = "group";
inline constexpr std::string_view text = "text";
inline constexpr std::string_view code = "code";
inline constexpr std::string_view data = "data";
inline constexpr std::string_view delay = "delay";
inline constexpr std::string_view mode = "mode";
inline constexpr std::string_view hours = "hours";
inline constexpr std::string_view sender = "sender";
inline constexpr std::string_view request = "request";

// User record: id, name, priv, vars; as a room member also playerId,
// player, spectator.
inline constexpr std::string_view id = "id";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view privilege = "priv";
inline constexpr std::string_view playerId = "playerId";
inline constexpr std::string_view isPlayer = "player";
inline constexpr std::string_view isSpectator = "spectator";

// Room record: id, name, group, game, max, vars, users (array of member
// records, in join order).
inline constexpr std::string_view groupId = "group";
inline constexpr std::string_view isGame = "game";
inline constexpr std::string_view capacity = "max";
inline constexpr std::string_view users = "users";

} // namespace netclient::key
