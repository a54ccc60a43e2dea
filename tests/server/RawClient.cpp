/*
 * Implements a test client that talks to the server over a plain TCP socket, together with the
 * builders for the frames it sends. Outgoing frames are encoded and written as raw bytes, while
 * incoming bytes pass through one frame reader into the inbox, where tests look for an answer by
 * message kind and command. The socket stays non-blocking except during await(), so one thread can
 * alternate between the server and its clients. The closed_ flag links the two directions: a
 * failed write or an ended read sets it, and sending and pumping then do nothing more on the
 * socket.
 */
#include "RawClient.h"

#include "netclient/Codec.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <algorithm>
#include <array>
#include <asio/connect.hpp>
#include <asio/write.hpp>

namespace server {

namespace msg = netclient::msg;
namespace key = netclient::key;

RawClient::RawClient(asio::io_context& io, std::uint16_t port)
    : socket_(io) {
    // The connect happens while the socket is still blocking, so the constructor returns with a
    // connection or throws. Non-blocking mode starts afterwards.
    socket_.connect({asio::ip::address_v4::loopback(), port});
    socket_.non_blocking(true);
}

void RawClient::send(const netclient::TypedObject& frame) {
    const auto encoded = netclient::Codec::encodeFrame(frame);
    sendBytes(encoded.bytes);
}

// Returns once every byte is handed to the socket or the connection has failed. A full send buffer
// gives would_block with 0 bytes written, so the loop simply tries the rest again; any other error
// ends it through closed_.
void RawClient::sendBytes(std::span<const std::uint8_t> bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size() && !closed_) {
        asio::error_code error;
        sent += socket_.write_some(asio::buffer(bytes.data() + sent, bytes.size() - sent), error);
        if (error && error != asio::error::would_block) {
            closed_ = true;
        }
    }
}

void RawClient::shutdownSend() {
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

void RawClient::pump() {
    std::array<std::uint8_t, 65536> buffer{};
    // With reading off, the socket is left untouched and the server's data piles up in the network
    // buffers. The decoding loop below still runs, for bytes fed earlier.
    while (!closed_ && reading) {
        asio::error_code error;
        const auto n = socket_.read_some(asio::buffer(buffer), error);
        if (error == asio::error::would_block) {
            break;
        }
        if (error) {
            closed_ = true;
            break;
        }
        // Only the first n bytes are fresh. The reader keeps its state between calls, so a frame
        // split over two reads comes out once its rest has arrived.
        reader_.feed({buffer.data(), n});
    }
    while (auto frame = reader_.next()) {
        inbox.push_back(std::move(*frame));
    }
}

bool RawClient::await() {
    std::array<std::uint8_t, 65536> buffer{};
    asio::error_code error;
    // Blocking mode lasts for just this one read, and pump() finds the socket non-blocking again
    // afterwards.
    socket_.non_blocking(false, error);
    const auto n = socket_.read_some(asio::buffer(buffer), error);
    socket_.non_blocking(true, error);
    // Zero bytes stand for both an orderly end and a failed read, so the overwritten error code is
    // not needed to tell that the connection is over.
    if (n == 0) {
        closed_ = true;
        return false;
    }
    reader_.feed({buffer.data(), n});
    while (auto frame = reader_.next()) {
        inbox.push_back(std::move(*frame));
    }
    return true;
}

namespace {

bool matches(const netclient::TypedObject& frame, std::string_view message, std::string_view command) {
    // An empty command matches any frame of the kind, including kinds that carry no command at
    // all.
    return frame.getText(msg::kind) == message && (command.empty() || frame.getText(key::command) == command);
}

} // namespace

std::optional<netclient::TypedObject> RawClient::take(std::string_view message, std::string_view command) {
    const auto it = std::find_if(inbox.begin(), inbox.end(),
                                 [&](const auto& frame) { return matches(frame, message, command); });
    if (it == inbox.end()) {
        return std::nullopt;
    }
    // The frame is moved out before its slot is erased. The others keep their arrival order, so
    // repeated calls return matching frames oldest first.
    auto out = std::move(*it);
    inbox.erase(it);
    return out;
}

bool RawClient::has(std::string_view message, std::string_view command) const {
    return std::any_of(inbox.begin(), inbox.end(),
                       [&](const auto& frame) { return matches(frame, message, command); });
}

netclient::TypedObject Frames::named(std::string_view message) {
    netclient::TypedObject out;
    out.putText(msg::kind, std::string(message));
    return out;
}

netclient::TypedObject Frames::login(std::string_view user, std::string_view password,
                                     const netclient::TypedObject& params, std::string_view zone) {
    auto out = named(msg::login);
    out.putText(key::user, std::string(user));
    out.putText(key::password, std::string(password));
    out.putText(key::zone, std::string(zone));
    out.putObject(key::params, params);
    return out;
}

netclient::TypedObject Frames::plainParams() {
    netclient::TypedObject params;
    params.putText("pl", "ORVEX");
    params.putBool("plLogin", true);
    return params;
}

// The nested newUser object is what sets these parameters apart from plainParams(). The password
// given here is separate from the one login() puts into the frame, so callers pass the same text
// to both.
netclient::TypedObject Frames::registrationParams(std::string_view password) {
    netclient::TypedObject newUser;
    newUser.putText("password", std::string(password));
    newUser.putText("email", "");
    newUser.putText("bday", "");
    newUser.putText("lang", "en_US");
    netclient::TypedObject params;
    params.putText("pl", "ORVEX");
    params.putObject("newUser", newUser);
    params.putBool("plLogin", true);
    return params;
}

netclient::TypedObject Frames::extension(std::string_view command, const netclient::TypedObject& params) {
    auto out = named(msg::extension);
    out.putText(key::command, std::string(command));
    out.putObject(key::params, params);
    return out;
}

} // namespace server
