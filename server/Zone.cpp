/*
 * Keeps the users and rooms, moves users between rooms and sends out what each change means for
 * the others. join(), leave() and removeUser() alter the membership first, then send the frames,
 * and tell the observers of a departure after that. broadcast() and announce() choose the
 * receivers, and sendToAll() encodes a frame for them. The zone owns its users and rooms, so the
 * pointers it hands out are good only until removeUser() or removeRoom().
 */
#include "server/Zone.h"

#include "netclient/Codec.h"
#include "netclient/TypedValue.h"
#include "server/Log.h"
#include "server/Messages.h"
#include "server/Peer.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace server {

namespace {

// Ignores case, so "Anna" and "ANNA" are the same name. The casts matter because std::tolower() is
// undefined for negative values, which a plain char may hold.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

Zone::Zone() {
    // The lobby exists from the start and removeRoom() refuses to remove it, so roomVariable() can
    // always fall back on its id.
    rooms_.emplace(lobbyId, std::make_unique<Room>(lobbyId, "Lobby", "lobby", false, 10000));
}

// Does not check whether the name or account is already online; findUserByName() and
// findUserByAccount() answer that beforehand. Returns null when the ids have run out.
User* Zone::addUser(std::string name, int privilegeId, std::int64_t accountId, Peer* peer) {
    const auto id = ids_.acquire();
    if (!id) {
        Log::warn("Zone", "addUser", "no free user id");
        return nullptr;
    }
    auto user = std::make_unique<User>(*id, std::move(name), privilegeId, accountId, peer);
    auto* raw = user.get();
    users_.emplace(*id, std::move(user));
    return raw;
}

void Zone::removeUser(int userId) {
    auto* user = findUser(userId);
    if (user == nullptr) {
        return;
    }
    // Observers hear of it first, while the user still stands in its rooms and can be looked up.
    for (auto* observer : observers_) {
        observer->userRemoving(*user);
    }
    // roomsOf() returns a list of its own, so changing the rooms' members does not disturb this
    // loop. The user is removed before the broadcast and so gets no frame about itself.
    for (auto* room : roomsOf(*user)) {
        room->remove(userId);
        broadcast(*room, Messages::userLeave(room->id(), userId));
        notifyLeft(*user, *room);
    }
    // Erasing destroys the user, so it waits until the last use of the reference. The id is
    // released after that and cannot go to a newcomer while the old user still holds it.
    users_.erase(userId);
    ids_.release(userId);
}

User* Zone::findUser(int userId) {
    const auto it = users_.find(userId);
    return it == users_.end() ? nullptr : it->second.get();
}

User* Zone::findUserByName(std::string_view name) {
    for (auto& [id, user] : users_) {
        if (sameName(user->name(), name)) {
            return user.get();
        }
    }
    return nullptr;
}

User* Zone::findUserByAccount(std::int64_t accountId) {
    for (auto& [id, user] : users_) {
        if (user->accountId() == accountId) {
            return user.get();
        }
    }
    return nullptr;
}

std::vector<User*> Zone::users() {
    std::vector<User*> out;
    for (auto& [id, user] : users_) {
        out.push_back(user.get());
    }
    return out;
}

Room* Zone::findRoom(int roomId) {
    const auto it = rooms_.find(roomId);
    return it == rooms_.end() ? nullptr : it->second.get();
}

Room& Zone::createRoom(std::string name, std::string group, bool isGame, int capacity) {
    const int id = nextRoomId_++;
    auto room = std::make_unique<Room>(id, std::move(name), std::move(group), isGame, capacity);
    // The reference stays valid after the move, which passes on ownership but leaves the room
    // where it is.
    auto& ref = *room;
    rooms_.emplace(id, std::move(room));
    return ref;
}

void Zone::removeRoom(int roomId) {
    auto* room = findRoom(roomId);
    if (room == nullptr || roomId == lobbyId) {
        return;
    }
    // leave() shrinks the member list, so the loop takes the front member afresh each time instead
    // of iterating. Each member is told and the observers are notified as for any other departure.
    while (!room->members().empty()) {
        leave(*room->members().front().user, *room);
    }
    rooms_.erase(roomId);
}

std::vector<Room*> Zone::roomsOf(const User& user) {
    std::vector<Room*> out;
    for (auto& [id, room] : rooms_) {
        if (room->contains(user.id())) {
            out.push_back(room.get());
        }
    }
    return out;
}

void Zone::join(User& user, Room& room, int playerId, bool spectator) {
    if (room.contains(user.id())) {
        return;
    }
    // A client is in one room at a time: it drops the others on its own when
    // it hears of the join, so only their other members are told.
    std::vector<Room*> left;
    for (auto* other : roomsOf(user)) {
        other->remove(user.id());
        broadcast(*other, Messages::userLeave(other->id(), user.id()));
        left.push_back(other);
    }
    // Must come before roomVariable(), which works out "r" from the rooms the user is in at that
    // moment.
    room.add({&user, playerId, spectator});
    // The new room's members read the fresh "r" in the user's record itself.
    const auto changed = user.setVariables(roomVariable(user));
    // The user gets the room before any frame that refers to it. Someone going from the lobby to
    // game room 7 gets roomJoined and then the new "r" with "i" 7, while the others in room 7 get
    // userEnter, with no separate variable update.
    send(user, Messages::roomJoined(room.record(true)));
    broadcast(room, Messages::userEnter(room.id(), Room::memberRecord(*room.member(user.id()))), &user);
    announce(user, changed, &room);
    // Observers hear of it once the user stands in its new room, so that a
    // match ended by this departure can move the others on.
    for (auto* other : left) {
        notifyLeft(user, *other);
    }
    for (auto* observer : observers_) {
        observer->userJoined(user, room);
    }
}

void Zone::notifyLeft(User& user, Room& room) {
    for (auto* observer : observers_) {
        observer->userLeft(user, room);
    }
}

void Zone::leave(User& user, Room& room) {
    if (!room.contains(user.id())) {
        return;
    }
    // Removed first, so the broadcast below reaches only those who stay; the user gets its own
    // copy through send(). The recomputed "r" then goes to the user and to members of rooms it is
    // still in.
    room.remove(user.id());
    const auto left = Messages::userLeave(room.id(), user.id());
    send(user, left);
    broadcast(room, left);
    announce(user, user.setVariables(roomVariable(user)), nullptr);
    notifyLeft(user, room);
}

void Zone::send(const User& user, const netclient::TypedObject& frame) {
    // A detached user has no peer, and frames for it are silently discarded.
    if (user.peer() != nullptr) {
        user.peer()->send(frame);
    }
}

void Zone::broadcast(const Room& room, const netclient::TypedObject& frame, const User* except) {
    std::vector<const User*> receivers;
    for (const auto& member : room.members()) {
        if (member.user != except) {
            receivers.push_back(member.user);
        }
    }
    sendToAll(receivers, frame);
}

// Encoded once, however many receive it: a lobby of a hundred users would
// otherwise encode every arrival a hundred times.
void Zone::sendToAll(const std::vector<const User*>& receivers, const netclient::TypedObject& frame) {
    // There is nothing to share with a single receiver, so its peer gets the frame unencoded.
    if (receivers.size() == 1) {
        send(*receivers.front(), frame);
        return;
    }
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    for (const auto* user : receivers) {
        if (user->peer() == nullptr) {
            continue;
        }
        // Encoding waits for the first receiver with a peer, so a list that is empty or fully
        // detached costs none. The peers then share the same bytes. If encoding fails, nobody gets
        // the frame.
        if (!bytes) {
            auto encoded = netclient::Codec::encodeFrame(frame);
            if (!encoded.ok()) {
                Log::error("Zone", "broadcast", encoded.error);
                return;
            }
            bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(encoded.bytes));
        }
        user->peer()->sendEncoded(bytes);
    }
}

