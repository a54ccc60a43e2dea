/*
 * Runs the accept loop as a chain of single asynchronous accepts, each handler starting the next.
 * An accepted socket is counted in total and by address, then handed to the callback; the owner
 * must report its end through released(), or its place stays taken. When resources run out the
 * chain stops, and a timer or a call to resume() starts it again.
 */
#include "server/net/Listener.h"

#include "server/Log.h"

#include <algorithm>
#include <cerrno>

namespace server::net {

namespace {

constexpr std::chrono::milliseconds firstPause{50};
constexpr std::chrono::milliseconds longestPause{2000};

// Failures that say the process or the system is out of something an accept
// needs; retrying at once cannot succeed.
bool outOfResources(const asio::error_code& error) {
    const int code = error.value();
    return error.category() == asio::system_category() &&
           (code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM);
}

} // namespace

Listener::Listener(asio::io_context& io, const asio::ip::tcp::endpoint& endpoint, Limits limits,
                   Accepted accepted)
    : acceptor_(io, endpoint)
    , retry_(io)
    , limits_(limits)
    , accepted_(std::move(accepted)) {
    port_ = acceptor_.local_endpoint().port();
}

void Listener::start() {
    accept();
}

void Listener::accept() {
    // Keeps at most one accept outstanding, however often start() or resume() is called.
    if (accepting_ || paused_) {
        return;
    }
    accepting_ = true;
    acceptor_.async_accept([this](asio::error_code error, asio::ip::tcp::socket socket) {
        accepting_ = false;
        if (error == asio::error::operation_aborted) {
            return;
        }
        if (outOfResources(error)) {
            pause();
            return;
        }
        if (error) {
            Log::warn("Listener", "accept", error.message());
        } else {
            onAccepted(std::move(socket));
        }
        accept();
    });
}

void Listener::onAccepted(asio::ip::tcp::socket socket) {
    if (refusedInEpisode_ > 0) {
        Log::info("Listener", "accept",
                  "descriptors free again after " + std::to_string(refusedInEpisode_) + " pauses");
        refusedInEpisode_ = 0;
        delay_ = std::chrono::milliseconds(0);
    }
    asio::error_code error;
    const auto remote = socket.remote_endpoint(error);
    if (error) {
        return; // gone before it could be counted
    }
    const auto address = remote.address();
    auto& fromAddress = perAddress_[address];
    if (open_ >= limits_.connections || fromAddress >= limits_.perAddress) {
        // The lookup above creates a zero entry for a new address, so a refusal takes it out
        // again.
        if (fromAddress == 0) {
            perAddress_.erase(address);
        }
        Log::debug("Listener", "refuse",
                   address.to_string() + (open_ >= limits_.connections ? ": server at its connection cap"
                                                                       : ": address at its connection cap"));
        socket.close(error);
        return;
    }
    ++fromAddress;
    ++open_;
    // Counted before the callback, so a callback that ends the connection at once can already call
    // released().
    accepted_(std::move(socket));
}

void Listener::released(const asio::ip::address& address) {
    const auto it = perAddress_.find(address);
    if (it == perAddress_.end()) {
        return;
    }
    --open_;
    if (--it->second == 0) {
        perAddress_.erase(it);
    }
}

void Listener::pause() {
    if (refusedInEpisode_ == 0) {
        Log::warn("Listener", "accept", "out of file descriptors: accepting paused until some free up");
    }
    ++refusedInEpisode_;
    paused_ = true;
    // Doubling the initial 0 gives 0, which the clamp raises to 50 ms; then come 100, 200 and so
    // on to 1600, and 2000 from there on. The next successful accept sets it back to 0.
    delay_ = std::clamp(delay_ * 2, firstPause, longestPause);
    retry_.expires_after(delay_);
    retry_.async_wait([this](asio::error_code error) {
        if (!error) {
            resume();
        }
    });
}

void Listener::resume() {
    if (!paused_) {
        return;
    }
    // When resume() is called early, the cancelled wait completes with an error and its handler
    // does nothing.
    retry_.cancel();
    paused_ = false;
    accept();
}

} // namespace server::net
