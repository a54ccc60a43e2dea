#pragma once

#include "netclient/TypedObject.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace server {

// The far end of a user: a socket in the server, a recorder in tests.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void send(const netclient::TypedObject& frame) = 0;
    // A frame encoded once for many receivers: a broadcast shares its bytes.
    virtual void sendEncoded(std::shared_ptr<const std::vector<std::uint8_t>> frame) = 0;
    // Sends what is queued, then closes; the reason goes to the log.
    virtual void close(std::string_view reason) = 0;
};

} // namespace server
