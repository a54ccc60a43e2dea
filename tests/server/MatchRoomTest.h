#pragma once

#include "NetHarness.h"
#include "server/rooms/GameRoom.h"

#include <gtest/gtest.h>

namespace server {

// Two players in the lobby of an in-process server, and the ways to bring
// them into one stage's game room.
class MatchRoomTest : public ::testing::Test {
protected:
    static netclient::TypedObject stage(int zone, int subZone, int coins) {
        netclient::TypedObject params;
        params.putInt("coins", coins);
        params.putInt("type", zone);
        params.putInt("stype", subZone);
        return params;
    }
    static bool inGameRoom(NetPlayer& p) { return p.room() && p.room()->isGame(); }
    static bool inLobby(NetPlayer& p) { return p.room() && p.room()->id() == 1; }
    static int myId(NetPlayer& p) { return p.client.mySelf()->id(); }
    GameRoom* gameOf(NetPlayer& p) { return h.server->modules().rooms().gameRoom(p.room()->id()); }
    // Both ask for the beach's first stage and meet; the countdown has begun.
    void meet() {
        ana.ext("room.playScenario", stage(0, 0, 10));
        ASSERT_TRUE(h.until([&] { return inGameRoom(ana); }));
        bob.ext("room.playScenario", stage(0, 0, 10));
        ASSERT_TRUE(h.until([&] { return inGameRoom(bob) && ana.room()->userCount() == 2; }));
    }

    NetHarness h;
    NetPlayer& ana = h.lobbyPlayer("anaplayer");
    NetPlayer& bob = h.lobbyPlayer("bobplayer");
};

} // namespace server
