#pragma once

#include "netclient/FrameReader.h"
#include "netclient/TypedObject.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace server {

// A bare client that speaks the wire directly, for frames no well-behaved
// client would send. Non-blocking, so it shares one loop with the server.
class RawClient {
public:
    RawClient(asio::io_context& io, std::uint16_t port);

    void send(const netclient::TypedObject& frame);
    void sendBytes(std::span<const std::uint8_t> bytes);
    // Reads what has arrived; decoded frames go to the inbox.
    void pump();
    // Blocks until more bytes arrive (or the connection ends), for clients on
    // threads of their own; false once closed.
    bool await();
    bool closed() const { return closed_; }
    // A client that stops reading: pump() leaves what arrives in the socket.
    bool reading = true;
    // Ends the client's sending side only (a half-closed connection).
    void shutdownSend();

    // Removes and returns the first frame with this message (and command).
    std::optional<netclient::TypedObject> take(std::string_view message, std::string_view command = {});
    bool has(std::string_view message, std::string_view command = {}) const;
    std::vector<netclient::TypedObject> inbox;

private:
    asio::ip::tcp::socket socket_;
    netclient::FrameReader reader_;
    bool closed_ = false;
};

// Frames as the documented protocol shapes them.
struct Frames {
    static netclient::TypedObject login(std::string_view user, std::string_view password,
                                        const netclient::TypedObject& params,
                                        std::string_view zone = "rizarazAvad");
    static netclient::TypedObject plainParams();
    static netclient::TypedObject registrationParams(std::string_view password);
    static netclient::TypedObject extension(std::string_view command,
                                            const netclient::TypedObject& params = netclient::TypedObject());
    static netclient::TypedObject named(std::string_view message);
};

} // namespace server
