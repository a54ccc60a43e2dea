/*
 * Plays whole matches through real clients and a real server, from asking for a stage to the
 * return to the lobby. Tests compare three views of the same match: the messages and variables the
 * clients received, the live room on the server, and the stored accounts and rankings. Time in a
 * match is moved by the harness with advance, while until polls for messages to arrive, so a step
 * that depends on a timer needs advance first. Ana holds seat 0 and bob seat 1 when the two meet.
 */
#include "MatchRoomTest.h"
#include "MatchSeat.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/lobby/RankingStore.h"
#include "server/match/DropRequest.h"
#include "server/rooms/GameRoom.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using netclient::TypedObject;
using netclient::ValueType;

class GameRoomsTest : public MatchRoomTest {
protected:
    // Reads the store anew and returns a copy, so call it after the match has ended; a copy taken
    // earlier keeps the old coins and counts. The name must exist, as the result is dereferenced
    // unchecked.
    Account account(const std::string& nick) { return *h.server->accounts().findByName(nick); }
};

TEST_F(GameRoomsTest, TwoPlayersAskingForOneStageMeetInOneRoomWithItsSettings) {
    meet();
    const auto room = ana.room();
    EXPECT_EQ(room->id(), bob.room()->id());
    // Id 1 is the lobby, so a game room starts at 2 or above.
    EXPECT_GE(room->id(), 2);
    EXPECT_EQ(room->capacity(), 2);
    EXPECT_EQ(bob.room()->userCount(), 2);
    // The pot grows as players pay in: two bets of 10 ("be") make "ba" 20. Waiting for 20 means
    // the room is full before the other settings are read.
    ASSERT_TRUE(h.until([&] { return ana.room()->variables().getObject("r").getInt("ba") == 20; }));
    const auto& r = room->variables().getObject("r");
    const std::vector<std::pair<std::string, ValueType>> kinds = {
        {"o", ValueType::Int},  {"ba", ValueType::Int},      {"be", ValueType::Int},
        {"ty", ValueType::Int}, {"sty", ValueType::Int},     {"zibs", ValueType::Int},
        {"c", ValueType::Bool}, {"n", ValueType::TextArray}, {"g", ValueType::LongArray}};
    for (const auto& [key, kind] : kinds) {
        EXPECT_EQ(r.typeOf(key), kind) << key;
    }
    EXPECT_EQ(r.getInt("be"), 10);
    EXPECT_EQ(r.getTextArray("n"), (std::vector<std::string>{"anaplayer", "bobplayer"}));
    EXPECT_EQ(room->variables().getInt("timeTurn"), 25);
    EXPECT_EQ(bob.lastAnswer("playerStatus")->getArray("players").size(), 2u);
    EXPECT_EQ(ana.lastAnswer("newPlayer")->typeOf("player"), ValueType::Int);
    // The bets are taken when the room fills, and shown through "u".
    ASSERT_TRUE(h.until([&] { return ana.client.mySelf()->variables().getObject("u").getInt("c") == 500; }));
    // Bob's stake is checked in the store too, not just in what a client is shown: 510 - 10 = 500.
    EXPECT_EQ(account("bobplayer").coins, 500);
    EXPECT_EQ(ana.client.mySelf()->variables().getObject("r").getInt("i"), room->id());
}

TEST_F(GameRoomsTest, AStakeBeyondThePurseIsRefusedWithTheEnvelope) {
    ana.ext("room.new", [] {
        auto params = stage(3, 1, 5000);
        params.putText("roomName", "Mountain7");
        return params;
    }());
    // The 5000 asked for is far above the starting purse of 510, so the request gets an error
    // answer and ana never leaves the lobby.
    ASSERT_TRUE(h.until([&] { return ana.lastAnswer("room.new") != nullptr; }));
    EXPECT_TRUE(ana.lastAnswer("room.new")->getBool("error"));
    EXPECT_EQ(ana.lastAnswer("room.new")->getInt("idMessage"), 4);
    EXPECT_TRUE(inLobby(ana));
}

