/*
 * Plays whole matches between the app and a second client on an in-process server, and checks the
 * board, the turn timer, the end of the match, revenge, the computer opponent and the specials.
 * MatchFlowBase holds both players. The app is driven by taps on its nodes, while the second
 * client answers the server's messages from a listener, so it moves by itself whenever the loop
 * runs. Tests call meet() to seat both, play on by waiting with runUntil, and read the results
 * from the game view and from what the listener recorded.
 */
#include "../views/ScreenSnapshot.h"
#include "LanguageTable.h"
#include "Piece.h"
#include "ServerAppFixture.h"
#include "netclient/Client.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/utils/constants/Specials.h"
#include "orvex/views/GameSpecials.h"
#include "orvex/views/GameView.h"
#include "render/Renderer.h"
#include "runtime/display/TextField.h"
#include "server/AccountStore.h"
#include "server/match/Special.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace orvex::test {
namespace {

using netclient::TypedObject;

// The app's player against a second player through the client library, in
// one game room of the in-process server. The second player drops where the
// test says whenever its turn comes; the app's player taps columns. Every
// turn the app plays is checked against the server's board status.
class MatchFlowBase {
protected:
    MatchFlowBase(double width, double height)
        : app(width, height) {}

    // The order matters: the log sink comes first so that no turn goes unchecked, then the app's
    // player is logged in and brought to the lobby, and only then the second player.
    void setUpPlayers() {
        // This sink takes over the log, so it has to fill clientLog itself, or the tests that
        // search the log would find nothing. Checking the board from inside the log call catches
        // it at the very moment the turn is played.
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
        // The join was made on the server; the controller has its room only when the message has
        // come through.
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !controller->ROOM->isGame(); }));
        // The new player's nickname form is not filled in here.
        app.root().clipLoader->setVisible(false);
        app.root().removeBackground(*app.root()._clipTop);
        app.runtime->addPollable(&other);
        // Listens before the login, so that nothing the server sends to the second player is lost.
        other.addEventListener(netclient::EventType::ExtensionResponse, this,
                               [this](const netclient::ClientEvent& event) { onOtherAnswer(event); });
        other.loadConfig("srv-config.xml", true);
        ASSERT_TRUE(app.logIn(other, "bobplayer"));
        enterLobby("bobplayer");
    }

    // The second client is declared after app and so is destroyed before it. It has to leave the
    // runtime first, or the runtime would be left with a pointer to a dead client.
    void tearDownPlayers() {
        other.removeAllEventListeners(this);
        app.runtime->removePollable(&other);
    }

    // Moves the user on the server directly, without a request from the client. The name must
    // belong to a logged-in user, since the result of the search is used unchecked.
    void enterLobby(const std::string& name) {
        app.server->zone().join(*app.server->zone().findUserByName(name), app.server->zone().lobby());
    }

    // Usable only after setUpPlayers() has waited for GAME.
    GameView& game() { return *app.root().GAME; }

    // Compares the app's board with the status that came with the step at the head of the queue.
    // Having no such step counts as a mismatch. Differences are counted and not asserted, because
    // this runs inside the log sink; the tests look at the totals at the end.
    void checkBoard() {
        const auto* head = game().queue().head();
        ++turnsChecked;
        if (head == nullptr || game().BOARD.status() != head->s) {
            ++boardMismatches;
        }
    }

    // The second player's whole behaviour: it learns its seat, records every turn, moves when the
    // turn is its own, and notes invitations and the winner.
    void onOtherAnswer(const netclient::ClientEvent& event) {
        if (event.command == "playerStatus" &&
            event.params.typeOf("players") == netclient::ValueType::Array) {
            // The list holds an entry for each player; its own is the one with its user id, and
            // "color" there is the seat.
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
            // Turns of both seats are recorded with their time, so that a test can see when a turn
            // passed on.
            otherTurns.push_back({seat, app.runtime->clock().nowMs()});
            // A move function goes before the fixed column. With neither, the second player lets
            // its turn run out.
            if (seat == otherSeat && otherMove) {
                std::vector<std::string> status;
                for (const auto& value : event.params.getArray("s").items()) {
                    // An entry that is no text becomes an empty one instead of being left out, so
                    // that the later columns keep their index.
                    status.push_back(value.as<std::string>() != nullptr ? *value.as<std::string>() : "");
                }
                sendOtherMove(otherMove(MatchBoard::seatsFromStatus(status)));
            } else if (seat == otherSeat && otherColumn >= 0) {
                TypedObject move;
                move.putInt("c", otherColumn);
                move.putInt("p", otherSeat);
                other.sendExtension("step.drop", &move, other.lastJoinedRoom().get());
            }
        }
        if (event.command == "room.invite") {
            invitedBy = event.params.getText("inviter");
        }
        if (event.command == "step.end") {
            // -9 stands for no winner received, which keeps it apart from the seats.
            otherWinner = event.params.getInt("winner", -9);
        }
    }

    // Both players ask for the first stage of the beach; the app's player opens the room.
    void meet() {
        // A new player is first shown the store's colours; this one plays in the seat's colour.
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("store.equipped"); }));
        // Gives the colour choice time to open, so that the next line can close it before it
        // covers the match.
        app.advance(500);
        app.root().removeBackground(*app.root()._clipTop);
        controller->newRoom("beach42", {}, 10, 2, true, false, 0, 0);
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && controller->ROOM->isGame(); }));
        // The second player asks for the same 10 coins and the same first stage as the room just
        // opened; the wait below holds until both sit in it.
        TypedObject stage;
        stage.putInt("coins", 10);
        stage.putInt("type", 0);
        stage.putInt("stype", 0);
        other.sendExtension("room.playScenario", &stage);
        // The seat must be known before anyone can play. A test that meets a second time has to
        // set otherSeat back to -1 first, or the old seat would end this wait too early.
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM->userCount() == 2 && otherSeat >= 0; }));
    }

    // Both are needed: the piece to drop is there and the turn's timer has started.
    bool myTurn() { return game().TURN_PIECE != nullptr && game().PTIMER != nullptr; }
    bool popupShown() {
        auto popup = game().part("popupWinner");
        return popup && popup->visible();
    }
    // The tap zones lie in column order, so the column is the child's index. Without the layer the
    // result is null, which tapNode() reports as a failure.
    std::shared_ptr<runtime::Node> zone(int column) {
        auto layer = game().partAs<runtime::Container>("activeZones");
        return layer ? layer->childAt(static_cast<std::size_t>(column)) : nullptr;
    }
    // What the lobby opens over the end (a won achievement, a level) is closed as the player would.
    void closeRootPopups() {
        // These pop-ups open a little after the end of the match; closing at once would miss them
        // and they would take the next tap.
        app.advance(2000);
        app.root().removeBackground(*app.root()._clipTop);
    }
    // A tap is only queued here, and the 50 ms let the loop deliver it. A null node ends this
    // helper but not the calling test.
    void tapNode(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        app.runtime->queueTapOn(*node);
        app.advance(50);
    }
    std::string text(std::string_view path) {
        auto field = game().partAs<runtime::TextField>(path);
        return field ? field->text() : "<none>";
    }

    // The app's player drops into the columns in turn, one at each turn, until the match ends.
    void playInto(const std::vector<int>& columns) {
        // The columns repeat: {0, 0, 0, 1} drops into 0, 0, 0, 1, 0 and so on. The match can end
        // on the opponent's turn as well, so every wait also ends when the winner pop-up shows.
        // Twelve moves are the limit, so a match that never ends fails in the last wait instead of
        // looping.
        for (std::size_t move = 0; move < 12 && !popupShown(); ++move) {
            ASSERT_TRUE(app.runUntil([&] { return myTurn() || popupShown(); }));
            if (popupShown()) {
                break;
            }
            tapNode(zone(columns[move % columns.size()]));
        }
        ASSERT_TRUE(app.runUntil([&] { return popupShown(); }));
    }

    // Writes the screen as a picture named after the screen's size.
    void snapshot(const std::string& name) {
        // Draws the stage off screen at its own size. On a 450 by 800 stage the name "match-board"
        // gives match-board-450x800.png.
        const auto& stage = app.runtime->stage();
        render::Renderer renderer(static_cast<int>(stage.stageWidth()),
                                  static_cast<int>(stage.stageHeight()));
        renderer.draw(stage);
        std::filesystem::create_directories(MATCH_SNAPSHOT_DIR);
        const auto file = name + "-" + std::to_string(static_cast<int>(stage.stageWidth())) + "x" +
                          std::to_string(static_cast<int>(stage.stageHeight())) + ".png";
        EXPECT_TRUE(renderer.image().writePng(std::filesystem::path(MATCH_SNAPSHOT_DIR) / file));
    }
    // The share of the part's area that looks different when the part is hidden: a part
    // that is not drawn, or lies off screen or under something, changes nothing.
    double drawnShare(std::string_view path) {
        // Renders the stage twice, with the part and without it, and compares every second pixel
        // in both directions inside the part's bounds. A part of 100 by 50 wholly on screen gives
        // 50 * 25 = 1250 samples, and 25 changed ones make 0.02.
        auto node = game().part(path);
        if (!node || !node->visible()) {
            return 0;
        }
        const auto& stage = app.runtime->stage();
        const int w = static_cast<int>(stage.stageWidth());
        const int h = static_cast<int>(stage.stageHeight());
        render::Renderer shown(w, h);
        shown.draw(stage);
        node->setVisible(false);
        render::Renderer hidden(w, h);
        hidden.draw(stage);
        // The part must be shown again before returning, since the test goes on with the same
        // screen.
        node->setVisible(true);
        // The bounds are taken in stage coordinates, because they are compared with pixels of the
        // whole picture. The loops below cut them to the screen, so a part entirely outside gives
        // no samples and a share of 0.
        const auto area = node->boundsIn(nullptr);
        int changed = 0;
        int all = 0;
        for (int y = std::max(0, static_cast<int>(area.y)); y < std::min<int>(h, area.y + area.height);
             y += 2) {
            for (int x = std::max(0, static_cast<int>(area.x)); x < std::min<int>(w, area.x + area.width);
                 x += 2) {
                const auto a = shown.image().pixel(x, y);
                const auto b = hidden.image().pixel(x, y);
                changed += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
                ++all;
            }
        }
        return all == 0 ? 0.0 : static_cast<double>(changed) / all;
    }
    // Each text is shown, says what it should and leaves a mark on the screen.
    void expectDrawnTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
        // Letters cover only a little of their field, so 2 per cent of changed samples is enough
        // to count as drawn.
        for (const auto& [path, expected] : texts) {
            EXPECT_EQ(text(path), expected) << path;
            EXPECT_GT(drawnShare(path), 0.02) << path << " is not drawn";
        }
    }
    std::string lang(const char* key) { return app.root().lang(key); }
    // The second player's move at its turn, from the board the turn step gives (bottom-first seat lists).
    using Board = std::vector<std::vector<int>>;
    // Set by a test that wants moves depending on the board; while it is empty, otherColumn
    // decides.
    std::function<TypedObject(const Board&)> otherMove;
    // The seat is added here, so a move function only describes the move itself.
    void sendOtherMove(TypedObject move) {
        move.putInt("p", otherSeat);
        other.sendExtension("step.drop", &move, other.lastJoinedRoom().get());
    }

    // The account's skills in use are these specials, in this order, with energy for every one of them.
    void ownSpecials(const std::string& nick, const std::vector<int>& ids) {
        // Writes straight into the server's item store. What the account had in use of both kinds
        // is taken off first, so the bar holds just these ids even on a second call. The ids must
        // be valid and the account must exist, as both results are used unchecked.
        auto& context = app.server->modules().context();
        const auto account = app.server->accounts().findByName(nick)->id;
        context.items.takeOffKind(account, "skill");
        context.items.takeOffKind(account, "energy");
        for (const int id : ids) {
            const auto special = *server::match::specialFromId(id);
            const std::string name(server::match::specialAssetName(special));
            context.items.give(account, {.kind = "skill",
                                         .name = name,
                                         .graphic = std::string(Specials::FOLDER) + name,
                                         .value = server::match::defaultEnergyCost(special),
                                         .remUses = 5,
                                         .inUse = true});
        }
        // One item of 1000 energy, so that the cost of a special never stops the test from playing
        // it.
        context.items.give(account, {.kind = "energy",
                                     .name = "energy1000",
                                     .graphic = "",
                                     .value = 1000,
                                     .remUses = 0,
                                     .inUse = true});
    }

    // The part of the log worth reading when a special does not start. "pecial" matches the word
    // with a capital or a small s, and long lines are cut to 200 characters.
    std::string recentLog() const {
        std::string out;
        const auto& lines = app.clientLog;
        for (const auto& line : lines) {
            if (line.find("pecial") != std::string::npos || line.find("playTurn") != std::string::npos ||
                line.find("step.") != std::string::npos) {
                out += line.substr(0, 200) + "\n";
            }
        }
        return out;
    }
    GameSpecials& specials() { return dynamic_cast<GameSpecials&>(*game().specials); }
    // The bar shows the skills in the order of the player's list, so the index in the list is also
    // the index in the bar. A special the player does not own gives null, and the tap on it then
    // fails.
    std::shared_ptr<runtime::Node> skillItem(int special) {
        const auto* me = game().player(game().MY_SEAT);
        for (std::size_t i = 0; me != nullptr && i < me->skills.size(); ++i) {
            if (Specials::getSpecialByName(me->skills[i].name) == special) {
                return specials().bar().item(i);
            }
        }
        return nullptr;
    }
    // Falls back to column 0 when every column is full.
    int firstFreeColumn() {
        for (int column = 0; column < MatchBoard::columnCount; ++column) {
            if (!game().BOARD.full(column)) {
                return column;
            }
        }
        return 0;
    }
    // A piece with a neighbour that a switch may take, and that neighbour.
    std::pair<std::shared_ptr<app::Piece>, std::shared_ptr<app::Piece>> switchPair() {
        // Looks only up and to the right of each piece, straight and diagonally; a neighbour on
        // the left has already been tried from its own side. It relies on getPieceOnBoard giving
        // null outside the board, since piece (0, 0) asks for (1, -1). With no pair on the board
        // both pointers are null.
        for (int c = 0; c < MatchBoard::columnCount; ++c) {
            for (int r = 0; r < game().BOARD.count(c); ++r) {
                for (const auto& [dc, dr] :
                     {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, -1}, std::pair{1, 1}}) {
                    if (auto next = game().BOARD.getPieceOnBoard(c + dc, r + dr)) {
                        return {game().BOARD.getPieceOnBoard(c, r), next};
                    }
                }
            }
        }
        return {};
    }
    // Chooses the special's target as a player would, once its targeting is set up.
    void target(int special) {
        // Any piece will do as a target, so the first is taken. On an empty board it is null and
        // the tap fails, so the tests play specials only once pieces are down.
        const auto all = game().BOARD.pieces();
        const auto piece = all.empty() ? nullptr : all.front();
        switch (special) {
        case Specials::KILLONEZIB:
        case Specials::WOLOLO:
            tapNode(piece);
            break;
        case Specials::WOLOLOALL:
        case Specials::ZEROG:
            // These act on the whole board, so a tap on the board itself starts them.
            tapNode(game().part("boardFront"));
            break;
        case Specials::TELEPORT:
            // Two taps: first the piece, then, after a pause of 1100 ms, the column it goes to.
            tapNode(piece);
            app.advance(1100);
            tapNode(zone(firstFreeColumn()));
            break;
        case Specials::SWITCH: {
            const auto pair = switchPair();
            tapNode(pair.first);
            tapNode(pair.second);
            break;
        }
        case Specials::WIND:
            tapNode(game().part("specials.rightWind"));
            break;
        default:
            // The other specials are dropped into a column like a plain piece.
            tapNode(zone(firstFreeColumn()));
            break;
        }
    }

    // Must stay the first member: the second client is constructed from its data folder and has to
    // be destroyed before it.
    ServerAppFixture app;
    SrvController* controller = nullptr;
    netclient::Client other{app.dataRoot / "data"};
    int otherSeat = -1;
    // The second player drops into column 6 unless a test says otherwise, far from the columns 0
    // and 1 that playInto() is given. A negative column switches this off.
    int otherColumn = 6;
    int otherWinner = -9;
    std::string invitedBy;
    std::vector<std::pair<int, std::int64_t>> otherTurns;
    int turnsChecked = 0;
    int boardMismatches = 0;
};

