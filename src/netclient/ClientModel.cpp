/*
 * Turns decoded server frames into changes of a local picture of users and rooms, and into the
 * events that report them. apply reads the message name and hands the frame to one handler, which
 * checks the fields it needs, updates the maps and adds at most one event. Users and rooms are
 * shared objects with one live instance per id: takeUser and takeRoom update it in place, so
 * pointers handed out earlier see the change. Handlers that empty or remove rooms finish with
 * dropStrangers, which relies on the member lists being up to date by then. Login and logout start
 * from an empty model.
 */
#include "netclient/ClientModel.h"

#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "runtime/core/Log.h"

#include <string>

namespace netclient {

namespace {

// Passed as the first argument of each warning logged here, so that all of them carry the same
// source name.
constexpr std::string_view logClass = "ClientModel";

// Gives null both for a missing key and for a value of another type, so one null test in a handler
// covers both. The pointer is borrowed from the object; copy the value if it must outlive the
// frame.
template <class T>
const T* field(const TypedObject& object, std::string_view key) {
    const TypedValue* value = object.find(key);
    return value ? value->as<T>() : nullptr;
}

// The result is false in every case, so a handler can log and leave in one statement with "return
// refuse(...)".
bool refuse(std::string_view message, std::string_view why) {
    runtime::Log::warn(logClass, message, std::string("ignored: ") + std::string(why));
    return false;
}

// The names deleted by a variables update; absent means none.
const std::vector<std::string>& removedNames(const TypedObject& frame) {
    // The function returns a reference, so the empty case needs a vector that outlives the call.
    static const std::vector<std::string> none;
    const auto* names = field<std::vector<std::string>>(frame, key::removed);
    return names ? *names : none;
}

// Fields other than the type keep their defaults, so a handler fills just those its kind uses.
ClientEvent eventOf(EventType type) {
    ClientEvent event;
    event.type = type;
    return event;
}

} // namespace

// The result holds one event or none. Handlers return whether they accepted the frame, but that is
// not used here: a refused frame shows up as an empty list and a log entry.
std::vector<ClientEvent> ClientModel::apply(const TypedObject& frame) {
    Events out;
    const auto* name = field<std::string>(frame, msg::kind);
    if (!name) {
        refuse("apply", "frame without a message name");
        return out;
    }
    // A view into the frame's own text, valid because the frame outlives this call.
    const std::string_view m = *name;
    if (m == msg::loginOk) {
        onLoginOk(frame, out);
    } else if (m == msg::loginError) {
        onLoginError(frame, out);
    } else if (m == msg::logoutOk) {
        onLogoutOk(frame, out);
    } else if (m == msg::roomJoined) {
        onRoomJoined(frame, out);
    } else if (m == msg::roomJoinError) {
        // Messages that carry the same fields share a handler, and the event type passed in tells
        // them apart.
        onTextEvent(frame, EventType::RoomJoinError, out);
    } else if (m == msg::roomAdded) {
        onRoomAdded(frame, out);
    } else if (m == msg::roomRemoved) {
        onRoomRemoved(frame, out);
    } else if (m == msg::roomVars) {
        onRoomVars(frame, out);
    } else if (m == msg::userVars) {
        onUserVars(frame, out);
    } else if (m == msg::userEnter) {
        onUserEnter(frame, out);
    } else if (m == msg::userLeave) {
        onUserLeave(frame, out);
    } else if (m == msg::publicMessage) {
        onPublicMessage(frame, out);
    } else if (m == msg::moderatorMessage) {
        onStaffMessage(frame, EventType::ModeratorMessage, out);
    } else if (m == msg::adminMessage) {
        onStaffMessage(frame, EventType::AdminMessage, out);
    } else if (m == msg::extension) {
        onExtension(frame, out);
    } else if (m == msg::groupSubscribed) {
        onGroupEvent(frame, EventType::RoomGroupSubscribe, out);
    } else if (m == msg::groupSubscribeError) {
        onTextEvent(frame, EventType::RoomGroupSubscribeError, out);
    } else if (m == msg::groupUnsubscribed) {
        onGroupEvent(frame, EventType::RoomGroupUnsubscribe, out);
    } else if (m == msg::groupUnsubscribeError) {
        onTextEvent(frame, EventType::RoomGroupUnsubscribeError, out);
    } else if (m == msg::requestError) {
        onRequestError(frame);
    } else {
        // An unknown name is logged and dropped, so a server that sends further messages does not
        // stop the client.
        refuse("apply", "unknown message " + std::string(m));
    }
    return out;
}

// Only the model's own references are released. A caller that still holds a user or room keeps a
// valid object, but later frames no longer update it, because the next login builds new ones.
void ClientModel::clear() {
    me_.reset();
    users_.clear();
    rooms_.clear();
    joined_.clear();
    lastJoined_.reset();
}

// Finds the own user and users held by a known room; others have been dropped, and the result for
// them is null.
std::shared_ptr<User> ClientModel::userById(int id) const {
    auto it = users_.find(id);
    return it == users_.end() ? nullptr : it->second;
}

// Scans the users in ascending id order and compares names exactly. If two users had the same
// name, the one with the lower id would be returned.
std::shared_ptr<User> ClientModel::userByName(std::string_view name) const {
    for (const auto& [id, user] : users_) {
        if (user->name() == name) {
            return user;
        }
    }
    return nullptr;
}

// Null for an unknown id. Rooms that are known but not joined are found as well.
std::shared_ptr<Room> ClientModel::roomById(int id) const {
    auto it = rooms_.find(id);
    return it == rooms_.end() ? nullptr : it->second;
}

// Walks rooms_ rather than joined_, so the list comes in id order and holds no null entry. In
// joined_ the presence of the id is what counts; the stored bool is not read.
std::vector<std::shared_ptr<Room>> ClientModel::joinedRooms() const {
    std::vector<std::shared_ptr<Room>> out;
    for (const auto& [id, room] : rooms_) {
        if (joined_.count(id)) {
            out.push_back(room);
        }
    }
    return out;
}

// Both required fields are checked before the map is touched, because users_[id] creates an empty
// slot that must be filled at once. A known user is renamed in place, which keeps pointers held by
// rooms, events and me_ pointing at the same object.
std::shared_ptr<User> ClientModel::takeUser(const TypedObject& record) {
    const auto* id = field<std::int32_t>(record, key::id);
    const auto* name = field<std::string>(record, key::name);
    if (!id || !name) {
        refuse("user", "record without an int id and a text name");
        return nullptr;
    }
    const auto* privilege = field<std::int32_t>(record, key::privilege);
    // A record without a privilege resets a known user to 0 rather than keeping the earlier value.
    const int privilegeId = privilege ? *privilege : 0;
    std::shared_ptr<User>& user = users_[*id];
    if (user) {
        user->rename(*name, privilegeId);
    } else {
        // The last argument marks the own user. It is false while me_ is null, which is why
        // onLoginOk creates its user itself.
        user = std::make_shared<User>(*id, *name, privilegeId, me_ && me_->id() == *id);
    }
    // Set, never replaced: a room list that carries fewer variables than a
    // user has must not wipe the others; deletions come with userVars.
    if (const auto* vars = field<TypedObject>(record, key::vars)) {
        user->updateVariables(*vars, {});
    }
    return user;
}

// Combines the shared user with what belongs to this one room: the player number and the player
// and spectator flags. Missing fields become 0 and false. The result is empty only if takeUser
// refused the record, and then the user map is unchanged.
std::optional<Room::Member> ClientModel::takeMember(const TypedObject& record) {
    std::shared_ptr<User> user = takeUser(record);
    if (!user) {
        return std::nullopt;
    }
    Room::Member member;
    member.user = std::move(user);
    const auto* playerId = field<std::int32_t>(record, key::playerId);
    member.playerId = playerId ? *playerId : 0;
    const auto* isPlayer = field<bool>(record, key::isPlayer);
    const auto* isSpectator = field<bool>(record, key::isSpectator);
    member.isPlayer = isPlayer && *isPlayer;
    member.isSpectator = isSpectator && *isSpectator;
    return member;
}

// Works like takeUser: checks first, then updates the known room or creates it in the new slot.
// The member list is left alone here, because onRoomJoined is what fills it from a users array.
// Settings missing from the record fall back to an empty group, false and 0, also for a room that
// was known before.
std::shared_ptr<Room> ClientModel::takeRoom(const TypedObject& record) {
    const auto* id = field<std::int32_t>(record, key::id);
    const auto* name = field<std::string>(record, key::name);
    if (!id || !name) {
        refuse("room", "record without an int id and a text name");
        return nullptr;
    }
    const auto* group = field<std::string>(record, key::groupId);
    const auto* isGame = field<bool>(record, key::isGame);
    const auto* capacity = field<std::int32_t>(record, key::capacity);
    std::shared_ptr<Room>& room = rooms_[*id];
    const std::string groupId = group ? *group : std::string();
    if (room) {
        room->resetSettings(*name, groupId, isGame && *isGame, capacity ? *capacity : 0);
    } else {
        room = std::make_shared<Room>(*id, *name, groupId, isGame && *isGame, capacity ? *capacity : 0);
    }
    // Unlike user variables these are replaced as a whole, but only if the record has them; a
    // record without variables leaves the old ones in place.
    if (const auto* vars = field<TypedObject>(record, key::vars)) {
        room->replaceVariables(*vars);
    }
    return room;
}

// Call it after the member lists have changed, since they decide who stays. The own user is kept
// even when in no room, so me_ and the users_ entry remain the same object. For example, if user 7
// is in rooms 2 and 5 and room 2 is removed, 7 stays because of room 5.
void ClientModel::dropStrangers() {
    std::erase_if(users_, [this](const auto& entry) {
        if (me_ && entry.first == me_->id()) {
            return false;
        }
        for (const auto& [id, room] : rooms_) {
            if (room->contains(entry.first)) {
                return false;
            }
        }
        return true;
    });
}

// Joining one room means leaving the rest. With rooms 3 and 5 known, 3 joined and 5 kept, the
// entry for 3 goes and its members are cleared, yet room 3 stays in rooms_ with its settings and
// variables. The caller adds the kept room to joined_ itself.
void ClientModel::leaveOtherRooms(int keptRoomId) {
    std::erase_if(joined_, [keptRoomId](const auto& entry) { return entry.first != keptRoomId; });
    // A room this client has left is no longer followed: its users are
    // forgotten unless another room holds them.
    for (auto& [id, room] : rooms_) {
        if (id != keptRoomId) {
            room->clearMembers();
        }
    }
}

bool ClientModel::onLoginOk(const TypedObject& frame, Events& out) {
    const auto* record = field<TypedObject>(frame, key::user);
    if (!record) {
        return refuse(msg::loginOk, "no user record");
    }
    const auto* id = field<std::int32_t>(*record, key::id);
    // The same test takeUser makes, done early because clear() comes next: a bad record must not
    // wipe a working session.
    if (!id || !field<std::string>(*record, key::name)) {
        return refuse(msg::loginOk, "user record without an int id and a text name");
    }
    clear();
    // Created with an empty name and privilege 0, then put into users_ so that takeUser finds it
    // there and fills in name, privilege and variables. This way me_ and the map entry share one
    // object, and onUserLeave can recognise the own user by comparing pointers.
    me_ = std::make_shared<User>(*id, std::string(), 0, true);
    users_[*id] = me_;
    takeUser(*record);
    ClientEvent event = eventOf(EventType::Login);
    event.user = me_;
    if (const auto* data = field<TypedObject>(frame, key::data)) {
        event.params = *data;
    }
    out.push_back(std::move(event));
    return true;
}

// Changes nothing in the model; a failed login leaves users and rooms as they were.
bool ClientModel::onLoginError(const TypedObject& frame, Events& out) {
    ClientEvent event = eventOf(EventType::LoginError);
    const auto* code = field<std::int32_t>(frame, key::code);
    const auto* text = field<std::string>(frame, key::text);
    if (!code || !text) {
        return refuse(msg::loginError, "needs an int code and a text");
    }
    event.code = *code;
    event.text = *text;
    out.push_back(std::move(event));
    return true;
}

// No field is needed from the frame, so this message is not refused.
bool ClientModel::onLogoutOk(const TypedObject&, Events& out) {
    clear();
    out.push_back(eventOf(EventType::Logout));
    return true;
}

// Rebuilds the member list of the joined room from the frame. The order matters: the frame is
// checked, the room is taken, other rooms are emptied, the new members are added, and only then
// are users without a room dropped.
bool ClientModel::onRoomJoined(const TypedObject& frame, Events& out) {
    const auto* record = field<TypedObject>(frame, key::room);
    if (!record) {
        return refuse(msg::roomJoined, "no room record");
    }
    const auto* users = field<TypedArray>(*record, key::users);
    if (!users) {
        return refuse(msg::roomJoined, "room record without a users array");
    }
    // A first pass over the whole array, so that a malformed entry is found before anything has
    // changed. It also lets the second loop dereference without a test.
    for (const TypedValue& item : users->items()) {
        if (!item.as<TypedObject>()) {
            return refuse(msg::roomJoined, "a users entry is not an object");
        }
    }
    std::shared_ptr<Room> room = takeRoom(*record);
    if (!room) {
        return false;
    }
    leaveOtherRooms(room->id());
    // A repeated join of the same room starts from an empty list, so users who left in the
    // meantime do not linger.
    room->clearMembers();
    for (const TypedValue& item : users->items()) {
        // An entry that is an object but has no usable id or name is logged by takeUser and
        // skipped; the join still goes through.
        if (auto member = takeMember(*item.as<TypedObject>())) {
            room->addMember(std::move(*member));
        }
    }
    joined_[room->id()] = true;
    lastJoined_ = room;
    // Done last so that a user who was in the old room and is also in the new one keeps the same
    // object instead of being dropped and created again.
    dropStrangers();
    ClientEvent event = eventOf(EventType::RoomJoin);
    event.room = room;
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onRoomAdded(const TypedObject& frame, Events& out) {
    const auto* record = field<TypedObject>(frame, key::room);
    if (!record) {
        return refuse(msg::roomAdded, "no room record");
    }
    // A known id is refused because takeRoom would overwrite that room's settings. A missing id
    // passes this test and is then refused by takeRoom.
    const auto* id = field<std::int32_t>(*record, key::id);
    if (id && rooms_.count(*id)) {
        return refuse(msg::roomAdded, "room " + std::to_string(*id) + " is known already");
    }
    std::shared_ptr<Room> room = takeRoom(*record);
    if (!room) {
        return false;
    }
    ClientEvent event = eventOf(EventType::RoomAdded);
    event.room = room;
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onRoomRemoved(const TypedObject& frame, Events& out) {
    const auto* id = field<std::int32_t>(frame, key::room);
    if (!id) {
        return refuse(msg::roomRemoved, "no int room");
    }
    // This local pointer keeps the room alive after it is erased from the map, so the event can
    // still carry it.
    std::shared_ptr<Room> room = roomById(*id);
    if (!room) {
        return refuse(msg::roomRemoved, "unknown room " + std::to_string(*id));
    }
    rooms_.erase(*id);
    joined_.erase(*id);
    if (lastJoined_ == room) {
        lastJoined_.reset();
    }
    // Needs the room gone from rooms_ first, otherwise its members would still count as held.
    dropStrangers();
    ClientEvent event = eventOf(EventType::RoomRemove);
    event.room = room;
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onRoomVars(const TypedObject& frame, Events& out) {
    const auto* id = field<std::int32_t>(frame, key::room);
    const auto* vars = field<TypedObject>(frame, key::vars);
    if (!id || !vars) {
        return refuse(msg::roomVars, "needs an int room and a vars object");
    }
    std::shared_ptr<Room> room = roomById(*id);
    if (!room) {
        return refuse(msg::roomVars, "unknown room " + std::to_string(*id));
    }
    ClientEvent event = eventOf(EventType::RoomVariablesUpdate);
    // The event reports the names that updateVariables returns, not simply the names in the frame.
    // Removed names are optional.
    event.changedVars = room->updateVariables(*vars, removedNames(frame));
    event.room = room;
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onUserVars(const TypedObject& frame, Events& out) {
    const auto* id = field<std::int32_t>(frame, key::user);
    const auto* vars = field<TypedObject>(frame, key::vars);
    if (!id || !vars) {
        return refuse(msg::userVars, "needs an int user and a vars object");
    }
    // Users are looked up in the whole model, with no room involved, so the own user can be
    // updated outside any room.
    std::shared_ptr<User> user = userById(*id);
    if (!user) {
        return refuse(msg::userVars, "unknown user " + std::to_string(*id));
    }
    ClientEvent event = eventOf(EventType::UserVariablesUpdate);
    event.changedVars = user->updateVariables(*vars, removedNames(frame));
    event.user = user;
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onUserEnter(const TypedObject& frame, Events& out) {
    const auto* id = field<std::int32_t>(frame, key::room);
    const auto* record = field<TypedObject>(frame, key::user);
    if (!id || !record) {
        return refuse(msg::userEnter, "needs an int room and a user record");
    }
    std::shared_ptr<Room> room = roomById(*id);
    // Being known is not enough: members are followed only in joined rooms, so an enter message
    // for another room is refused before its user record is taken in.
    if (!room || !joined_.count(*id)) {
        return refuse(msg::userEnter, "not in room " + std::to_string(*id));
    }
    std::optional<Room::Member> member = takeMember(*record);
    if (!member) {
        return false;
    }
    ClientEvent event = eventOf(EventType::UserEnterRoom);
    // Copied before the member is moved into the room on the line after next; the moved-from
    // member may no longer hold the user.
    event.user = member->user;
    event.room = room;
    room->addMember(std::move(*member));
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onUserLeave(const TypedObject& frame, Events& out) {
    const auto* roomId = field<std::int32_t>(frame, key::room);
    const auto* userId = field<std::int32_t>(frame, key::user);
    if (!roomId || !userId) {
        return refuse(msg::userLeave, "needs an int room and an int user");
    }
    std::shared_ptr<Room> room = roomById(*roomId);
    // Asks the room's member list, not users_, so a user who is known from elsewhere but not in
    // this room is refused.
    std::shared_ptr<User> user = room ? room->user(*userId) : nullptr;
    if (!user) {
        return refuse(msg::userLeave,
                      "user " + std::to_string(*userId) + " is not in room " + std::to_string(*roomId));
    }
    room->removeMember(*userId);
    // When the own user leaves, the room is no longer followed. Its other members are cleared as
    // well, since no further enter or leave messages for it would be accepted.
    if (user == me_) {
        joined_.erase(*roomId);
        room->clearMembers();
    }
    // The leaving user may be dropped from users_ here; the local pointer keeps it alive for the
    // event.
    dropStrangers();
    ClientEvent event = eventOf(EventType::UserExitRoom);
    event.user = user;
    event.room = room;
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onPublicMessage(const TypedObject& frame, Events& out) {
    const auto* roomId = field<std::int32_t>(frame, key::room);
    const auto* userId = field<std::int32_t>(frame, key::user);
    const auto* text = field<std::string>(frame, key::text);
    if (!roomId || !userId || !text) {
        return refuse(msg::publicMessage, "needs an int room, an int user and a text");
    }
    std::shared_ptr<Room> room = roomById(*roomId);
    // The sender must be a member of the named room, so an event that goes out has both a room and
    // a user.
    std::shared_ptr<User> sender = room ? room->user(*userId) : nullptr;
    if (!sender) {
        return refuse(msg::publicMessage, "sender is not in that room");
    }
    ClientEvent event = eventOf(EventType::PublicMessage);
    event.room = room;
    event.user = sender;
    event.text = *text;
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onStaffMessage(const TypedObject& frame, EventType type, Events& out) {
    const auto* text = field<std::string>(frame, key::text);
    if (!text) {
        // Two messages share this handler, so the log takes the name from the frame.
        return refuse(frame.getText(msg::kind), "no text");
    }
    ClientEvent event = eventOf(type);
    event.text = *text;
    // A named sender must be staff: the alert these raise speaks with the
    // authority of the game, so a plain user's text never reaches it.
    const auto* senderId = field<std::int32_t>(frame, key::sender);
    // A missing sender or sender 0 means that nobody is named: the event goes out with a null
    // user. A sender id that is not in users_ is refused, so the server's staff must be in a known
    // room to be named.
    if (senderId && *senderId != 0) {
        event.user = userById(*senderId);
        if (!event.user || !event.user->isModerator()) {
            return refuse(frame.getText(msg::kind), "sender " + std::to_string(*senderId) + " is not staff");
        }
    }
    out.push_back(std::move(event));
    return true;
}

bool ClientModel::onExtension(const TypedObject& frame, Events& out) {
    const auto* command = field<std::string>(frame, key::command);
    if (!command) {
        return refuse(msg::extension, "no text cmd");
    }
    // Missing params are allowed and leave an empty object in the event, but params of another
    // type cause a refusal.
    const TypedValue* params = frame.find(key::params);
    if (params && !params->as<TypedObject>()) {
        return refuse(msg::extension, *command + ": params is not an object");
    }
    ClientEvent event = eventOf(EventType::ExtensionResponse);
    event.command = *command;
    if (params) {
        event.params = *params->as<TypedObject>();
    }
    // Without an int room the event's room stays null. The same happens for an id that is not in
    // rooms_, and the event still goes out.
    if (const auto* roomId = field<std::int32_t>(frame, key::room)) {
        event.room = roomById(*roomId);
    }
    out.push_back(std::move(event));
    return true;
}

// Passes the text on unchanged and does not touch users or rooms. An empty text is accepted; only
// a missing one is refused.
bool ClientModel::onTextEvent(const TypedObject& frame, EventType type, Events& out) {
    const auto* text = field<std::string>(frame, key::text);
    if (!text) {
        return refuse(frame.getText(msg::kind), "no text");
    }
    ClientEvent event = eventOf(type);
    event.text = *text;
    out.push_back(std::move(event));
    return true;
}

// Reports the group name only. Rooms are not added or removed here, so that is left to messages of
// their own.
bool ClientModel::onGroupEvent(const TypedObject& frame, EventType type, Events& out) {
    const auto* group = field<std::string>(frame, key::group);
    if (!group) {
        return refuse(frame.getText(msg::kind), "no text group");
    }
    ClientEvent event = eventOf(type);
    event.group = *group;
    out.push_back(std::move(event));
    return true;
}

// Raises no event, which is why it takes no output list. Missing fields do not matter: the log
// shows "?" for the request and nothing for the text.
bool ClientModel::onRequestError(const TypedObject& frame) {
    const auto* request = field<std::string>(frame, key::request);
    const auto* text = field<std::string>(frame, key::text);
    runtime::Log::warn(logClass, msg::requestError,
                       (request ? *request : std::string("?")) +
                           " refused: " + (text ? *text : std::string()));
    return true;
}

} // namespace netclient
