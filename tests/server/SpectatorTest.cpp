/*
 * Checks that a third player can watch a running match without taking part in it. With spectators
 * allowed, asking for the stage of a running match puts the player into that room as a spectator;
 * otherwise the player gets a room of its own. The tests compare what reaches the spectator with
 * what reaches the seated players, and read the server's rooms, matches and accounts directly to
 * confirm that nothing else changed. The last two tests follow the switch from the command line
 * into the options, and from the server's configuration to the rooms.
 */
#include "MatchRoomTest.h"
#include "MatchSeat.h"
#include "netclient/TypedArray.h"
#include "server/ServerOptions.h"
#include "server/match/DropRequest.h"
#include "server/rooms/GameRoom.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using netclient::TypedObject;

class SpectatorTest : public MatchRoomTest {
protected:
    // The settling at the end lets the frames that follow the room change arrive, so that tests
    // can also check for messages that must not come.
    void carlAsksForTheSameStage() {
        carl.ext("room.playScenario", stage(0, 0, 10));
        ASSERT_TRUE(h.until([&] { return inGameRoom(carl); }));
        h.settle();
    }

    // The base fixture's harness is constructed before this member, so it can be used in the
    // initializer.
    NetPlayer& carl = h.lobbyPlayer("carlplayer");
};

TEST_F(SpectatorTest, AThirdAskingForARunningStageWatchesBothSeatsToTheEnd) {
    h.server->modules().rooms().allowSpectators(true);
    MatchSeat first(h, ana, {0, 1, 2, 3, 4, 5, 6});
    MatchSeat second(h, bob, {6, 5, 4, 3, 2, 1, 0});
    // The watcher is set up before the request, since the test later needs to know which message
    // reached carl first.
    MatchSeat watcher(h, carl);
    meet();
    // These values are taken before carl joins. Afterwards only the difference matters, so the
    // messages of the match's own start do no harm.
    const auto anaNews = ana.answers("newPlayer").size();
    const auto bobStatus = bob.answers("playerStatus").size();
    const auto carlCoins = h.server->accounts().findByName("carlplayer")->coins;
    carlAsksForTheSameStage();

    ASSERT_EQ(carl.room()->id(), ana.room()->id());
    const auto* member = carl.room()->member(myId(carl));
    ASSERT_NE(member, nullptr);
    // A spectator is a member of the room with its own flag, and userCount() leaves it out: three
    // people are present, but the count stays at 2.
    EXPECT_TRUE(member->isSpectator);
    EXPECT_FALSE(member->isPlayer);
    EXPECT_EQ(ana.room()->userCount(), 2) << "a spectator takes no seat";
    EXPECT_EQ(carl.room()->userCount(), 2);
    ASSERT_FALSE(watcher.order.empty());
    // The overall state must come first, because the turns that follow only make sense on top of
    // it.
    EXPECT_EQ(watcher.order.front(), "addSpectator");
    const auto* status = carl.lastAnswer("addSpectator");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->getBool("g"));
    const auto& players = status->getArray("players");
    ASSERT_EQ(players.size(), 2u);
    // Pairs of player id and colour in the order expected in the message: ana has seat 0 and bob
    // seat 1.
    const std::vector<std::pair<int, int>> seats = {{myId(ana), 0}, {myId(bob), 1}};
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const auto* entry = players.at(i)->as<TypedObject>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getInt("player"), seats[i].first);
        EXPECT_EQ(entry->getInt("color"), seats[i].second);
    }
    EXPECT_EQ(ana.answers("newPlayer").size(), anaNews) << "the players hear of no new seat";
    EXPECT_EQ(bob.answers("playerStatus").size(), bobStatus);
    // The spectator is told of the seats through addSpectator alone and never gets the message
    // meant for players.
    EXPECT_EQ(carl.lastAnswer("playerStatus"), nullptr);

    h.advance(6000); // the countdown
    ASSERT_TRUE(h.until([&] { return inLobby(ana) && inLobby(bob) && inLobby(carl); }));
    EXPECT_EQ(first.mismatches, 0);
    EXPECT_EQ(second.mismatches, 0);
    // Guards the next check: without any turns compared, zero mismatches would prove nothing.
    EXPECT_GE(watcher.turnsChecked, 7);
    EXPECT_EQ(watcher.mismatches, 0) << "the spectator's board follows every drop";
    // Drops of both seats must have reached the watcher, not just those of one player.
    EXPECT_EQ(watcher.dropSeats, (std::set<int>{0, 1}));
    ASSERT_NE(carl.lastAnswer("step.end"), nullptr);
    EXPECT_EQ(carl.lastAnswer("step.end")->getInt("winner"), 0);
    // A finished match raises no game count and costs or earns no coins for someone who only
    // watched.
    EXPECT_EQ(h.server->accounts().findByName("carlplayer")->gamesPlayed, 0);
    EXPECT_EQ(h.server->accounts().findByName("carlplayer")->coins, carlCoins) << "watching is free";
}