// The base is no gtest class, so the same helpers serve this fixture and the parameterised one
// below. gtest calls SetUp and TearDown, which only pass on to the base.
class MatchFlowTest : public MatchFlowBase, public ::testing::Test {
protected:
    MatchFlowTest()
        : MatchFlowBase(480, 800) {}
    void SetUp() override { setUpPlayers(); }
    void TearDown() override { tearDownPlayers(); }
};

// The same at a phone's screen size, drawn for a person to look at.
class MatchSnapshotTest : public MatchFlowBase, public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    MatchSnapshotTest()
        : MatchFlowBase(GetParam().first, GetParam().second) {}
    void SetUp() override { setUpPlayers(); }
    void TearDown() override { tearDownPlayers(); }
};

TEST_F(MatchFlowTest, TwoPlayersPlayAWholeMatchAndTheBoardFollowsTheServerAtEveryTurn) {
    ASSERT_NO_FATAL_FAILURE(meet());
    ASSERT_TRUE(app.runUntil([&] { return game().STARTED_GAME; }));
    // There are two seats, 0 and 1, so one player's seat is 1 minus the other's.
    EXPECT_EQ(game().MY_SEAT, 1 - otherSeat);
    EXPECT_EQ(game().PLAYER0->NICKNAME.empty(), false);
    // The player stacks column 0 while the opponent stacks column 6. The player moves first and so
    // has four in a column before the opponent does.
    ASSERT_NO_FATAL_FAILURE(playInto({0}));
    EXPECT_EQ(otherWinner, game().MY_SEAT) << "four of mine in a column capture the four pieces to win";
    // Four moves of the winner and three of the loser in between make at least seven turns.
    EXPECT_GE(turnsChecked, 7);
    EXPECT_EQ(boardMismatches, 0);
    EXPECT_FALSE(game().STARTED_GAME);
    // The pop-up shows twice the winner's match points, taken from the record of the player's own
    // seat.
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
    // Every turn step adds an entry, so a new one means that the turn has passed on.
    const auto turnsBefore = otherTurns.size();
    // Nobody taps. At 24.5 s after the turn was shown the time is not yet up, so no new turn may
    // have come.
    app.advance(24000);
    EXPECT_EQ(otherTurns.size(), turnsBefore);
    ASSERT_TRUE(app.runUntil([&] { return otherTurns.size() > turnsBefore; }));
    const auto passed = otherTurns.back().second - turnShown;
    // 25 ticks of a second and 1.5 s more make 26.5 s, counted from the moment the turn was shown;
    // 200 ms are allowed for the steps of the loop.
    EXPECT_GE(passed, 26500);
    EXPECT_LE(passed, 26500 + 200);
    EXPECT_EQ(otherTurns.back().first, otherSeat);
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "NOOO!!!"), texts.end());
}

