/*
 * Passes reads and writes straight to the TCP socket.
 */
#include "server/net/PlainStream.h"

#include <asio/post.hpp>
#include <asio/write.hpp>

namespace server::net {

void PlainStream::handshake(Done done) {
    // There is nothing to negotiate, but done is still posted, so it never runs inside this call.
    asio::post(socket_.get_executor(), [done = std::move(done)] { done({}); });
}

void PlainStream::readSome(asio::mutable_buffer buffer, Moved done) {
    socket_.async_read_some(buffer, std::move(done));
}

void PlainStream::write(asio::const_buffer buffer, Moved done) {
    asio::async_write(socket_, buffer, std::move(done));
}

} // namespace server::net
