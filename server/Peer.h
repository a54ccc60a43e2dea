#pragma once

#include "netclient/TypedObject.h"

#include <string_view>

namespace server {

// The far end of a user: a socket in the server, a recorder in tests.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void send(const netclient::TypedObject& frame) = 0;
    // Sends what is queued, then closes; the reason goes to the log.
    virtual void close(std::string_view reason) = 0;
};

} // namespace server
