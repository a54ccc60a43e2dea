#pragma once

#include "netclient/TypedObject.h"

#include <string>

namespace server::match {

// Who a message of the match goes to. The server resolves seats and the
// room's spectators to its own users; the match never sees a socket.
struct Audience {
    enum class Kind {
        Seat,       // the user in seat `id`
        Room,       // both seats and every spectator
        Spectators, // every spectator, no seat
        User,       // the one user `id` (an answer to the asker)
    };
    Kind kind = Kind::Room;
    int id = 0;

    static Audience seat(int seat) { return {Kind::Seat, seat}; }
    static Audience room() { return {Kind::Room, 0}; }
    static Audience spectators() { return {Kind::Spectators, 0}; }
    static Audience user(int userId) { return {Kind::User, userId}; }
    bool operator==(const Audience&) const = default;
};

// One extension message the match wants sent.
struct Outgoing {
    Audience to;
    std::string command;
    netclient::TypedObject payload;
};

} // namespace server::match
