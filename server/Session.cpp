/*
 * Runs one connection as a chain of asynchronous steps. start() leads, through a TLS handshake if
 * the stream needs one, to a loop in which read() and onRead() take turns, while write() empties
 * the queue one frame at a time. Once closing_ is set, no new frame is taken in or queued, and
 * finish() then ends the connection and tells the owner. Handlers hold a shared_ptr to the
 * session, so one must own it before start() is called. Nothing here locks, so calls must come
 * from the thread that runs the handlers.
 */
#include "server/Session.h"

#include "netclient/Codec.h"
#include "server/Log.h"

#include <asio/post.hpp>

namespace server {

Session::Session(std::unique_ptr<net::Stream> stream, Owner& owner, int number,
                 std::function<std::int64_t()> now, Limits limits)
    : stream_(std::move(stream))
    , owner_(owner)
    , number_(number)
    , now_(std::move(now))
    , limits_(limits)
    , lastActivityMs_(now_()) {
    // The peer may be gone already; the lookup then fails and address_ keeps its default value.
    asio::error_code error;
    const auto remote = stream_->socket().remote_endpoint(error);
    if (!error) {
        address_ = remote.address();
    }
}

bool Session::closeIfStalled(std::int64_t idleMs) {
    if (closing_) {
        return false;
    }
    const auto now = now_();
    // Tested before idleness, because a peer that trickles single bytes renews lastActivityMs_
    // with each one yet never completes its frame. With frameMs at 30,000 and a frame begun at
    // 1,000, the session survives a check at 31,000 and is closed by one at 31,001.
    if (partialSinceMs_ && now - *partialSinceMs_ > limits_.frameMs) {
        close(std::string(handshaking_ ? "a TLS handshake" : "a frame") + " still unfinished after " +
              std::to_string((now - *partialSinceMs_) / 1000) + " s");
        return true;
    }
    if (now - lastActivityMs_ > idleMs) {
        close("idle for " + std::to_string((now - lastActivityMs_) / 1000) + " s");
        return true;
    }
    return false;
}

void Session::start() {
    asio::error_code ignored;
    // Small frames leave at once instead of being held back to be merged; failing to set this only
    // costs speed.
    stream_->socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    if (!stream_->needsHandshake()) {
        read();
        return;
    }
    // While this is set, write() does nothing, so frames sent early wait in the queue until
    // onHandshake() starts them. The handshake borrows partialSinceMs_ for its deadline, as no
    // frame can be under way yet.
    handshaking_ = true;
    partialSinceMs_ = now_();
    stream_->handshake([self = shared_from_this()](asio::error_code error) { self->onHandshake(error); });
}

void Session::onHandshake(const asio::error_code& error) {
    handshaking_ = false;
    partialSinceMs_.reset();
    // close() during the handshake only shuts the socket and leaves the ending to this handler.
    if (closing_) {
        finish();
        return;
    }
    if (error) {
        // Most often a client that speaks plain TCP to the TLS port.
        closing_ = true;
        Log::info("Session", "handshake",
                  "connection " + std::to_string(number_) + ": TLS refused: " + error.message());
        finish();
        return;
    }
    lastActivityMs_ = now_();
    read();
    write();
}

void Session::send(const netclient::TypedObject& frame) {
    if (closing_) {
        return;
    }
    auto encoded = netclient::Codec::encodeFrame(frame);
    if (!encoded.ok()) {
        Log::error("Session", "send", "connection " + std::to_string(number_) + ": " + encoded.error);
        return;
    }
    sendEncoded(std::make_shared<const std::vector<std::uint8_t>>(std::move(encoded.bytes)));
    // The last reply to a half-closed peer ends the session, provided the owner clears
    // loginPending before sending it. That reply is not lost: its write is under way by now, so
    // close() leaves finish() to the write handler.
    if (inputEnded_ && !loginPending) {
        close("closed by peer");
    }
}

void Session::sendEncoded(std::shared_ptr<const std::vector<std::uint8_t>> frame) {
    if (closing_ || !frame) {
        return;
    }
    // queuedBytes_ still counts the frame being written. With the default limit of 8,388,608 and
    // 8,388,000 bytes waiting, a frame of 608 bytes is accepted and one of 609 drops the
    // connection.
    if (queuedBytes_ + frame->size() > limits_.queuedBytes) {
        drop("reads too slowly: " + std::to_string(queuedBytes_ + frame->size()) + " bytes waiting");
        return;
    }
    queuedBytes_ += frame->size();
    writeQueue_.push_back(std::move(frame));
    write();
}

void Session::drop(std::string_view reason) {
    closing_ = true;
    Log::warn("Session", "drop", "connection " + std::to_string(number_) + ": " + std::string(reason));
    // The frame being written stays alive until its write has been cancelled.
    while (writeQueue_.size() > (writing_ ? 1u : 0u)) {
        queuedBytes_ -= writeQueue_.back()->size();
        writeQueue_.pop_back();
    }
    // Posted, since the caller may be in the middle of a broadcast and must not see onClosed() run
    // beneath it. If a write is under way, closing the socket makes it fail, and its handler calls
    // finish().
    asio::post(stream_->socket().get_executor(), [self = shared_from_this()] {
        asio::error_code ignored;
        self->stream_->socket().close(ignored);
        if (!self->writing_) {
            self->finish();
        }
    });
}

void Session::close(std::string_view reason) {
    if (closing_) {
        return;
    }
    closing_ = true;
    Log::info("Session", "close", "connection " + std::to_string(number_) + ": " + std::string(reason));
    // Who calls finish() depends on what is pending: the write handler once the queue is empty,
    // the handshake handler after its socket is closed here, or else a posted call.
    if (!writing_ && !handshaking_) {
        asio::post(stream_->socket().get_executor(), [self = shared_from_this()] { self->finish(); });
    } else if (handshaking_) {
        asio::error_code ignored;
        stream_->socket().close(ignored);
    }
}

void Session::read() {
    stream_->readSome(
        asio::buffer(readBuffer_), [self = shared_from_this()](asio::error_code error, std::size_t bytes) {
            if (error == asio::error::eof && self->loginPending && !self->closing_) {
                // Half closed: the login it waits for is still answered.
                self->inputEnded_ = true;
                return;
            }
            if (error) {
                if (!self->closing_) {
                    self->closing_ = true;
                    Log::info("Session", "read",
                              "connection " + std::to_string(self->number_) + ": " +
                                  (error == asio::error::eof ? "closed by peer" : error.message()));
                }
                self->finish();
                return;
            }
            self->onRead(bytes);
        });
}

void Session::onRead(std::size_t bytes) {
    if (closing_) {
        return;
    }
    lastActivityMs_ = now_();
    reader_.feed({readBuffer_.data(), bytes});
    // One read may bring several frames or only a piece of one. The owner may close the session
    // from onFrame(), and frames still buffered are then left unread.
    while (auto frame = reader_.next()) {
        partialSinceMs_.reset();
        owner_.onFrame(*this, std::move(*frame));
        if (closing_) {
            return;
        }
    }
    if (reader_.buffered() == 0) {
        partialSinceMs_.reset();
    } else if (!partialSinceMs_) {
        // Set only when no time is kept, so further pieces of the same frame do not extend its
        // deadline. After a completed frame, the bytes left over came with this read and are dated
        // by it.
        partialSinceMs_ = lastActivityMs_;
    }
    // Checked after the loop, so frames that next() returned before the bad one have reached the
    // owner.
    if (reader_.failed()) {
        Log::warn("Session", "read",
                  "connection " + std::to_string(number_) + ": bad frame: " + reader_.reason());
        close("bad frame");
        return;
    }
    read();
}

void Session::write() {
    // A second write started meanwhile could mix its bytes with the first. A frame queued during a
    // write needs no call of its own, as the handler goes on with the queue.
    if (writing_ || handshaking_ || writeQueue_.empty() || finished_) {
        return;
    }
    writing_ = true;
    stream_->write(asio::buffer(*writeQueue_.front()),
                   [self = shared_from_this()](asio::error_code error, std::size_t) {
                       self->writing_ = false;
                       if (!self->writeQueue_.empty()) {
                           self->queuedBytes_ -= self->writeQueue_.front()->size();
                           self->writeQueue_.pop_front();
                       }
                       if (error) {
                           self->closing_ = true;
                           self->finish();
                       } else if (!self->writeQueue_.empty()) {
                           // This comes before the test of closing_, so frames queued before
                           // close() are still written.
                           self->write();
                       } else if (self->closing_) {
                           self->finish();
                       }
                   });
}

void Session::finish() {
    // The read handler, the write handler and a posted close can all arrive here; only the first
    // gets through, so onClosed() runs once. Closing the socket also makes a pending read fail,
    // and its handler then returns from here at once.
    if (finished_) {
        return;
    }
    finished_ = true;
    writeQueue_.clear();
    queuedBytes_ = 0;
    asio::error_code ignored;
    stream_->socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_->socket().close(ignored);
    owner_.onClosed(*this);
}

} // namespace server
