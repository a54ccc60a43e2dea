#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace server::net {

// The game port's accept loop. When the process runs out of descriptors an
// accept fails at once, over and over: the loop then pauses with a growing
// delay instead of spinning, logs the episode once, and takes connections
// again as descriptors free up. Connections beyond the caps (in all, and
// from one address) are closed as soon as they are accepted.
class Listener {
public:
    struct Limits {
        std::size_t connections = 4096;
        std::size_t perAddress = 64;
    };
    using Accepted = std::function<void(asio::ip::tcp::socket)>;

    // Throws when the address cannot be bound.
    Listener(asio::io_context& io, const asio::ip::tcp::endpoint& endpoint, Limits limits, Accepted accepted);

    std::uint16_t port() const { return port_; }
    void start();
    // A connection that passed the caps has ended.
    void released(const asio::ip::address& address);
    // Accepting again after a pause; its timer runs it, tests call it at once.
    void resume();
    bool paused() const { return paused_; }
    std::size_t open() const { return open_; }

private:
    void accept();
    void onAccepted(asio::ip::tcp::socket socket);
    void pause();

    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    Limits limits_;
    Accepted accepted_;
    std::uint16_t port_ = 0;
    std::map<asio::ip::address, std::size_t> perAddress_;
    std::size_t open_ = 0;
    bool paused_ = false;
    bool accepting_ = false;
    std::chrono::milliseconds delay_{0};
    std::size_t refusedInEpisode_ = 0;
};

} // namespace server::net
