#pragma once

#include "netclient/FrameReader.h"
#include "server/Peer.h"

#include <array>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

// One client connection on the network thread: reads frames, writes queued
// frames in order, and closes on the first malformed frame. The owner hears
// of every frame and, exactly once, of the end, always from a handler of
// its own and never from inside send() or close().
class Session : public Peer, public std::enable_shared_from_this<Session> {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void onFrame(Session& session, netclient::TypedObject frame) = 0;
        virtual void onClosed(Session& session) = 0;
    };

    Session(asio::ip::tcp::socket socket, Owner& owner, int number, std::function<std::int64_t()> now);

    void start();
    void send(const netclient::TypedObject& frame) override;
    void sendEncoded(std::shared_ptr<const std::vector<std::uint8_t>> frame) override;
    void close(std::string_view reason) override;

    // A number for log lines; users are named once logged in.
    int number() const { return number_; }
    std::optional<int> userId;
    // A login is being verified; a second one waits for no one and is refused.
    bool loginPending = false;
    std::int64_t lastActivityMs() const { return lastActivityMs_; }
    bool closing() const { return closing_; }

private:
    void read();
    void onRead(std::size_t bytes);
    void write();
    void finish();

    asio::ip::tcp::socket socket_;
    Owner& owner_;
    int number_;
    std::function<std::int64_t()> now_;
    std::int64_t lastActivityMs_;
    netclient::FrameReader reader_;
    std::array<std::uint8_t, 16384> readBuffer_{};
    std::deque<std::shared_ptr<const std::vector<std::uint8_t>>> writeQueue_;
    bool writing_ = false;
    bool closing_ = false;
    bool finished_ = false;
};

} // namespace server
