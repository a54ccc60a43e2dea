/*
 * Holds a user's identity and variables and packs them into the record sent to clients.
 */
#include "server/User.h"

#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "server/Variables.h"

namespace server {

User::User(int id, std::string name, int privilegeId, std::int64_t accountId, Peer* peer)
    : id_(id)
    , name_(std::move(name))
    , privilegeId_(privilegeId)
    , accountId_(accountId)
    , peer_(peer) {}

// An empty result means that nothing changed and nothing needs announcing.
std::vector<std::string> User::setVariables(const netclient::TypedObject& changes) {
    return Variables::merge(variables_, changes);
}

// The account id is left out of the record.
netclient::TypedObject User::record() const {
    netclient::TypedObject out;
    out.putInt(netclient::key::id, id_);
    out.putText(netclient::key::name, name_);
    out.putInt(netclient::key::privilege, privilegeId_);
    out.putObject(netclient::key::vars, variables_);
    return out;
}

} // namespace server