void Zone::sendExtension(const User& user, std::string_view command, const netclient::TypedObject& params,
                         const Room* room) {
    send(user, Messages::extension(command, params, room ? std::optional(room->id()) : std::nullopt));
}

void Zone::setUserVariables(User& user, const netclient::TypedObject& changes) {
    announce(user, user.setVariables(changes), nullptr);
}

void Zone::setRoomVariables(Room& room, const netclient::TypedObject& changes) {
    const auto changed = room.setVariables(changes);
    // Only the changed variables are sent, and nothing at all when the update changed none.
    if (!changed.empty()) {
        broadcast(room, Messages::roomVars(room.id(), Messages::pick(room.variables(), changed)));
    }
}

int Zone::playingCount() const {
    // A set, so a user in two game rooms counts once. Spectators count as well, since membership
    // alone decides.
    std::set<int> playing;
    for (const auto& [id, room] : rooms_) {
        if (room->isGame()) {
            for (const auto& member : room->members()) {
                playing.insert(member.user->id());
            }
        }
    }
    return static_cast<int>(playing.size());
}

int Zone::gameRoomCount() const {
    return static_cast<int>(std::count_if(rooms_.begin(), rooms_.end(),
                                          [](const auto& entry) { return entry.second->isGame(); }));
}

// "r"."i" names the room the user is in, so every client can tell who is
// playing: the latest game room joined, else the lobby.
netclient::TypedObject Zone::roomVariable(const User& user) {
    int current = lobbyId;
    // Rooms that are not games leave current alone, so a user without a game room reports the
    // lobby even when in no room at all.
    for (auto* room : roomsOf(user)) {
        if (room->isGame()) {
            current = room->id();
        }
    }
    netclient::TypedObject where;
    where.putInt("i", current);
    where.putInt("l", lobbyId);
    netclient::TypedObject change;
    change.putObject("r", where);
    return change;
}

void Zone::announce(const User& user, const std::vector<std::string>& changed, const Room* informed) {
    if (changed.empty()) {
        return;
    }
    const auto frame = Messages::userVars(user.id(), Messages::pick(user.variables(), changed));
    std::vector<const User*> receivers;
    for (auto* other : audienceOf(user)) {
        // Members of the informed room are skipped because they already have the new values, but
        // the user itself is always told.
        if (other == &user || informed == nullptr || !informed->contains(other->id())) {
            receivers.push_back(other);
        }
    }
    sendToAll(receivers, frame);
}

std::vector<User*> Zone::audienceOf(const User& user) {
    // Starts with the user, who thus hears of its own changes even outside all rooms. It must
    // still be registered, or this entry would be null.
    std::vector<User*> out{findUser(user.id())};
    for (auto* room : roomsOf(user)) {
        for (const auto& member : room->members()) {
            // Two users may share more than one room; the search keeps each receiver in the list
            // once, so nobody gets the same frame twice.
            if (std::find(out.begin(), out.end(), member.user) == out.end()) {
                out.push_back(member.user);
            }
        }
    }
    return out;
}

} // namespace server
