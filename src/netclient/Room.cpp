/*
 * Holds a room's settings, its members and its variables. Members sit in one list, are identified
 * by their user's id and carry the player and spectator flags from which the filtered lists and
 * the count are worked out on each call. Every member needs a non-null user, since the lookups
 * read its id unchecked.
 */
#include "netclient/Room.h"

#include "netclient/VariableUpdate.h"

#include <algorithm>

namespace netclient {

Room::Room(int id, std::string name, std::string groupId, bool isGame, int capacity)
    : id_(id)
    , name_(std::move(name))
    , groupId_(std::move(groupId))
    , isGame_(isGame)
    , capacity_(capacity) {}

// The list is a snapshot in the members' order; it shares the users, but later joins and leaves do
// not change it.
std::vector<std::shared_ptr<User>> Room::users() const {
    std::vector<std::shared_ptr<User>> out;
    for (const Member& m : members_) {
        out.push_back(m.user);
    }
    return out;
}

std::vector<std::shared_ptr<User>> Room::players() const {
    std::vector<std::shared_ptr<User>> out;
    for (const Member& m : members_) {
        if (m.isPlayer) {
            out.push_back(m.user);
        }
    }
    return out;
}

std::vector<std::shared_ptr<User>> Room::spectators() const {
    std::vector<std::shared_ptr<User>> out;
    for (const Member& m : members_) {
        if (m.isSpectator) {
            out.push_back(m.user);
        }
    }
    return out;
}

// Counts everyone who is not a spectator, which can exceed players(): with one player, one
// spectator and one member with neither flag, this gives 2 while players() holds 1.
int Room::userCount() const {
    return static_cast<int>(
        std::count_if(members_.begin(), members_.end(), [](const Member& m) { return !m.isSpectator; }));
}

// The pointer leads into members_, so it holds only until a member is added or removed; null when
// the id is not in the room.
const Room::Member* Room::member(int userId) const {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [userId](const Member& m) { return m.user->id() == userId; });
    return it == members_.end() ? nullptr : &*it;
}

std::shared_ptr<User> Room::user(int userId) const {
    const Member* m = member(userId);
    return m ? m->user : nullptr;
}

// Replaces the settings only: the id, the members and the variables stay as they are.
void Room::resetSettings(std::string name, std::string groupId, bool isGame, int capacity) {
    name_ = std::move(name);
    groupId_ = std::move(groupId);
    isGame_ = isGame;
    capacity_ = capacity;
}

// Adding a user id that is already present overwrites its entry, flags and user object included,
// in its old place, so an id never appears twice.
void Room::addMember(Member member) {
    for (Member& existing : members_) {
        if (existing.user->id() == member.user->id()) {
            existing = std::move(member);
            return;
        }
    }
    members_.push_back(std::move(member));
}

// Returns false and changes nothing when the id is not in the room, so removing twice does no
// harm.
bool Room::removeMember(int userId) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [userId](const Member& m) { return m.user->id() == userId; });
    if (it == members_.end()) {
        return false;
    }
    members_.erase(it);
    return true;
}

std::vector<std::string> Room::updateVariables(const TypedObject& set,
                                               const std::vector<std::string>& removed) {
    return VariableUpdate::apply(variables_, set, removed);
}

} // namespace netclient
