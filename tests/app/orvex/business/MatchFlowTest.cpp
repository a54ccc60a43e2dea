#include "ServerAppFixture.h"
#include "netclient/Client.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/views/GameView.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using netclient::TypedObject;

// The app's player against a second player through the client library, in
// one game room of the in-process server. The second player drops where the
// test says whenever its turn comes; the app's player taps columns. Every
// turn the app plays is checked against the server's board status.
class MatchFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Log::setSink([this](runtime::LogLevel, std::string_view line) {
            app.clientLog.emplace_back(line);
            if (line.find("GameView >> playTurn") != std::string::npos) {
                checkBoard();
            }
        });
        ASSERT_TRUE(app.runUntil([&] { return app.root().GAME != nullptr; }));
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "anaplayer"));
        enterLobby("anaplayer");
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !controller->ROOM->isGame(); }));
        // The new player's nickname form is not filled in here.
        app.root().clipLoader->setVisible(false);
        app.root().removeBackground(*app.root()._clipTop);
        app.runtime->addPollable(&other);
        other.addEventListener(netclient::EventType::ExtensionResponse, this,
                               [this](const netclient::ClientEvent& event) { onOtherAnswer(event); });
        other.loadConfig("srv-config.xml", true);
        ASSERT_TRUE(app.logIn(other, "bobplayer"));
        enterLobby("bobplayer");
    }

    void TearDown() override {
        other.removeAllEventListeners(this);
        app.runtime->removePollable(&other);
    }

    void enterLobby(const std::string& name) {
        app.server->zone().join(*app.server->zone().findUserByName(name), app.server->zone().lobby());
    }

    GameView& game() { return *app.root().GAME; }

    void checkBoard() {
        const auto* head = game().queue().head();
        ++turnsChecked;
        if (head == nullptr || game().BOARD.status() != head->s) {
            ++boardMismatches;
        }
    }

    void onOtherAnswer(const netclient::ClientEvent& event) {
        if (event.command == "playerStatus" &&
            event.params.typeOf("players") == netclient::ValueType::Array) {
            for (const auto& value : event.params.getArray("players").items()) {
                const auto* entry = value.as<TypedObject>();
                if (entry != nullptr && other.mySelf() &&
                    entry->getInt("player", -1) == other.mySelf()->id()) {
                    otherSeat = entry->getInt("color", -1);
                }
            }
        }
        if (event.command == "step.turn") {
            const int seat = event.params.findInteger("p").value_or(-1);
            otherTurns.push_back({seat, app.runtime->clock().nowMs()});
            if (seat == otherSeat && otherColumn >= 0) {
                TypedObject move;
                move.putInt("c", otherColumn);
                move.putInt("p", otherSeat);
                other.sendExtension("step.drop", &move, other.lastJoinedRoom().get());
            }
        }
        if (event.command == "step.end") {
            otherWinner = event.params.getInt("winner", -9);
        }
    }

    // Both players ask for the first stage of the beach; the app's player opens the room.
    void meet() {
        // A new player is first shown the store's colours; this one plays in the seat's colour.
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("store.equipped"); }));
        app.advance(500);
        app.root().removeBackground(*app.root()._clipTop);
        controller->newRoom("beach42", {}, 10, 2, true, false, 0, 0);
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && controller->ROOM->isGame(); }));
        TypedObject stage;
        stage.putInt("coins", 10);
        stage.putInt("type", 0);
        stage.putInt("stype", 0);
        other.sendExtension("room.playScenario", &stage);
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM->userCount() == 2 && otherSeat >= 0; }));
    }

    bool myTurn() { return game().TURN_PIECE != nullptr && game().PTIMER != nullptr; }
    bool popupShown() {
        auto popup = game().part("popupWinner");
        return popup && popup->visible();
    }
    std::shared_ptr<runtime::Node> zone(int column) {
        auto layer = game().partAs<runtime::Container>("activeZones");
        return layer ? layer->childAt(static_cast<std::size_t>(column)) : nullptr;
    }
    // What the lobby opens over the end (a won achievement, a level) is closed as the player would.
    void closeRootPopups() {
        app.advance(2000);
        app.root().removeBackground(*app.root()._clipTop);
    }
    void tapNode(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        app.runtime->queueTapOn(*node);
        app.advance(50);
    }
    std::string text(std::string_view path) {
        auto field = game().partAs<runtime::TextField>(path);
        return field ? field->text() : "<none>";
    }

    // The app's player drops into the column at every turn until the match ends.
    void playInto(int column) {
        for (int move = 0; move < 12 && !popupShown(); ++move) {
            ASSERT_TRUE(app.runUntil([&] { return myTurn() || popupShown(); }));
            if (popupShown()) {
                break;
            }
            tapNode(zone(column));
        }
        ASSERT_TRUE(app.runUntil([&] { return popupShown(); }));
    }

    ServerAppFixture app;
    SrvController* controller = nullptr;
    netclient::Client other{app.dataRoot / "data"};
    int otherSeat = -1;
    int otherColumn = 6;
    int otherWinner = -9;
    std::vector<std::pair<int, std::int64_t>> otherTurns;
    int turnsChecked = 0;
    int boardMismatches = 0;
};