TEST_F(SpectatorTest, ASpectatorsMovesAreRefusedAndItsLeavingLeavesTheMatchRunning) {
    h.server->modules().rooms().allowSpectators(true);
    meet();
    carlAsksForTheSameStage();
    h.advance(6000);
    // The first turn shows that the match is running, so the refusals below are not merely due to
    // its not having begun.
    ASSERT_TRUE(h.until([&] { return carl.lastAnswer("step.turn") != nullptr; }));
    auto* game = gameOf(ana);
    // A copy of the board's state, to be compared after the spectator's attempts.
    const auto before = game->match().board().status();
    carl.ext("step.drop", match::DropRequest::plain(3, 0).toPayload(), true);
    carl.ext("step.timeout", {}, true);
    carl.ext("special.refill", {}, true);
    h.settle();
    EXPECT_EQ(game->match().board().status(), before);
    // It is still seat 0's turn, so neither the drop nor the timeout sent by the spectator has
    // moved the match on.
    EXPECT_EQ(game->match().turnSeat(), 0);
    EXPECT_EQ(carl.lastAnswer("special.refill"), nullptr);
    EXPECT_TRUE(h.logged("only watches room"));

    carl.ext("room.lobby");
    ASSERT_TRUE(h.until([&] { return inLobby(carl); }));
    h.settle();
    // Both players stay, the match keeps running and ana gets no step.end. The room is back to its
    // two members, so the spectator has really been removed.
    EXPECT_TRUE(inGameRoom(ana));
    EXPECT_TRUE(inGameRoom(bob));
    EXPECT_EQ(game->match().state(), match::Match::State::Running);
    EXPECT_EQ(ana.lastAnswer("step.end"), nullptr);
    EXPECT_EQ(ana.room()->members().size(), 2u);
}

TEST_F(SpectatorTest, AMatchAgainstTheComputerCanBeWatched) {
    h.server->modules().rooms().allowSpectators(true);
    ana.ext("room.playScenario", stage(0, 1, 15));
    ASSERT_TRUE(h.until([&] { return inGameRoom(ana); }));
    // Just past the time a lone player waits, the second seat is filled by the computer, and the
    // room counts 2 users.
    h.advance(GameRoom::kBotWaitMs + 200);
    ASSERT_EQ(ana.room()->userCount(), 2);
    carl.ext("room.playScenario", stage(0, 1, 15));
    ASSERT_TRUE(h.until([&] { return inGameRoom(carl); }));
    EXPECT_EQ(carl.room()->id(), ana.room()->id());
    ASSERT_NE(carl.lastAnswer("addSpectator"), nullptr);
    // The computer's seat is listed like a person's, so the spectator learns of both.
    EXPECT_EQ(carl.lastAnswer("addSpectator")->getArray("players").size(), 2u);
}

TEST_F(SpectatorTest, WithTheSwitchOffOrForAnotherStageTheThirdOpensARoomOfItsOwn) {
    struct Case {
        const char* name;
        bool allowed;
        int subZone;
    };
    // Each case breaks one condition for watching: the first asks for the same stage with the
    // switch off, the second has the switch on but asks for sub-zone 2.
    const Case cases[] = {{"switch off", false, 0}, {"another stage", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server->modules().rooms().allowSpectators(c.allowed);
        // The match is started in the first round only; ana is still in it during the second.
        if (!inGameRoom(ana)) {
            meet();
        }
        carl.ext("room.playScenario", stage(0, c.subZone, 10));
        ASSERT_TRUE(h.until([&] { return inGameRoom(carl); }));
        EXPECT_NE(carl.room()->id(), ana.room()->id());
        EXPECT_TRUE(carl.room()->member(myId(carl))->isPlayer);
        EXPECT_NE(carl.lastAnswer("playerStatus"), nullptr);
        // The client is the same in both rounds, so this also covers the answers from the round
        // before.
        EXPECT_EQ(carl.lastAnswer("addSpectator"), nullptr);
        // Back to the lobby, so that the next case starts from the same place as this one.
        carl.ext("room.lobby");
        ASSERT_TRUE(h.until([&] { return inLobby(carl); }));
        h.settle();
    }
}

TEST(SpectatorOptionsTest, TheCommandLineSwitchIsOffUnlessGiven) {
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{"zibos-server"}, false}, {{"zibos-server", "--spectators"}, true}};
    for (const auto& [args, expected] : cases) {
        std::vector<char*> argv;
        for (const auto& arg : args) {
            // The argument list needs plain char pointers, while the strings are const here
            // because the loop refers to the table's entries.
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        ServerOptions options;
        // An empty result means that the start may go on; the switch itself is checked on the next
        // line.
        EXPECT_FALSE(ServerOptions::parse(static_cast<int>(argv.size()), argv.data(), options));
        EXPECT_EQ(options.spectators, expected) << args.size();
    }
}

TEST(SpectatorOptionsTest, TheServerSettingReachesTheGameRooms) {
    // Both values are tried, so a fixed default in the rooms could not pass.
    for (const bool on : {false, true}) {
        GameServer::Config config;
        config.hashCost = PasswordHasher::Cost::minimum();
        config.hashThreads = 1;
        config.spectators = on;
        GameServer server(std::move(config));
        EXPECT_EQ(server.modules().rooms().spectatorsAllowed(), on);
    }
}

} // namespace
} // namespace server
