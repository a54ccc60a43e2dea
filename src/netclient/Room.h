#pragma once

#include "netclient/TypedObject.h"
#include "netclient/User.h"

#include <memory>
#include <string>
#include <vector>

namespace netclient {

// A room as this client knows it: its settings, its variables and its users
// in the order they joined, each with its seat in this room.
class Room {
public:
    struct Member {
        std::shared_ptr<User> user;
        int playerId = 0;
        bool isPlayer = false;
        bool isSpectator = false;
    };

    Room(int id, std::string name, std::string groupId, bool isGame, int capacity);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& groupId() const { return groupId_; }
    bool isGame() const { return isGame_; }
    int capacity() const { return capacity_; }

    const TypedObject& variables() const { return variables_; }
    bool hasVariable(std::string_view name) const { return variables_.has(name); }

    const std::vector<Member>& members() const { return members_; }
    std::vector<std::shared_ptr<User>> users() const;
    std::vector<std::shared_ptr<User>> players() const;
    std::vector<std::shared_ptr<User>> spectators() const;
    // Spectators are not counted: a game room with two seated players is
    // full, whoever watches.
    int userCount() const;
    const Member* member(int userId) const;
    std::shared_ptr<User> user(int userId) const;
    bool contains(int userId) const { return member(userId) != nullptr; }

    // Updates from the server; the library calls these.
    void resetSettings(std::string name, std::string groupId, bool isGame, int capacity);
    // A member already present keeps its place in the join order.
    void addMember(Member member);
    bool removeMember(int userId);
    void clearMembers() { members_.clear(); }
    std::vector<std::string> updateVariables(const TypedObject& set, const std::vector<std::string>& removed);
    void replaceVariables(TypedObject variables) { variables_ = std::move(variables); }

private:
    int id_;
    std::string name_;
    std::string groupId_;
    bool isGame_;
    int capacity_;
    TypedObject variables_;
    std::vector<Member> members_;
};

} // namespace netclient