TEST_F(MatchFlowTest, TheOpponentLeavingDuringTheCountdownOrThePlayIsTheAppPlayersWin) {
    // Both cases run in one session, so each has to bring the app back to the lobby before the
    // next can meet.
    for (const bool duringPlay : {false, true}) {
        SCOPED_TRACE(duringPlay ? "during play" : "during the countdown");
        ASSERT_NO_FATAL_FAILURE(meet());
        if (duringPlay) {
            ASSERT_TRUE(app.runUntil([&] { return game().STARTED_GAME && game().TURN_SEAT >= 0; }));
        } else {
            // The countdown's timer exists while play has not started yet; leaving now must still
            // end in the winner pop-up.
            ASSERT_TRUE(app.runUntil([&] { return game().myTimeStart != nullptr; }));
        }
        // Asking for the lobby takes the second player out of the game room.
        other.sendExtension("room.lobby");
        ASSERT_TRUE(app.runUntil([&] { return popupShown(); }));
        EXPECT_TRUE(game().part("popupWinner.btnPlayAgain")->visible());
        EXPECT_FALSE(game().STARTED_GAME);
        // Back to the lobby for the next case.
        closeRootPopups();
        // The pop-up's own button is used, so the way back to the lobby is tested as well.
        tapNode(game().part("popupWinner.backToLobby"));
        ASSERT_TRUE(app.runUntil([&] { return app.root()._clipLobby->visible(); }));
        EXPECT_FALSE(game()._art->visible());
        otherSeat = -1;
    }
}

