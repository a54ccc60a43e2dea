#pragma once

#include "server/AdminCommand.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <functional>
#include <string>

namespace server {

// The operator port: a line-based console on loopback only. Each line is
// one AdminCommand; each gets one answer line, "ok ..." or "error: ...".
class AdminPort {
public:
    // Runs a parsed command and gives the answer line (without newline).
    using Executor = std::function<std::string(const AdminCommand&)>;

    // Port 0 picks a free one. Throws when the port cannot be opened.
    AdminPort(asio::io_context& io, std::uint16_t port, Executor executor);
    std::uint16_t port() const { return port_; }

private:
    void accept();

    asio::ip::tcp::acceptor acceptor_;
    Executor executor_;
    std::uint16_t port_;
};

} // namespace server
