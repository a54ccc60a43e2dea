#pragma once

#include "netclient/TypedObject.h"

#include <string>
#include <vector>

namespace server {

class User;

// A room of the zone: the lobby or a game room. Members keep their join
// order, which is the order of the room's user list on the client.
class Room {
public:
    struct Member {
        User* user;
        int playerId;     // seat, from 1; 0 for a spectator or a lobby user
        bool isSpectator; // spectators do not count towards the user count
    };

    Room(int id, std::string name, std::string group, bool isGame, int capacity);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& group() const { return group_; }
    bool isGame() const { return isGame_; }
    int capacity() const { return capacity_; }

    const std::vector<Member>& members() const { return members_; }
    const Member* member(int userId) const;
    bool contains(int userId) const { return member(userId) != nullptr; }
    // Players only: spectators watch but do not fill a seat.
    int playerCount() const;
    void add(Member member);
    void remove(int userId);

    const netclient::TypedObject& variables() const { return variables_; }
    std::vector<std::string> setVariables(const netclient::TypedObject& changes);

    // The room record: id, name, group, game flag, capacity, variables and
    // (for a room being joined) its members in join order.
    netclient::TypedObject record(bool withUsers) const;
    static netclient::TypedObject memberRecord(const Member& member);

private:
    int id_;
    std::string name_;
    std::string group_;
    bool isGame_;
    int capacity_;
    std::vector<Member> members_;
    netclient::TypedObject variables_;
};

} // namespace server