TEST_F(MatchFlowTest, PlayAgainAsksTheSameStageAndOpensTheNextRoom) {
    ASSERT_NO_FATAL_FAILURE(meet());
    const int firstRoom = controller->ROOM->id();
    ASSERT_NO_FATAL_FAILURE(playInto({0}));
    // Anything the lobby opened over the end would catch the tap meant for the button.
    closeRootPopups();
    tapNode(game().part("popupWinner.btnPlayAgain"));
    ASSERT_TRUE(app.runUntil([&] {
        // ROOM is still the old room right after the tap, and that is a game too; only a different
        // id shows that the new room has opened.
        return controller->ROOM && controller->ROOM->isGame() && controller->ROOM->id() != firstRoom;
    }));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(game().SCENARIO_ARRAY[0], 0);
    // The second player has not asked for another match, so the new room waits for an opponent.
    EXPECT_TRUE(game().part("popupWaitUsers")->visible());
}

TEST_F(MatchFlowTest, RevengeFromTheEndOfAChallengeMatchReachesTheOpponentAndAYesSeatsBothAgain) {
    ASSERT_NO_FATAL_FAILURE(meet());
    ASSERT_TRUE(app.runUntil([&] { return game().STARTED_GAME; }));
    // As an accepted challenge leaves it.
    game().CHALLENGE = true;
    // The app's player loses: a won first stage would offer the next stage instead.
    ASSERT_NO_FATAL_FAILURE(playInto({0, 0, 0, 1}));
    // The player's fourth piece goes to column 1, so column 0 holds only three when the opponent
    // completes four in column 6.
    EXPECT_EQ(otherWinner, otherSeat);
    EXPECT_EQ(text("popupWinner.btnPlayAgain.txt1"), app.root().lang("PLAY_WITH") + " bobplayer");
    closeRootPopups();
    const int firstRoom = controller->ROOM->id();
    tapNode(game().part("popupWinner.btnPlayAgain"));
    EXPECT_TRUE(app.root().WAITING_INVITATION);
    // The invitation has gone through the server once the second player's listener has noted who
    // sent it.
    ASSERT_TRUE(app.runUntil([&] { return !invitedBy.empty(); }));
    // The challenge's own room waits for the friend.
    EXPECT_TRUE(game().part("popupWaitUsers")->visible());
    EXPECT_EQ(text("popupWaitUsers.txt"), app.root().lang("WAITING_FOR_FRIEND_ANSWER"));
    EXPECT_EQ(invitedBy, "anaplayer");
    // The answer names the inviter again and carries the yes as a boolean.
    TypedObject yes;
    yes.putText("inviter", invitedBy);
    yes.putBool("response", true);
    other.sendExtension("room.inviteResponse", &yes);
    // A new id and two users together show that the yes opened another room and that both players
    // sit in it.
    ASSERT_TRUE(app.runUntil([&] {
        return controller->ROOM && controller->ROOM->isGame() && controller->ROOM->id() != firstRoom &&
               controller->ROOM->userCount() == 2;
    }));
    ASSERT_TRUE(app.runUntil([&] { return !app.root().WAITING_INVITATION; }));
    EXPECT_TRUE(game().CHALLENGE) << "the new room comes from the challenge";
}

