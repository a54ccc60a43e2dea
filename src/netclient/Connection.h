#pragma once

#include "netclient/FrameReader.h"
#include "netclient/TypedObject.h"

#include <array>
#include <asio.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace netclient {

// One TCP connection to the game server, driven by poll() on the app's
// thread. Nothing is reported from inside a call: what happened comes out of
// poll() as a list of happenings in the order they occurred.
class Connection {
public:
    struct Opened {
        bool success = false;
        std::string reason;
    };
    struct Received {
        TypedObject frame;
    };
    struct Lost {
        std::string reason;
    };
    using Happening = std::variant<Opened, Received, Lost>;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Starts connecting; a connection already open or opening is kept.
    bool open(const std::string& host, std::uint16_t port);
    // Drops the socket at once; nothing of it is reported afterwards.
    void close();
    bool isOpen() const { return state_ == State::Open; }
    bool isIdle() const { return state_ == State::Idle; }

    // Queues an encoded frame for writing; false when not open.
    bool send(std::vector<std::uint8_t> frame);

    // Runs what the socket has ready. waitMs > 0 lets it wait that long for
    // the first thing to happen (headless runs against another process).
    std::vector<Happening> poll(int waitMs);

private:
    enum class State { Idle, Resolving, Connecting, Open };

    void connectTo(const asio::ip::tcp::endpoint& endpoint, std::uint64_t attempt);
    void connectToAny(asio::ip::tcp::resolver::results_type endpoints, std::uint64_t attempt);
    void onOpened(const std::error_code& error);
    void readMore();
    void writeNext();
    void lose(const std::string& reason);
    bool current(std::uint64_t attempt) const { return attempt == attempt_; }

    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    asio::ip::tcp::resolver resolver_;
    State state_ = State::Idle;
    std::uint64_t attempt_ = 0;
    FrameReader reader_;
    std::array<std::uint8_t, 16 * 1024> readBuffer_{};
    std::deque<std::vector<std::uint8_t>> outbox_;
    bool writing_ = false;
    std::vector<Happening> happenings_;
};

} // namespace netclient
