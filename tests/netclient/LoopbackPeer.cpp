/*
 * Runs a one-client server on asio callbacks. They advance only inside poll(): an accept starts
 * reading, and each read feeds the frame reader and starts the next. Sending and dropping use the
 * socket directly, so a client must be connected first.
 */
#include "LoopbackPeer.h"

#include "netclient/Codec.h"

namespace netclient::test {

LoopbackPeer::LoopbackPeer()
    : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
    accept();
}

void LoopbackPeer::accept() {
    acceptor_.async_accept([this](const std::error_code& error, asio::ip::tcp::socket socket) {
        if (error) {
            return;
        }
        socket_ = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
        // A new client starts a new stream, so half a frame or a failure left by the previous one
        // must not carry over.
        reader_ = FrameReader();
        read();
    });
}

void LoopbackPeer::read() {
    socket_->async_read_some(asio::buffer(buffer_), [this](const std::error_code& error, std::size_t n) {
        if (error) {
            return;
        }
        reader_.feed(std::span(buffer_.data(), n));
        while (auto frame = reader_.next()) {
            received_.push_back(std::move(*frame));
        }
        read();
    });
}

void LoopbackPeer::send(const TypedObject& frame) {
    sendRaw(Codec::encodeFrame(frame).bytes);
}

void LoopbackPeer::sendRaw(const std::vector<std::uint8_t>& bytes) {
    // Loopback writes of this size complete at once; blocking is harmless here.
    asio::write(*socket_, asio::buffer(bytes));
}

void LoopbackPeer::dropClient() {
    socket_->close();
    socket_.reset();
    accept();
}

void LoopbackPeer::poll() {
    // A context that ran out of work counts as stopped, and poll() would then return without
    // running anything.
    io_.restart();
    io_.poll();
}

} // namespace netclient::test
