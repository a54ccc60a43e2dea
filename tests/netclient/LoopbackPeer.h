#pragma once

#include "netclient/FrameReader.h"
#include "netclient/TypedObject.h"
#include "runtime/core/Pollable.h"

#include <array>
#include <asio.hpp>
#include <cstdint>
#include <memory>
#include <vector>

namespace netclient::test {

// A stand-in server for the connection tests: accepts one client at a time
// on an ephemeral loopback port and speaks the wire format with the codec.
class LoopbackPeer : public runtime::Pollable {
public:
    LoopbackPeer();

    std::uint16_t port() const { return port_; }
    bool hasClient() const { return socket_ != nullptr; }
    void send(const TypedObject& frame);
    void sendRaw(const std::vector<std::uint8_t>& bytes);
    // Closes the client's socket, as a server that goes away.
    void dropClient();

    const std::vector<TypedObject>& received() const { return received_; }
    void poll() override;

private:
    void accept();
    void read();

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<asio::ip::tcp::socket> socket_;
    std::uint16_t port_ = 0;
    FrameReader reader_;
    std::array<std::uint8_t, 4096> buffer_{};
    std::vector<TypedObject> received_;
};

} // namespace netclient::test
