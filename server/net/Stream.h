#pragma once

#include <asio/buffer.hpp>
#include <asio/error_code.hpp>
#include <asio/ip/tcp.hpp>
#include <cstddef>
#include <functional>

namespace server::net {

// What a session reads from and writes to: plain TCP on loopback, TLS over
// it beyond. Handlers run on the server's loop, never inside the call.
class Stream {
public:
    using Done = std::function<void(asio::error_code)>;
    using Moved = std::function<void(asio::error_code, std::size_t)>;

    virtual ~Stream() = default;
    // The connection under it, for its address, options and closing.
    virtual asio::ip::tcp::socket& socket() = 0;
    // Before the first read or write. True when it takes a round trip (TLS).
    virtual bool needsHandshake() const = 0;
    virtual void handshake(Done done) = 0;
    virtual void readSome(asio::mutable_buffer buffer, Moved done) = 0;
    // Writes the whole buffer.
    virtual void write(asio::const_buffer buffer, Moved done) = 0;
};

} // namespace server::net
