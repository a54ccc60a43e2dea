/*
 * Sends the handshake, reads and writes through the TLS layer, so callers' buffers hold plain
 * bytes while the socket carries encrypted ones.
 */
#include "server/net/TlsStream.h"

#include <asio/write.hpp>

namespace server::net {

void TlsStream::handshake(Done done) {
    stream_.async_handshake(asio::ssl::stream_base::server, std::move(done));
}

void TlsStream::readSome(asio::mutable_buffer buffer, Moved done) {
    stream_.async_read_some(buffer, std::move(done));
}

void TlsStream::write(asio::const_buffer buffer, Moved done) {
    asio::async_write(stream_, buffer, std::move(done));
}

} // namespace server::net
