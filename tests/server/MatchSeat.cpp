/*
 * Plays and checks one client's side of a match from the events it hears. Each game room event
 * goes into the order list and the replica first, and a turn then compares the replica with the
 * server's board before the seat may move.
 */
#include "MatchSeat.h"

#include "server/match/DropRequest.h"
#include "server/rooms/GameRoom.h"

#include <gtest/gtest.h>

namespace server {

MatchSeat::MatchSeat(NetHarness& h, NetPlayer& player, std::vector<int> columns)
    : h_(h)
    , player_(player)
    , columns_(std::move(columns)) {
    // The handler holds this, so the seat must stay at its address while the player can still
    // deliver events.
    player_.onExtension = [this](const netclient::ClientEvent& event) { onEvent(event); };
}

void MatchSeat::onEvent(const netclient::ClientEvent& event) {
    if (!event.room || !event.room->isGame()) {
        if (event.command == "lobby.actionCompleted") {
            order.push_back(event.command);
        }
        return;
    }
    order.push_back(event.command);
    replica.receive(event.command, event.params);
    if (event.command == "step.drop") {
        dropSeats.insert(static_cast<int>(event.params.getInt("p")));
    }
    if (event.command == "step.turn") {
        checkTurn(event);
    }
}

void MatchSeat::checkTurn(const netclient::ClientEvent& event) {
    auto* game = h_.server->modules().rooms().gameRoom(event.room->id());
    ASSERT_NE(game, nullptr);
    ++turnsChecked;
    // The replica has already taken in this turn, so lastTurnStatus is the one just received.
    if (replica.status() != replica.lastTurnStatus() || replica.status() != game->match().board().status()) {
        ++mismatches;
    }
    const auto seat = game->match().seatOf(player_.client.mySelf()->id());
    if (seat && event.params.getByte("p") == *seat) {
        move(*seat, game->match().board());
    }
}

void MatchSeat::move(int seat, const match::Board& board) {
    for (int c : columns_) {
        if (!board.isFull(c)) {
            const auto request = match::DropRequest::plain(c, seat);
            // The replica learns of the seat's own drop before it is sent.
            replica.ownMove(request);
            player_.ext("step.drop", request.toPayload(), true);
            return;
        }
    }
}

} // namespace server
