#pragma once

#include "netclient/FrameReader.h"
#include "netclient/TypedObject.h"

#include <array>
#include <asio.hpp>
#include <asio/ssl.hpp>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace netclient {

// One TCP connection to the game server, driven by poll() on the app's
// thread, plain or with TLS. Nothing is reported from inside a call: what
// happened comes out of poll() as a list of happenings in the order they
// occurred.
class Connection {
public:
    // TLS 1.2 or later, the server's certificate checked against the CA file
    // when one is given, else the system's trust store, and made out to the
    // host connected to. The opening succeeds only after the handshake.
    struct Tls {
        std::filesystem::path caFile;
    };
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
    bool open(const std::string& host, std::uint16_t port, const std::optional<Tls>& tls = std::nullopt);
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
    void onConnected(const std::error_code& error);
    void onOpened(const std::error_code& error);
    // Sets up the TLS stream and its checks; false, reported, when it cannot.
    bool prepareTls(const Tls& tls, const std::string& host);
    // The certificate must be trusted and made out to host; why not is kept.
    void checkServer(const std::string& host);
    void handshake();
    // Calls f with the stream the frames go through.
    template <class F>
    void withStream(F&& f) {
        if (tls_) {
            f(*tls_);
        } else {
            f(socket_);
        }
    }
    void readMore();
    void onRead(const std::error_code& error, std::size_t bytes);
    void writeNext();
    void lose(const std::string& reason);
    bool current(std::uint64_t attempt) const { return attempt == attempt_; }

    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    asio::ip::tcp::resolver resolver_;
    using TlsStream = asio::ssl::stream<asio::ip::tcp::socket&>;
    std::unique_ptr<asio::ssl::context> tlsContext_;
    // Shared with its pending handlers, which may outlive a close.
    std::shared_ptr<TlsStream> tls_;
    // Why the server's certificate was refused, for the failed opening.
    std::string refusal_;
    State state_ = State::Idle;
    std::uint64_t attempt_ = 0;
    FrameReader reader_;
    std::array<std::uint8_t, 16 * 1024> readBuffer_{};
    std::deque<std::vector<std::uint8_t>> outbox_;
    bool writing_ = false;
    std::vector<Happening> happenings_;
};

} // namespace netclient
