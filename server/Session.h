#pragma once

#include "netclient/FrameReader.h"
#include "server/Peer.h"
#include "server/net/Stream.h"

#include <array>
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

    struct Limits {
        // Bytes waiting to be written; a client that reads slower than this is dropped.
        std::size_t queuedBytes = 8u << 20;
        // A frame that has begun must be whole within this time, and so must
        // a TLS handshake.
        std::int64_t frameMs = 30'000;
    };

    Session(std::unique_ptr<net::Stream> stream, Owner& owner, int number, std::function<std::int64_t()> now,
            Limits limits);

    void start();
    void send(const netclient::TypedObject& frame) override;
    void sendEncoded(std::shared_ptr<const std::vector<std::uint8_t>> frame) override;
    void close(std::string_view reason) override;

    // A number for log lines; users are named once logged in.
    int number() const { return number_; }
    std::optional<int> userId;
    // A login is being verified; a second one waits for no one and is refused.
    bool loginPending = false;
    // Counted against the limits of one connection.
    int wrongPasswords = 0;
    int registrations = 0;
    std::int64_t lastActivityMs() const { return lastActivityMs_; }
    // Closes the session when a begun frame is overdue or it has been silent
    // longer than idleMs; true when it did.
    bool closeIfStalled(std::int64_t idleMs);
    bool closing() const { return closing_; }
    const asio::ip::address& address() const { return address_; }
    std::size_t queuedBytes() const { return queuedBytes_; }

private:
    void read();
    void onHandshake(const asio::error_code& error);
    void onRead(std::size_t bytes);
    void write();
    void finish();
    // Gives up on a peer that does not read: what is queued is dropped.
    void drop(std::string_view reason);

    std::unique_ptr<net::Stream> stream_;
    Owner& owner_;
    int number_;
    std::function<std::int64_t()> now_;
    Limits limits_;
    asio::ip::address address_;
    std::int64_t lastActivityMs_;
    // When the oldest byte of an unfinished frame came; none between frames.
    std::optional<std::int64_t> partialSinceMs_;
    bool handshaking_ = false;
    std::size_t queuedBytes_ = 0;
    netclient::FrameReader reader_;
    std::array<std::uint8_t, 16384> readBuffer_{};
    std::deque<std::shared_ptr<const std::vector<std::uint8_t>>> writeQueue_;
    // The peer closed its side while its login was pending.
    bool inputEnded_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool finished_ = false;
};

} // namespace server