TEST_F(GameRoomsTest, TwoScriptedClientsPlayToTheEndAndTheResultIsWritten) {
    // Both seats are set up before meet(), so they are in place when the match begins. Their lists
    // run in opposite directions.
    MatchSeat first(h, ana, {0, 1, 2, 3, 4, 5, 6});
    MatchSeat second(h, bob, {6, 5, 4, 3, 2, 1, 0});
    meet();
    h.advance(6000); // the countdown
    ASSERT_TRUE(h.until([&] { return inLobby(ana) && inLobby(bob); }));
    // Seat 0 moves first and wins with four in a line, which takes at least its four drops and
    // three by seat 1: seven turns.
    EXPECT_GE(first.turnsChecked, 7);
    EXPECT_EQ(first.mismatches, 0);
    EXPECT_EQ(second.mismatches, 0);
    ASSERT_NE(ana.lastAnswer("step.end"), nullptr);
    EXPECT_EQ(ana.lastAnswer("step.end")->getInt("winner"), 0);
    // The first win of a stage is told before the end step.
    const auto completed = std::find(first.order.begin(), first.order.end(), "lobby.actionCompleted");
    const auto end = std::find(first.order.begin(), first.order.end(), "step.end");
    // This also fails if the completion message never came: find then returns order.end(), which
    // is not before any position.
    EXPECT_LT(completed, end);
    EXPECT_EQ(ana.lastAnswer("lobby.actionCompleted")->getText("desc"), "scenario.0_0");

    const auto winner = account("anaplayer");
    const auto loser = account("bobplayer");
    EXPECT_EQ(winner.gamesPlayed, 1);
    EXPECT_EQ(winner.gamesWon, 1);
    EXPECT_EQ(loser.gamesWon, 0);
    // The purse of 510 pays the bet of 10 and receives the whole pot of 20, which leaves 520. The
    // net gain is 10, while the ranking entry below records the full 20.
    EXPECT_EQ(winner.coins, 510 - 10 + 20);
    EXPECT_EQ(winner.points, 80) << "four pieces in one line, doubled for the winner";
    auto& ranking = h.server->modules().context().ranking;
    // Fatal on failure, because the next line indexes the first entry.
    ASSERT_EQ(ranking.entriesOf(winner.id).size(), 1u);
    EXPECT_EQ(ranking.entriesOf(winner.id)[0].wonCoins, 20);
    EXPECT_EQ(ranking.entriesOf(loser.id).size(), 1u);
    EXPECT_EQ(ana.client.mySelf()->variables().getObject("u").getInt("gw"), 1);
    // Both clients can be back in the lobby before the server has dropped the room, so pending
    // work is run before counting.
    h.settle();
    EXPECT_EQ(h.server->zone().gameRoomCount(), 0) << "the finished room is gone";
}

TEST_F(GameRoomsTest, LeavingDuringTheCountdownForfeits) {
    // No advance follows, so the match is still counting down when bob leaves.
    meet();
    bob.ext("room.lobby");
    ASSERT_TRUE(h.until([&] { return inLobby(ana) && inLobby(bob); }));
    ASSERT_NE(ana.lastAnswer("step.end"), nullptr);
    EXPECT_EQ(ana.lastAnswer("step.end")->getInt("winner"), 0);
    EXPECT_EQ(account("anaplayer").gamesWon, 1);
    EXPECT_EQ(account("bobplayer").gamesPlayed, 1);
    EXPECT_EQ(account("anaplayer").coins, 510 - 10 + 20);
    // The forfeit costs bob his stake of 10 and nothing more.
    EXPECT_EQ(account("bobplayer").coins, 500);
}

TEST_F(GameRoomsTest, OneClientPlaysTheComputerToTheEnd) {
    MatchSeat seat(h, ana, {3, 2, 4, 1, 5, 0, 6});
    ana.ext("room.playScenario", stage(0, 1, 15));
    ASSERT_TRUE(h.until([&] { return inGameRoom(ana); }));
    // Bob stays in the lobby and the seat stays free, so going 200 ms past the wait is enough to
    // bring in the computer.
    h.advance(GameRoom::kBotWaitMs + 200);
    ASSERT_EQ(ana.room()->userCount(), 2) << "the computer took the free seat";
    const auto bot = ana.room()->users().back();
    EXPECT_EQ(bot->name(), "zibbot");
    EXPECT_TRUE(bot->variables().has("ben"));
    ASSERT_TRUE(h.advanceUntil([&] { return inLobby(ana); }, 900'000));
    EXPECT_GE(seat.turnsChecked, 4);
    EXPECT_EQ(seat.mismatches, 0);
    EXPECT_NE(ana.lastAnswer("step.end"), nullptr);
    // The checks hold whoever wins: a finished match counts as played and adds one ranking entry
    // either way.
    EXPECT_EQ(account("anaplayer").gamesPlayed, 1);
    EXPECT_EQ(h.server->modules().context().ranking.entriesOf(account("anaplayer").id).size(), 1u);
    EXPECT_EQ(h.server->zone().findUserByName("zibbot"), nullptr)
        << "the computer player leaves with the match";
}

TEST_F(GameRoomsTest, MovesFromTheWrongSeatOrOutsideAGameRoomChangeNothing) {
    meet();
    h.advance(6000);
    ASSERT_TRUE(h.until([&] { return ana.lastAnswer("step.turn") != nullptr; }));
    auto* game = h.server->modules().rooms().gameRoom(ana.room()->id());
    // A copy of the board's state, to be compared after the refused moves.
    const auto before = game->match().board().status();
    bob.ext("step.drop", match::DropRequest::plain(2, 1).toPayload(), true);  // not bob's turn
    bob.ext("step.drop", match::DropRequest::plain(2, 0).toPayload(), true);  // ana's seat named by bob
    ana.ext("step.drop", match::DropRequest::plain(2, 0).toPayload(), false); // to the zone, no room
    // Refused moves are checked by their lack of effect, so there is no answer to wait for; settle
    // lets the server handle all three first.
    h.settle();
    EXPECT_EQ(game->match().board().status(), before);
    EXPECT_EQ(game->match().turnSeat(), 0);
    EXPECT_TRUE(h.logged("seat 1 is not on turn"));
    EXPECT_TRUE(h.logged("not sent to a game room"));
}

} // namespace
} // namespace server
