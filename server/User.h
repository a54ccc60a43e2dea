#pragma once

#include "netclient/TypedObject.h"

#include <cstdint>
#include <string>

namespace server {

class Peer;

// A logged-in user of the zone. The connection that carries it may go away
// first (a dropped socket); the zone then removes the user.
class User {
public:
    // Privilege ids as the client reads them.
    static constexpr int guest = 0;
    static constexpr int player = 1;
    static constexpr int moderator = 2;
    static constexpr int administrator = 3;

    User(int id, std::string name, int privilegeId, std::int64_t accountId, Peer* peer);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    int privilegeId() const { return privilegeId_; }
    std::int64_t accountId() const { return accountId_; }
    Peer* peer() const { return peer_; }
    void detach() { peer_ = nullptr; }

    const netclient::TypedObject& variables() const { return variables_; }
    // Merges the given variables into the user's; returns the changed names.
    std::vector<std::string> setVariables(const netclient::TypedObject& changes);

    // id, name, privilege and variables, as every user record on the wire.
    netclient::TypedObject record() const;

private:
    int id_;
    std::string name_;
    int privilegeId_;
    std::int64_t accountId_;
    Peer* peer_;
    netclient::TypedObject variables_;
};

} // namespace server