TEST_F(MatchFlowTest, AloneAtTheFirstStageThePlayerMeetsTheComputerInItsOwnSkinAndColour) {
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("store.equipped"); }));
    app.advance(500);
    app.root().removeBackground(*app.root()._clipTop);
    // The second player does not ask for this stage, so the free seat goes to the computer.
    controller->onPlayNowScenarioClick(0, 0, 10);
    ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && controller->ROOM->isGame(); }));
    ASSERT_TRUE(app.runUntil([&] { return game().STARTED_GAME; }));
    const int computer = game().OTHER_SEAT;
    // Checked before the seat is used to fetch a player's record.
    ASSERT_TRUE(computer == 0 || computer == 1);
    const auto* record = game().player(computer);
    // The skin can arrive after play has started, so it is waited for before the colour and name
    // are read.
    ASSERT_TRUE(app.runUntil([&] { return record->zibSkinWithFace; }));
    EXPECT_EQ(record->faceColor, 0xB777FFu);
    EXPECT_EQ(record->zibSkinName, "skin1");
    EXPECT_FALSE(game().player(game().MY_SEAT)->zibSkinWithFace) << "a new player wears nothing";
    // Plays on to the end, to show that a match against the computer also finishes.
    ASSERT_NO_FATAL_FAILURE(playInto({0}));
}

