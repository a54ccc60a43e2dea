#pragma once

#include "netclient/TypedObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace netclient {

// A user of the game server as this client knows it. The client keeps one
// object per user id and updates it in place, so the login event's user, the
// own user and every room's entry for it stay the same live object.
class User {
public:
    User(int id, std::string name, int privilegeId, bool isItMe);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    int privilegeId() const { return privilegeId_; }
    bool isItMe() const { return isItMe_; }
    bool isModerator() const { return privilegeId_ >= moderatorPrivilege; }

    const TypedObject& variables() const { return variables_; }
    bool hasVariable(std::string_view name) const { return variables_.has(name); }

    // Updates from the server; the library calls these.
    void rename(std::string name, int privilegeId);
    void markAsMe() { isItMe_ = true; }
    // Sets every variable of `set`, deletes those named in `removed`, and
    // gives the names that changed, set ones first.
    std::vector<std::string> updateVariables(const TypedObject& set, const std::vector<std::string>& removed);

    static constexpr int moderatorPrivilege = 2;

private:
    int id_;
    std::string name_;
    int privilegeId_;
    bool isItMe_;
    TypedObject variables_;
};

} // namespace netclient
