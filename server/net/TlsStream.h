/*
 * Owns a TCP socket wrapped in a TLS layer, and tells its user to finish a handshake before
 * reading or writing.
 */
#pragma once

#include "server/net/Stream.h"

#include <asio/ssl/context.hpp>
#include <asio/ssl/stream.hpp>

namespace server::net {

// TLS over TCP, the server's side of the handshake.
class TlsStream : public Stream {
public:
    TlsStream(asio::ip::tcp::socket socket, asio::ssl::context& context)
        : stream_(std::move(socket), context) {}

    // The raw socket under the TLS layer: data read or written directly on it would bypass the
    // encryption.
    asio::ip::tcp::socket& socket() override { return stream_.next_layer(); }
    bool needsHandshake() const override { return true; }
    void handshake(Done done) override;
    void readSome(asio::mutable_buffer buffer, Moved done) override;
    void write(asio::const_buffer buffer, Moved done) override;

private:
    asio::ssl::stream<asio::ip::tcp::socket> stream_;
};

} // namespace server::net