TEST_P(MatchSnapshotTest, AWholeMatchShowsTheBoardSeatsTimerScoresAndTheEnd) {
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("store.equipped"); }));
    // A colour of its own, so no first-colour choice opens over the match.
    controller->onBuyItem(301, 1, 0);
    // The purchase has to be answered before the room opens, or the colour choice could still
    // appear.
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onBuyStatus"); }));
    app.advance(1000);
    app.root().removeBackground(*app.root()._clipTop);
    // The steps of meet() are written out here, because the waiting screen has to be drawn before
    // the second player joins.
    controller->newRoom("beach42", {}, 10, 2, true, false, 0, 0);
    ASSERT_TRUE(app.runUntil([&] { return game().part("popupWaitUsers")->visible(); }));
    app.advance(500);
    snapshot("match-waiting");
    // A pop-up that covers the screen changes most of its own area when hidden; the texts in it
    // are checked one by one below.
    EXPECT_GT(drawnShare("popupWaitUsers"), 0.5);
    expectDrawnTexts({{"popupWaitUsers.txt", lang("WAITING_MORE_PLAYERS")},
                      {"popupWaitUsers.btnCancel.txt", lang("CANCEL")}});

    TypedObject stage;
    stage.putInt("coins", 10);
    stage.putInt("type", 0);
    stage.putInt("stype", 0);
    other.sendExtension("room.playScenario", &stage);
    // From here the countdown runs; its figure is read 1.5 s later, when the screen has settled.
    ASSERT_TRUE(app.runUntil([&] { return game().myTimeStart != nullptr; }));
    app.advance(1500);
    snapshot("match-countdown");
    EXPECT_GT(drawnShare("popupWaitUsersStarting"), 0.5);
    expectDrawnTexts({{"popupWaitUsersStarting.countDown", "4"},
                      {"popupWaitUsersStarting.txtCoins", "10 " + lang("COINS")},
                      {"popupWaitUsersStarting.messageClip.txt0", lang("ONE_LINE_WHAT_TO_DO")}});

    // Two pieces of each seat, then the player's timer running.
    for (int move = 0; move < 2; ++move) {
        ASSERT_TRUE(app.runUntil([&] { return myTurn(); }));
        app.advance(600);
        tapNode(zone(0));
    }
    // The player's own turn alone is not enough: the opponent's second piece must also have
    // reached the app's board.
    ASSERT_TRUE(app.runUntil([&] { return myTurn() && game().BOARD.count(otherColumn) == 2; }));
    // Lets three seconds of the turn pass, so that the picture shows a timer that has visibly run.
    app.advance(3000);
    snapshot("match-board");
    EXPECT_EQ(game().BOARD.count(0), 2);
    EXPECT_EQ(game().player(game().MY_SEAT)->faceColor, 0x23A800u) << "the player's green";
    EXPECT_GT(drawnShare("bg"), 0.5);
    EXPECT_GT(drawnShare("zibsSpace"), 0.02);
    // The left and right information boxes belong to seats 0 and 1, so the seat decides whose name
    // stands where.
    const auto mine = std::string(game().MY_SEAT == 0 ? "infoUser0" : "infoUser1");
    const auto theirs = std::string(game().MY_SEAT == 0 ? "infoUser1" : "infoUser0");
    expectDrawnTexts({{mine + ".txtName", "anaplayer"},
                      {theirs + ".txtName", "bobplayer"},
                      {"gameLogo.twoFacesCoin.coinFaceA.bet", "22"},
                      {"leftLeaf.maxZibs", "/4"},
                      {"rightLeaf.maxZibs", "/4"},
                      {"leftLeaf.labelPoints", "POINTS"},
                      {"rightLeaf.labelPoints", "POINTS"}});
    for (const char* leaf : {"leftLeaf", "rightLeaf"}) {
        EXPECT_GT(drawnShare(leaf), 0.2) << leaf;
        // Taken in stage coordinates, with 10 units of play at either edge, so that a leaf may
        // touch the border but not run off it.
        const auto bounds = game().part(leaf)->boundsIn(nullptr);
        EXPECT_GE(bounds.x, -10) << leaf << " runs off the screen";
        EXPECT_LE(bounds.x + bounds.width, app.runtime->stage().stageWidth() + 10)
            << leaf << " runs off the screen";
    }

    // The exit door takes a finger's tap and asks to give up; no goes on with the match.
    tapNode(game().part("exitDoor"));
    const auto asked = app.topTexts();
    EXPECT_NE(std::find(asked.begin(), asked.end(), lang("SURE_GIVE_UP")), asked.end());
    // Closing the question without an answer counts as no, and the match continues.
    app.root().removeBackground(*app.root()._clipTop);

    // The fourth piece in the column is a capture, played back before the end.
    auto captured = game().partAs<runtime::Container>("zibsCaptured");
    // Two pieces already lie in column 0; these two make the four that are captured.
    for (int move = 0; move < 2; ++move) {
        ASSERT_TRUE(app.runUntil([&] { return myTurn(); }));
        tapNode(zone(0));
    }
    // The capture is played as an animation, so the picture is taken once pieces have entered this
    // container and before the end pop-up covers them.
    ASSERT_TRUE(app.runUntil([&] { return captured->numChildren() > 0; }));
    app.advance(200);
    snapshot("match-capture");
    EXPECT_GT(drawnShare("zibsCaptured"), 0.05);

    ASSERT_TRUE(app.runUntil([&] { return popupShown(); }));
    closeRootPopups();
    snapshot("match-end-win");
    EXPECT_GT(drawnShare("popupWinner"), 0.5);
    // The record is still there after the end, and the pop-up shows twice its match points.
    const auto* winner = game().player(game().MY_SEAT);
    expectDrawnTexts({{"popupWinner.gameResults", lang("GAME_RESULTS")},
                      {"popupWinner.backToLobby.txt", lang("BACK_TO_LOBBY")},
                      {"popupWinner.btnNextLevel.txt", lang("GO_TO_NEXT_SCENARIO")},
                      {"popupWinner.txtMatchPointsW", std::to_string(2 * winner->matchPoints)},
                      {"popupWinner.txtMatchCoinsL", "0"}});
    tapNode(game().part("popupWinner.backToLobby"));
    ASSERT_TRUE(app.runUntil([&] { return app.root()._clipLobby->visible(); }));

    // The same stage again, lost this time.
    otherSeat = -1;
    // meet() waits for the seat again, which is why it was cleared just above.
    ASSERT_NO_FATAL_FAILURE(meet());
    // The same columns as in the revenge test, so that the opponent gets four in a column first.
    ASSERT_NO_FATAL_FAILURE(playInto({0, 0, 0, 1}));
    closeRootPopups();
    snapshot("match-end-loss");
    EXPECT_EQ(otherWinner, otherSeat);
    EXPECT_GT(drawnShare("popupWinner"), 0.5);
    expectDrawnTexts({{"popupWinner.txtMatchCoinsL", "0"},
                      {"popupWinner.btnPlayAgain.txt0", lang("PLAY_AGAIN")},
                      {"popupWinner.btnPlayAgain.txt1", lang("RANDOM_OPPONENT")}});

    // Every language's labels on the end pop-up, for a person to check that none is cut.
    for (const char* code : {"en_US", "es_ES", "es_LA", "ca", "ru_RU"}) {
        SCOPED_TRACE(code);
        std::ifstream in(app.dataRoot / "data" / (std::string(code) + ".xml"));
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto table = app::LanguageTable::parse(xml, error);
        ASSERT_TRUE(table) << error;
        // The table, the language code and the labels are changed in this order while the loss
        // pop-up stays open. setLanguagesTexts() writes the labels anew, and lang() then reads the
        // new table, so the expected words are in the same language as the screen.
        app.root().XMLLang = std::make_shared<const app::LanguageTable>(std::move(*table));
        app.root().LANGUAGE = code;
        game().setLanguagesTexts();
        snapshot(std::string("match-end-") + code);
        expectDrawnTexts({{"popupWinner.gameResults", lang("GAME_RESULTS")},
                          {"popupWinner.backToLobby.txt", lang("BACK_TO_LOBBY")},
                          {"popupWinner.btnPlayAgain.txt0", lang("PLAY_AGAIN")},
                          {"popupWinner.btnPlayAgain.txt1", lang("RANDOM_OPPONENT")}});
    }
}

