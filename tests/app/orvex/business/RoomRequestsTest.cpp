/*
 * Drives the app's lobby controller against an in-process server and checks room opening,
 * matching, leaving, forfeits, refusals and rematch offers. Setup logs in two players and puts
 * both in the lobby; tests that need a match then call a helper that opens a room and brings the
 * second player into it. Results are read from three places: the controller's current room, the
 * match screen's public state, and the client log. Messages travel only while the app is run
 * forward, so a server answer has to be waited for, whereas a request can be checked in the log
 * straight after the call.
 */
#include "ServerAppFixture.h"
#include "netclient/Client.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "orvex/views/GameView.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using netclient::TypedObject;

// The app's player and a second one through the client library alone, both
// in the lobby of the in-process server, on their way into one game room.
class RoomRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game() helper dereferences GAME without a check, so nothing may go on until the root
        // has created it.
        ASSERT_TRUE(app.runUntil([&] { return app.root().GAME != nullptr; }));
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "anaplayer"));
        enterLobby("anaplayer");
        ASSERT_TRUE(app.runUntil([&] { return inLobby(); }));
        // The second client is registered with the runtime before it logs in, because its login
        // has to progress while app.runUntil runs.
        app.runtime->addPollable(&other);
        other.loadConfig("srv-config.xml", true);
        ASSERT_TRUE(app.logIn(other, "bobplayer"));
        enterLobby("bobplayer");
    }

    // The runtime was given the address of a fixture member, so it must be taken out before that
    // member is destroyed. GoogleTest runs TearDown even when an ASSERT stopped SetUp early, so
    // this can also be reached before the client was added.
    void TearDown() override { app.runtime->removePollable(&other); }

    // A new account waits for its nickname outside every room; the lobby will do.
    void enterLobby(const std::string& name) {
        // The lookup result is dereferenced unchecked: the user must already be logged in on the
        // server when this is called.
        app.server->zone().join(*app.server->zone().findUserByName(name), app.server->zone().lobby());
    }

    // With no current room both this and inGameRoom() are false, so one is not the negation of the
    // other; a test must wait for the one it needs.
    bool inLobby() { return controller->ROOM && !controller->ROOM->isGame(); }
    bool inGameRoom() { return controller->ROOM && controller->ROOM->isGame(); }
    GameView& game() { return *app.root().GAME; }

    // The app's player opens a room at the stage; the other asks for the same stage.
    void meet(int zone, int subZone) {
        // The stake of 10, the type and the stype must equal those in the second player's request
        // below. A failed ASSERT here returns from this helper only, which is why callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        controller->newRoom("beach42", {}, 10, 2, true, false, zone, subZone);
        // The room has to exist before the other player asks for the stage; this wait also makes
        // the ROOM dereference further down valid.
        ASSERT_TRUE(app.runUntil([&] { return inGameRoom(); }));
        TypedObject stage;
        stage.putInt("coins", 10);
        stage.putInt("type", zone);
        stage.putInt("stype", subZone);
        other.sendExtension("room.playScenario", &stage);
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM->userCount() == 2; }));
    }

    // What the match's seat messages will fill in: both players seated.
    void seatBoth(int mySeat) {
        // Starts from two empty seats, so nothing from an earlier seating survives.
        game().USERS_PLAYING_LIST.assign(2, std::nullopt);
        for (const auto& user : controller->ROOM->users()) {
            GameView::PlayerSeat seat;
            seat.info.name = user->name();
            // The two seats are complementary: with mySeat 1, anaplayer gets 1 and bobplayer gets
            // 1 - 1 = 0. Only 0 and 1 are valid, as the value indexes a list of two.
            seat.pos = user->name() == "anaplayer" ? mySeat : 1 - mySeat;
            game().USERS_PLAYING_LIST[static_cast<std::size_t>(seat.pos)] = seat;
        }
        game().MY_SEAT = mySeat;
    }

    // Searches the room as the app's client sees it, and gives null when the name is not there.
    std::shared_ptr<netclient::User> roomUser(const std::string& name) {
        for (const auto& user : controller->ROOM->users()) {
            if (user->name() == name) {
                return user;
            }
        }
        return nullptr;
    }

    bool sent(const std::string& command) {
        // The command name alone is not enough, since it may be logged for other reasons; only a
        // line that also carries the send marker counts. Tests clear the log first so that an
        // earlier request is not mistaken for a new one.
        for (const auto& line : app.clientLines("cmd: \"" + command + "\"")) {
            if (line.find("Client >> send") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    ServerAppFixture app;
    SrvController* controller = nullptr;
    // Declared after app because its initializer reads app.dataRoot, and members are built in
    // declaration order. It is also destroyed first.
    netclient::Client other{app.dataRoot / "data"};
};

TEST_F(RoomRequestsTest, ANewRoomIsAskedForWithTheKeysOfThePlayButtonInTheirOrder) {
    app.clientLog.clear();
    controller->newRoom("beach42", {}, 10, 2, true, false, 3, 2);
    // The parameters are matched as one string, so a changed key order fails just as a changed
    // value does.
    EXPECT_TRUE(
        app.clientLogged("cmd: \"room.new\", params: {roomName: \"beach42\", invitees: [], coins: 10, "
                         "numUsers: 2, guest: true, private: false, type: 3, stype: 2}"))
        << testing::PrintToString(app.clientLines("room.new"));
    ASSERT_TRUE(app.runUntil([&] { return inGameRoom(); }));
    EXPECT_EQ(controller->ROOM->name(), "beach42");
    const auto type = controller->getMatchType();
    ASSERT_GE(type.size(), 2u);
    EXPECT_EQ(type[0], 3);
    EXPECT_EQ(type[1], 2);
    EXPECT_EQ(controller->getBetCoins(), 10);
}

TEST_F(RoomRequestsTest, ANewRoomWithoutANameIsNotAskedFor) {
    app.clientLog.clear();
    controller->newRoom("", {}, 10, 2, true, false, 0, 0);
    // An absent request cannot be waited for, so time is moved on to give a wrong one the chance
    // to appear.
    app.advance(500);
    EXPECT_FALSE(sent("room.new"));
    EXPECT_TRUE(inLobby());
}

TEST_F(RoomRequestsTest, TwoPlayersOfOneStageMeetAndTheMatchScreenStartsForTheirRoom) {
    ASSERT_NO_FATAL_FAILURE(meet(3, 2));
    const auto room = controller->ROOM;
    EXPECT_EQ(other.lastJoinedRoom()->id(), room->id());
    EXPECT_FALSE(app.root()._clipLobby->visible());
    EXPECT_TRUE(game()._art->visible());
    EXPECT_EQ(game().ROOM_GAME_ID, room->id());
    EXPECT_EQ(game().ROOM_GAME_NAME, "beach42");
    EXPECT_EQ(game().SCENARIO_ARRAY[0], 3);
    EXPECT_EQ(game().SCENARIO_ARRAY[1], 2);
    EXPECT_TRUE(app.clientLogged("GameView >> initGame >> room " + std::to_string(room->id())));
    EXPECT_EQ(game().USERS_PLAYING_LIST.size(), 2u);
}

TEST_F(RoomRequestsTest, TheOwnerInTheRoomsVariablesDecidesWhoCreatedIt) {
    ASSERT_NO_FATAL_FAILURE(meet(0, 0));
    // The flag must first be seen true; otherwise the final wait for false could succeed without
    // the owner having changed.
    ASSERT_TRUE(app.runUntil([&] { return controller->iamRoomCreator; }));
    auto* room = app.server->zone().findRoom(controller->ROOM->id());
    ASSERT_NE(room, nullptr);
    // Begins with the room's present object and replaces only the owner id, so the other keys go
    // back as they were.
    auto r = room->variables().getObject("r");
    r.putInt("o", app.server->zone().findUserByName("bobplayer")->id());
    TypedObject change;
    change.putObject("r", r);
    app.server->zone().setRoomVariables(*room, change);
    EXPECT_TRUE(app.runUntil([&] { return !controller->iamRoomCreator; }));
}

TEST_F(RoomRequestsTest, TheOtherPlayerLeavingGivesTheMatchScreenTheForfeitEndStep) {
    ASSERT_NO_FATAL_FAILURE(meet(0, 1));
    seatBoth(1);
    other.sendExtension("room.lobby");
    ASSERT_TRUE(app.runUntil([&] { return !game().queue().steps().empty(); }));
    ASSERT_EQ(game().queue().steps().size(), 1u);
    EXPECT_EQ(game().queue().steps()[0].stepType, "end");
    // Matches the seat handed to seatBoth(1); bobplayer, who leaves, sits at 0.
    EXPECT_EQ(game().queue().steps()[0].w, 1);
    EXPECT_EQ(game().ROOM_GAME_ID, -1);
    EXPECT_TRUE(app.clientLogged("bobplayer left; won by forfeit"));
}

TEST_F(RoomRequestsTest, AUserLeavingTheGameRoomActsByWhoLeftAndWhoWatches) {
    ASSERT_NO_FATAL_FAILURE(meet(0, 0));
    const auto room = controller->ROOM;
    // The id is offset by 100 so that it differs from the id of the match under test.
    const auto otherRoom = std::make_shared<netclient::Room>(room->id() + 100, "elsewhere", "game", true, 2);
    const struct {
        const char* label;
        std::shared_ptr<netclient::Room> room;
        const char* leaver;
        bool started;
        bool guest;
        bool seatEmptied;
        bool endStep;
        bool startedAfter;
    } cases[] = {
        {"during the countdown", room, "bobplayer", false, false, true, true, false},
        {"in a running match", room, "bobplayer", true, false, false, true, false},
        {"a spectator before the start", room, "bobplayer", false, true, true, false, false},
        {"a spectator of a running match", room, "bobplayer", true, true, false, false, false},
        {"another game room", otherRoom, "bobplayer", true, false, false, false, true},
        {"the player itself", room, "anaplayer", true, false, false, false, true},
    };
    for (const auto& c : cases) {
        // An earlier row may have emptied a seat, queued a step or set ROOM_GAME_ID to -1, so the
        // state is rebuilt for the next one. Resetting comes first, since the seats and flags set
        // below would otherwise be at its mercy.
        game().resetVars();
        seatBoth(0);
        game().STARTED_GAME = c.started;
        game().GUEST = c.guest;
        game().ROOM_GAME_ID = room->id();
        netclient::ClientEvent event;
        event.type = netclient::EventType::UserExitRoom;
        event.room = c.room;
        // The event is made by hand and bobplayer stays in the room on the server, so the lookup
        // and seatBoth keep working from row to row.
        event.user = roomUser(c.leaver);
        ASSERT_TRUE(event.user) << c.label;
        SrvLobbyBusiness::onUserExitRoom(event);
        EXPECT_EQ(!game().USERS_PLAYING_LIST[1].has_value(), c.seatEmptied) << c.label;
        EXPECT_TRUE(game().USERS_PLAYING_LIST[0].has_value()) << c.label;
        // The number of steps is compared only for rows where the match had not started; for
        // running ones the forfeit shows in ROOM_GAME_ID turning -1.
        if (!c.started) {
            EXPECT_EQ(game().queue().steps().size(), c.endStep ? 1u : 0u) << c.label;
        }
        EXPECT_EQ(game().ROOM_GAME_ID, c.endStep ? -1 : room->id()) << c.label;
        EXPECT_EQ(game().STARTED_GAME, c.startedAfter) << c.label;
    }
}

TEST_F(RoomRequestsTest, AUserWhoHeldNoSeatChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(meet(0, 0));
    seatBoth(0);
    // Seat 1 now bears a name that differs from the leaver's, so bobplayer's exit matches no seat.
    game().USERS_PLAYING_LIST[1]->info.name = "carlplayer";
    netclient::ClientEvent event;
    event.type = netclient::EventType::UserExitRoom;
    event.room = controller->ROOM;
    event.user = roomUser("bobplayer");
    SrvLobbyBusiness::onUserExitRoom(event);
    EXPECT_TRUE(game().USERS_PLAYING_LIST[1].has_value());
    EXPECT_TRUE(game().queue().steps().empty());
}

TEST_F(RoomRequestsTest, ASecondForfeitIsNotQueuedTwice) {
    ASSERT_NO_FATAL_FAILURE(meet(0, 0));
    seatBoth(0);
    netclient::ClientEvent event;
    event.type = netclient::EventType::UserExitRoom;
    event.room = controller->ROOM;
    event.user = roomUser("bobplayer");
    SrvLobbyBusiness::onUserExitRoom(event);
    SrvLobbyBusiness::onUserExitRoom(event);
    EXPECT_EQ(game().queue().steps().size(), 1u);
}

TEST_F(RoomRequestsTest, LeavingTheMatchBringsThePlayerBackToTheLobbyRoom) {
    ASSERT_NO_FATAL_FAILURE(meet(0, 0));
    game().STARTED_GAME = true;
    app.clientLog.clear();
    game().onClickExitGame(true);
    // Checked without running the app first: the request has to be logged within the click handler
    // itself.
    EXPECT_TRUE(app.clientLogged("{m: \"ext\", cmd: \"room.lobby\"}"));
    EXPECT_FALSE(game().STARTED_GAME);
    ASSERT_TRUE(app.runUntil([&] { return inLobby(); }));
    EXPECT_EQ(controller->ROOM->id(), controller->LOBBY_ROOM->id());
    EXPECT_TRUE(app.root()._clipLobby->visible());
    EXPECT_FALSE(game()._art->visible());
    ASSERT_TRUE(game().USERS_PLAYING_LIST[0]);
    // The expected name is neither logged-in player's, so a seat still holding one of them would
    // fail.
    EXPECT_EQ(game().USERS_PLAYING_LIST[0]->info.name, "aa");
}

TEST_F(RoomRequestsTest, AStakeBeyondThePurseShowsTheServersRefusalAndTheLobbyStays) {
    controller->newRoom("beach42", {}, 1000000, 2, true, false, 0, 0);
    const auto refusal = app.root().lang("msgServer4");
    // The player is in the lobby from the start, so the checks below mean something only once the
    // refusal has arrived.
    ASSERT_TRUE(app.runUntil([&] {
        const auto texts = app.topTexts();
        return std::find(texts.begin(), texts.end(), refusal) != texts.end();
    }));
    EXPECT_TRUE(inLobby());
    EXPECT_TRUE(app.root()._clipLobby->visible());
}

TEST_F(RoomRequestsTest, ARematchOfferReachesTheMatchScreenUnlessItCarriesAnError) {
    TypedObject refused;
    refused.putBool("error", true);
    refused.putInt("idMessage", 4);
    const struct {
        const char* label;
        TypedObject params;
        bool offered;
    } cases[] = {{"an offer", TypedObject(), true}, {"an error", refused, false}};
    auto* me = app.server->zone().findUserByName("anaplayer");
    for (const auto& [label, params, offered] : cases) {
        // Without clearing, the second row would find the first row's lines and stop waiting
        // before its own message came.
        app.clientLog.clear();
        app.server->zone().sendExtension(*me, "room.rematch", params);
        // This line is logged for offers and errors alike, so waiting for it shows the message was
        // handled before the absence of the match screen's line is judged.
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("SrvLobbyBusiness >> onRoomRematch"); }))
            << label;
        EXPECT_EQ(app.clientLogged("GameView >> onRoomRematch"), offered) << label;
    }
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), app.root().lang("msgServer4")), texts.end());
}

TEST_F(RoomRequestsTest, AQuickMatchWithoutANetworkWarnsAndSendsNothing) {
    app.device->setOffline(true);
    app.clientLog.clear();
    controller->onPlayNowScenarioClick(0, 0, 10);
    app.advance(500);
    EXPECT_FALSE(sent("room.playScenario"));
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), app.root().lang("CANT_CONNECT")), texts.end());
    // The same call with the network back must send, which ties the earlier silence to being
    // offline and not to the arguments.
    app.device->setOffline(false);
    controller->onPlayNowScenarioClick(0, 0, 10);
    EXPECT_TRUE(sent("room.playScenario"));
}

} // namespace
} // namespace orvex::test
