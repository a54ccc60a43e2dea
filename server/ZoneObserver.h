#pragma once

namespace server {

class Room;
class User;

// Hears of every move of a user between rooms, after the zone has told the
// clients, whichever way it happened: a join elsewhere, a leave, a logout or
// a lost connection. Modules keep their state (a match, a friend's
// presence) in step through it.
class ZoneObserver {
public:
    virtual ~ZoneObserver() = default;
    virtual void userJoined(User& user, Room& room) = 0;
    virtual void userLeft(User& user, Room& room) = 0;
    // Before the user leaves its rooms and goes.
    virtual void userRemoving(User& user) = 0;
};

} // namespace server
