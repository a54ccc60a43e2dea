/*
 * Holds the few members of a user that change it in place: a new name and privilege overwrite the
 * old, and variable changes are handed to VariableUpdate.
 */
#include "netclient/User.h"

#include "netclient/VariableUpdate.h"

namespace netclient {

User::User(int id, std::string name, int privilegeId, bool isItMe)
    : id_(id)
    , name_(std::move(name))
    , privilegeId_(privilegeId)
    , isItMe_(isItMe) {}

void User::rename(std::string name, int privilegeId) {
    name_ = std::move(name);
    privilegeId_ = privilegeId;
}

std::vector<std::string> User::updateVariables(const TypedObject& set,
                                               const std::vector<std::string>& removed) {
    return VariableUpdate::apply(variables_, set, removed);
}

} // namespace netclient
