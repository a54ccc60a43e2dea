/*
 * Owns a TCP socket and offers it as a stream that needs no handshake round trip.
 */
#pragma once

#include "server/net/Stream.h"

namespace server::net {

// Plain TCP, for a server on loopback.
class PlainStream : public Stream {
public:
    explicit PlainStream(asio::ip::tcp::socket socket)
        : socket_(std::move(socket)) {}

    // The reference is valid while this stream lives, since the socket is its member.
    asio::ip::tcp::socket& socket() override { return socket_; }
    bool needsHandshake() const override { return false; }
    void handshake(Done done) override;
    void readSome(asio::mutable_buffer buffer, Moved done) override;
    void write(asio::const_buffer buffer, Moved done) override;

private:
    asio::ip::tcp::socket socket_;
};

} // namespace server::net