// Runs the whole snapshot test once for each size and names the runs after it, such as 450x800.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, MatchSnapshotTest,
                         ::testing::Values(std::pair{450, 800}, std::pair{720, 1280}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
// The opponent's move for a special: a target that fits the board the turn step shows.
TypedObject specialMove(int special, const std::vector<std::vector<int>>& board) {
    // The free column is the first with fewer than seven pieces, and the piece column the first
    // that holds any. Both searches stop at 6, the last column, without testing it.
    TypedObject move;
    int freeColumn = 0;
    while (freeColumn < 6 && board[static_cast<std::size_t>(freeColumn)].size() >= 7) {
        ++freeColumn;
    }
    int pieceColumn = 0;
    while (pieceColumn < 6 && board[static_cast<std::size_t>(pieceColumn)].empty()) {
        ++pieceColumn;
    }
    move.putInt("type", special);
    // The free column is the starting value; the cases below replace it when the special needs a
    // piece or no column at all.
    move.putInt("c", freeColumn);
    switch (special) {
    case Specials::ANVIL:
        move.putInt("c", pieceColumn);
        break;
    case Specials::KILLONEZIB:
    case Specials::WOLOLO:
        move.putInt("c", pieceColumn);
        // Rows count from the bottom, so row 0 exists in every column that is not empty.
        move.putInt("r", 0);
        break;
    case Specials::TELEPORT:
        move.putInt("c", pieceColumn);
        move.putInt("r", 0);
        move.putInt("nc", freeColumn);
        break;
    case Specials::SWITCH:
        move.putInt("c", pieceColumn);
        move.putInt("r", 0);
        // The partner is the piece above when the column has two, giving the same column and row
        // 1. Otherwise it is the bottom piece of the next column: a single piece in column 0 is
        // switched with column 1, row 0.
        move.putInt("nc",
                    board[static_cast<std::size_t>(pieceColumn)].size() > 1 ? pieceColumn : pieceColumn + 1);
        move.putInt("nr", board[static_cast<std::size_t>(pieceColumn)].size() > 1 ? 1 : 0);
        break;
    case Specials::WIND:
        // A column of -1 says that the special aims at none.
        move.putInt("c", -1);
        move.putInt("d", 0);
        break;
    case Specials::WOLOLOALL:
    case Specials::ZEROG:
        move.putInt("c", -1);
        break;
    default:
        break;
    }
    return move;
}

// Each of the eleven specials is played by the app's player and replayed from the opponent's move; at
// every turn step both boards equal the server's status. A match that ends goes on in the next one.
TEST_F(MatchFlowTest, EverySpecialPlayedAndReplayedLeavesTheBoardTheServerHolds) {
    // What each player still has to play, taken from the back: {4, 3, 2, 1, 0} starts with special
    // 0. The opponent's function holds references to these lists, so refilling them below is
    // enough to give it new work.
    std::vector<int> mine;
    std::vector<int> theirs;
    otherMove = [&](const Board& board) {
        std::size_t pieces = 0;
        for (const auto& column : board) {
            pieces += column.size();
        }
        // Plain pieces first, so that every special finds its targets; then one special a turn.
        if (pieces < 6 || theirs.empty() || board[0].empty()) {
            TypedObject plain;
            // The first pieces go to columns 1, 3 and 5 in turn, while the app's player uses 0, 2,
            // 4 and 6, so neither stacks on the other's columns. After that, plain pieces go to
            // column 0, which must not be empty when a special is played.
            plain.putInt("c", pieces < 6 ? 1 + 2 * static_cast<int>(pieces % 3) : 0);
            return plain;
        }
        const int special = theirs.back();
        theirs.pop_back();
        return specialMove(special, board);
    };
    // Leaves the move function as the only source of the second player's moves.
    otherColumn = -1;
    // A bar holds five skills: the eleven are played in matches of five, and a match that ends goes on in the
    // next.
    const std::vector<std::vector<int>> sets = {{4, 3, 2, 1, 0}, {9, 8, 7, 6, 5}, {10}};
    int played = 0;
    for (const auto& set : sets) {
        mine = set;
        theirs = set;
        // A special can end a match before the set is used up. The rest is then played in another
        // match, three at most for each set.
        for (int matches = 0; (!mine.empty() || !theirs.empty()) && matches < 3; ++matches) {
            // Only the specials still to be played are given out again, so a repeated match does
            // not play one twice.
            ownSpecials("anaplayer", mine);
            ownSpecials("bobplayer", theirs);
            ASSERT_NO_FATAL_FAILURE(meet());
            // Forty turns bound a match in which the two lists do not run empty.
            for (int turn = 0; turn < 40 && (!mine.empty() || !theirs.empty()); ++turn) {
                ASSERT_TRUE(app.runUntil([&] { return myTurn() || popupShown(); }));
                if (popupShown()) {
                    break;
                }
                const std::size_t pieces = game().BOARD.pieces().size();
                if (pieces < 6 || mine.empty() || game().BOARD.count(0) == 0) {
                    // Plain pieces go to 0, 2, 4 and 6 by the number on the board: with 5 pieces,
                    // 5 % 4 = 1 gives column 2. With six or more they go to column 0.
                    tapNode(zone(pieces < 6 ? 2 * static_cast<int>(pieces % 4) : 0));
                    // Gives the turn time to pass on; otherwise the wait at the top could still
                    // see the turn just played.
                    app.advance(1000);
                    continue;
                }
                // Only read here and removed after the move, so that it stays on the list if a
                // check before that stops the test.
                const int special = mine.back();
                SCOPED_TRACE("special " + std::to_string(special));
                // Choosing a skill takes two stages: the tap on the bar must bring up the
                // targeting state before a target can be tapped.
                tapNode(skillItem(special));
                ASSERT_TRUE(app.runUntil([&] {
                    return specials().state() == GameSpecials::State::targeting;
                })) << recentLog();
                target(special);
                // A moment of the effect, drawn for a person to look at.
                app.advance(1200);
                orvex::test::ScreenSnapshot shot(app.runtime->stage(), "special-" + std::to_string(special));
                EXPECT_TRUE(shot.drawnAt(*game().part("boardBack")));
                mine.pop_back();
                ++played;
                // The special is finished for this player only when the turn has gone; the next
                // round must not start on the same one.
                ASSERT_TRUE(app.runUntil([&] { return !myTurn(); }));
            }
            if (!popupShown()) {
                // Gives up a match that is still running once both lists are empty, so that the
                // next set starts from the lobby as well.
                game().onClickExitGame(true);
            }
            closeRootPopups();
            ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !controller->ROOM->isGame(); }));
            otherSeat = -1;
        }
        // Fails if three matches were not enough for the set.
        EXPECT_TRUE(mine.empty());
        EXPECT_TRUE(theirs.empty());
    }
    // 5 + 5 + 1 specials over the three sets, each played once by the app's player.
    EXPECT_EQ(played, Specials::count);
    // Each special takes a turn from both players, so at least twice their number must have been
    // checked.
    EXPECT_GE(turnsChecked, 2 * Specials::count);
    EXPECT_EQ(boardMismatches, 0);
    EXPECT_TRUE(app.serverLines("board unchanged").empty()) << "the server took every special";
}

} // namespace
} // namespace orvex::test
