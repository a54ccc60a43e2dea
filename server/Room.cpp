/*
 * Keeps a room's members and variables and turns them into records for the client. Members hold
 * plain User pointers that the room does not own but follows in lookups, so a user must be removed
 * here before it is destroyed.
 */
#include "server/Room.h"

#include "netclient/SystemMessages.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/User.h"
#include "server/Variables.h"

#include <algorithm>

namespace server {

Room::Room(int id, std::string name, std::string group, bool isGame, int capacity)
    : id_(id)
    , name_(std::move(name))
    , group_(std::move(group))
    , isGame_(isGame)
    , capacity_(capacity) {}

const Room::Member* Room::member(int userId) const {
    const auto it = std::find_if(members_.begin(), members_.end(),
                                 [&](const Member& m) { return m.user->id() == userId; });
    // Points into members_, so it is good only until the next add or remove.
    return it == members_.end() ? nullptr : &*it;
}

int Room::playerCount() const {
    return static_cast<int>(
        std::count_if(members_.begin(), members_.end(), [](const Member& m) { return !m.isSpectator; }));
}

// A user already inside keeps the first entry, seat and spectator flag included. Capacity is not
// checked here, so that is up to the caller.
void Room::add(Member member) {
    if (!contains(member.user->id())) {
        members_.push_back(member);
    }
}

void Room::remove(int userId) {
    std::erase_if(members_, [&](const Member& m) { return m.user->id() == userId; });
}

std::vector<std::string> Room::setVariables(const netclient::TypedObject& changes) {
    return Variables::merge(variables_, changes);
}

netclient::TypedObject Room::record(bool withUsers) const {
    netclient::TypedObject out;
    out.putInt(netclient::key::id, id_);
    out.putText(netclient::key::name, name_);
    out.putText(netclient::key::groupId, group_);
    out.putBool(netclient::key::isGame, isGame_);
    out.putInt(netclient::key::capacity, capacity_);
    out.putObject(netclient::key::vars, variables_);
    if (withUsers) {
        netclient::TypedArray users;
        for (const auto& m : members_) {
            users.add(memberRecord(m));
        }
        out.putArray(netclient::key::users, std::move(users));
    }
    return out;
}

netclient::TypedObject Room::memberRecord(const Member& member) {
    // Seat and role belong to the membership, not the user, so they are added to a copy of the
    // user's record.
    auto out = member.user->record();
    out.putInt(netclient::key::playerId, member.playerId);
    out.putBool(netclient::key::isPlayer, !member.isSpectator);
    out.putBool(netclient::key::isSpectator, member.isSpectator);
    return out;
}

} // namespace server
