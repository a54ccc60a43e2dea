#pragma once

#include "NetHarness.h"
#include "match/ClientReplica.h"

#include <set>
#include <string>
#include <vector>

namespace server {

// A client in a game room that keeps the match commands it hears and the
// board it would build from them alone, checked at every turn against the
// turn's status strings and the server's own board. Given columns, it also
// plays its seat, from the first of them that is not full.
class MatchSeat {
public:
    MatchSeat(NetHarness& h, NetPlayer& player, std::vector<int> columns = {});

    match::test::ClientReplica replica;
    std::vector<std::string> order; // match commands as they arrived, and "lobby.actionCompleted"
    std::set<int> dropSeats;        // seats whose drops reached this client
    int turnsChecked = 0;
    int mismatches = 0;

private:
    void onEvent(const netclient::ClientEvent& event);
    void checkTurn(const netclient::ClientEvent& event);
    void move(int seat, const match::Board& board);

    NetHarness& h_;
    NetPlayer& player_;
    std::vector<int> columns_;
};

} // namespace server