TEST_F(MatchFlowTest, TwoPlayersPlayAWholeMatchAndTheBoardFollowsTheServerAtEveryTurn) {
    ASSERT_NO_FATAL_FAILURE(meet());
    ASSERT_TRUE(app.runUntil([&] { return game().STARTED_GAME; }));
    EXPECT_EQ(game().MY_SEAT, 1 - otherSeat);
    EXPECT_EQ(game().PLAYER0->NICKNAME.empty(), false);
    ASSERT_NO_FATAL_FAILURE(playInto(0));
    EXPECT_EQ(otherWinner, game().MY_SEAT) << "four of mine in a column capture the four pieces to win";
    EXPECT_GE(turnsChecked, 7);
    EXPECT_EQ(boardMismatches, 0);
    EXPECT_FALSE(game().STARTED_GAME);
    EXPECT_EQ(text(std::string("popupWinner.txtMatchPointsW")),
              std::to_string(2 * (game().MY_SEAT == 0 ? game().PLAYER0 : game().PLAYER1)->matchPoints));
    EXPECT_EQ(text("popupWinner.txtMatchCoinsL"), "0");
    EXPECT_EQ(text(game().MY_SEAT == 0 ? "leftLeaf.zibs" : "rightLeaf.zibs"), "4");
}

TEST_F(MatchFlowTest, TheTurnTimerSendsTheTimeOutOneAndAHalfSecondsPastTwentyFiveTicks) {
    ASSERT_NO_FATAL_FAILURE(meet());
    ASSERT_TRUE(app.runUntil([&] { return myTurn(); }));
    // The turn step played 0.5 s before its clock started.
    const std::int64_t turnShown = app.runtime->clock().nowMs() - 500;
    const auto turnsBefore = otherTurns.size();
    app.advance(24000);
    EXPECT_EQ(otherTurns.size(), turnsBefore);
    ASSERT_TRUE(app.runUntil([&] { return otherTurns.size() > turnsBefore; }));
    const auto passed = otherTurns.back().second - turnShown;
    EXPECT_GE(passed, 26500);
    EXPECT_LE(passed, 26500 + 200);
    EXPECT_EQ(otherTurns.back().first, otherSeat);
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "NOOO!!!"), texts.end());
}

TEST_F(MatchFlowTest, TheOpponentLeavingDuringTheCountdownOrThePlayIsTheAppPlayersWin) {
    for (const bool duringPlay : {false, true}) {
        SCOPED_TRACE(duringPlay ? "during play" : "during the countdown");
        ASSERT_NO_FATAL_FAILURE(meet());
        if (duringPlay) {
            ASSERT_TRUE(app.runUntil([&] { return game().STARTED_GAME && game().TURN_SEAT >= 0; }));
        } else {
            ASSERT_TRUE(app.runUntil([&] { return game().myTimeStart != nullptr; }));
        }
        other.sendExtension("room.lobby");
        ASSERT_TRUE(app.runUntil([&] { return popupShown(); }));
        EXPECT_TRUE(game().part("popupWinner.btnPlayAgain")->visible());
        EXPECT_FALSE(game().STARTED_GAME);
        // Back to the lobby for the next case.
        closeRootPopups();
        tapNode(game().part("popupWinner.backToLobby"));
        ASSERT_TRUE(app.runUntil([&] { return app.root()._clipLobby->visible(); }));
        EXPECT_FALSE(game()._art->visible());
        otherSeat = -1;
    }
}

TEST_F(MatchFlowTest, PlayAgainAsksTheSameStageAndOpensTheNextRoom) {
    ASSERT_NO_FATAL_FAILURE(meet());
    const int firstRoom = controller->ROOM->id();
    ASSERT_NO_FATAL_FAILURE(playInto(0));
    closeRootPopups();
    tapNode(game().part("popupWinner.btnPlayAgain"));
    ASSERT_TRUE(app.runUntil([&] {
        return controller->ROOM && controller->ROOM->isGame() && controller->ROOM->id() != firstRoom;
    }));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(game().SCENARIO_ARRAY[0], 0);
    EXPECT_TRUE(game().part("popupWaitUsers")->visible());
}

} // namespace
} // namespace orvex::test
