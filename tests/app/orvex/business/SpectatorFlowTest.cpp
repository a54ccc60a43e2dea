/*
 * Has two client-library players play a match on the in-process server while the app watches it,
 * and compares the watcher's board and screen with what the server reports. Drops are rationed: a
 * "step.turn" answer marks a player as waiting, `move` sends its "step.drop" while `dropsAllowed`
 * lasts, and `allow` hands out more. The log sink catches each turn the app starts to play and
 * passes it to `onTurnPlays`, which does the board comparison. Tests call `playersMeetAndPause`,
 * `watch` and `oneMoreDropBuildsTheBoard` in that order, each inside `ASSERT_NO_FATAL_FAILURE`,
 * since a failed assertion in a helper ends only the helper.
 */
#include "Piece.h"
#include "ServerAppFixture.h"
#include "netclient/Client.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/views/GameView.h"
#include "render/Renderer.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <optional>

namespace orvex::test {
namespace {

using netclient::ClientEvent;
using netclient::TypedObject;

// A player through the client library that drops into its own column
// whenever its turn comes and the test still allows a drop.
struct SeatedPeer {
    SeatedPeer(ServerAppFixture& app, int column)
        : client(app.dataRoot / "data")
        , column(column) {}

    netclient::Client client;
    int column;
    // Stays -1 until a "playerStatus" answer lists this client's own user id.
    int seat = -1;
    // Holds a turn that came while no drop was allowed, so that `allow` can play it later.
    bool turnWaiting = false;
    // The special its next move plays instead of a plain drop.
    std::optional<int> special;
    // The latest parameters of each command. A later answer to the same command replaces the
    // earlier one, and the presence of a key is what the store steps wait for.
    std::map<std::string, TypedObject> answers;
};

// The app's player watches two players of the library meet on the beach's
// first stage of the in-process server, which lets a third asking for a
// running stage watch it. The players move only as far as the test allows,
// so the app can join at a known board.
class SpectatorFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This sink has to fill `app.clientLog` itself, because the `clientLogged` checks depend
        // on it. `onTurnPlays` runs inside the logging call, so it sees the board as it stands at
        // the moment the turn announces itself.
        runtime::Log::setSink([this](runtime::LogLevel, std::string_view line) {
            app.clientLog.emplace_back(line);
            if (line.find("GameView >> playTurn") != std::string::npos) {
                onTurnPlays();
            }
        });
        ASSERT_TRUE(app.runUntil([&] { return app.root().GAME != nullptr; }));
        app.server->modules().rooms().allowSpectators(true);
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "anaplayer"));
        enterLobby("anaplayer");
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !controller->ROOM->isGame(); }));
        app.root().clipLoader->setVisible(false);
        // A new player is first shown the store's colours; this one only watches.
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("store.equipped"); }));
        app.advance(500);
        // The exit-door test takes an empty `_clipTop` as proof that no question was asked, so the
        // store must be gone from it.
        app.root().removeBackground(*app.root()._clipTop);
        // Columns 0 and 6 are too far apart for the two stacks to touch, so the only line of four
        // a player can form is upright in its own column.
        for (const auto& [name, column] : {std::pair{"bobplayer", 0}, std::pair{"carlplayer", 6}}) {
            auto& peer = peers.emplace_back(app, column);
            app.runtime->addPollable(&peer.client);
            // Registered under `this`, which lets `TearDown` remove the listeners without keeping
            // each one.
            peer.client.addEventListener(
                netclient::EventType::ExtensionResponse, this,
                [this, p = &peer](const ClientEvent& event) { onPeerAnswer(*p, event); });
            peer.client.loadConfig("srv-config.xml", true);
            ASSERT_TRUE(app.logIn(peer.client, name));
            enterLobby(name);
        }
    }

    void TearDown() override {
        // The peers are destroyed before `app`, so their clients leave the runtime while they
        // still exist.
        for (auto& peer : peers) {
            peer.client.removeAllEventListeners(this);
            app.runtime->removePollable(&peer.client);
        }
    }

    // Moves the user on the server's side, without a request from its client. The name must
    // already be logged in, because the user found is dereferenced unchecked.
    void enterLobby(const std::string& name) {
        app.server->zone().join(*app.server->zone().findUserByName(name), app.server->zone().lobby());
    }

    GameView& game() { return *app.root().GAME; }

    void onPeerAnswer(SeatedPeer& peer, const ClientEvent& event) {
        peer.answers[event.command] = event.params;
        // The type is checked first, so a status whose "players" isn't an array is passed over.
        // The seat is the "color" of the entry whose "player" equals this client's own id.
        if (event.command == "playerStatus" &&
            event.params.typeOf("players") == netclient::ValueType::Array) {
            for (const auto& value : event.params.getArray("players").items()) {
                const auto* entry = value.as<TypedObject>();
                if (entry != nullptr && peer.client.mySelf() &&
                    entry->getInt("player", -1) == peer.client.mySelf()->id()) {
                    peer.seat = entry->getInt("color", -1);
                }
            }
        }
        if (event.command == "step.turn" && event.params.findInteger("p").value_or(-1) == peer.seat) {
            peer.turnWaiting = true;
            move(peer);
        }
    }

    void move(SeatedPeer& peer) {
        // With no drop left the turn stays marked as waiting, and the next `allow` picks it up.
        if (!peer.turnWaiting || dropsAllowed == 0) {
            return;
        }
        peer.turnWaiting = false;
        --dropsAllowed;
        // Counts drops as they are sent, not as the server confirms them.
        ++drops;
        TypedObject params;
        params.putInt("c", peer.column);
        params.putInt("p", peer.seat);
        // A special is used up by one move; the next drop is a plain one again.
        if (peer.special) {
            params.putInt("type", *peer.special);
            peer.special.reset();
        }
        peer.client.sendExtension("step.drop", &params, peer.client.lastJoinedRoom().get());
    }

    // A waiting player moves at once, and what is left over is spent as further turns arrive. With
    // a turn waiting, `allow(3)` sends one drop now and two on the next turns; the fourth turn
    // finds 0 left and waits.
    void allow(int moreDrops) {
        dropsAllowed += moreDrops;
        for (auto& peer : peers) {
            move(peer);
        }
    }

    // Every turn the watcher plays after its first finds its board equal to the server's.
    void onTurnPlays() {
        const auto* head = game().queue().head();
        if (head == nullptr || !game().GUEST) {
            return;
        }
        // Recorded before the check below, so the turn that builds the board also counts for
        // `watchNextTurn`.
        turnsWatched.push_back(head->playerTurn);
        // On the first turn the watcher has no board yet to compare. The status that came with the
        // turn is kept instead, and the tests hold it against the board once it's built. After
        // leaving and watching again the flag is down once more, so `firstStatus` is replaced.
        if (!game().BOARD_GUEST_UPDATE) {
            firstStatus = head->s;
            return;
        }
        ++turnsChecked;
        if (game().BOARD.status() != head->s) {
            ++boardMismatches;
        }
    }

    // Both players carry the invisible, bought, in place of their first starter skill.
    void carryInvisible() {
        for (auto& peer : peers) {
            peer.client.sendExtension("store.inventory");
            ASSERT_TRUE(app.runUntil([&] { return peer.answers.count("store.inventory") > 0; }));
            const auto& owned = peer.answers["store.inventory"].getArray("inventory");
            ASSERT_FALSE(owned.items().empty());
            // Takes the first starter skill out of use before buying. That answer isn't awaited;
            // the "item" in the purchase's answer is what shows that the whole exchange worked.
            TypedObject first;
            first.putInt("id", owned.items().front().as<TypedObject>()->getInt("id"));
            peer.client.sendExtension("store.unUse", &first);
            TypedObject invisible;
            invisible.putInt("id", invisibleItem);
            invisible.putInt("type", 0);
            peer.client.sendExtension("store.buy", &invisible);
            ASSERT_TRUE(app.runUntil([&] { return peer.answers.count("store.buy") > 0; }));
            ASSERT_TRUE(peer.answers["store.buy"].has("item"));
        }
    }

    // Frames until the watcher has started one more turn, then a moment for its set-up.
    void watchNextTurn() {
        // Callers grant the drop just before this. `allow` only sends and runs no frames, so the
        // new turn can arrive only in the wait below.
        const auto before = turnsWatched.size();
        ASSERT_TRUE(app.runUntil([&] { return turnsWatched.size() > before; }));
        app.advance(100);
    }

    // The two players start and play three drops; the match then waits on a turn.
    void playersMeetAndPause() {
        TypedObject stage;
        stage.putInt("coins", 10);
        stage.putInt("type", 0);
        stage.putInt("stype", 0);
        for (auto& peer : peers) {
            peer.client.sendExtension("room.playScenario", &stage);
            // Waits for each player's seat before the next one asks, so the second request finds
            // the first player already placed.
            ASSERT_TRUE(app.runUntil([&] { return peer.seat >= 0; }));
        }
        allow(3);
        // Three sent drops alone could leave one still under way. A held fourth turn shows that
        // the server has taken the third, so the board rests at three pieces.
        ASSERT_TRUE(app.runUntil(
            [&] { return drops == 3 && (peers.front().turnWaiting || peers.back().turnWaiting); }));
    }

    void watch() {
        // The same type, subtype and coins as in `playersMeetAndPause`; that is how the request
        // meets the match already running.
        controller->onPlayNowScenarioClick(0, 0, 10);
        ASSERT_TRUE(app.runUntil([&] { return game().GUEST; }));
        app.advance(100);
    }

    // The next drop reaches the watcher before the turn that builds its board.
    void oneMoreDropBuildsTheBoard() {
        // The watcher joined between turns and has no board, so it refuses this drop. The turn
        // that follows carries the server's status with the drop included, and the board is built
        // from that: 3 + 1 = 4 pieces.
        allow(1);
        ASSERT_TRUE(app.runUntil([&] { return game().BOARD_GUEST_UPDATE; }));
    }

    // A path that doesn't exist counts as not visible, so an expectation of false also holds for a
    // missing part.
    bool visible(std::string_view path) {
        auto node = game().part(path);
        return node && node->visible() && node->alpha() > 0;
    }
    std::string text(std::string_view path) {
        auto field = game().partAs<runtime::TextField>(path);
        // The marker tells a missing field apart from one whose text is empty.
        return field ? field->text() : "<none>";
    }
    void tapNode(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        app.runtime->queueTapOn(*node);
        app.advance(50);
    }
    int piecesOnBoard() {
        int count = 0;
        for (int column = 0; column < MatchBoard::columnCount; ++column) {
            count += game().BOARD.count(column);
        }
        return count;
    }
    // The room alone isn't enough: after a match the server moves everyone to the lobby while the
    // watcher still sees the end pop-up. Hence the lobby clip must be showing as well.
    bool inLobby() {
        return controller->ROOM && !controller->ROOM->isGame() && app.root()._clipLobby->visible();
    }

    ServerAppFixture app;
    SrvController* controller = nullptr;
    std::list<SeatedPeer> peers;
    int dropsAllowed = 0;
    int drops = 0;
    std::vector<std::string> firstStatus;
    int turnsChecked = 0;
    int boardMismatches = 0;
    std::vector<int> turnsWatched;
    static constexpr int invisibleItem = 710;
};

TEST_F(SpectatorFlowTest, AWatcherLoadsBuildsTheBoardAtOnceFollowsBothSeatsAndLeavesFromTheEnd) {
    ASSERT_NO_FATAL_FAILURE(playersMeetAndPause());
    ASSERT_NO_FATAL_FAILURE(watch());
    EXPECT_EQ(game().MY_SEAT, GameView::noSeat);
    EXPECT_TRUE(visible("popupWaitUsers"));
    EXPECT_EQ(text("popupWaitUsers.txt"), "Loading the match...");
    EXPECT_TRUE(visible("popupWaitUsers.btnCancel"));
    for (const auto& peer : peers) {
        EXPECT_EQ(text(peer.seat == 0 ? "infoUser0.txtName" : "infoUser1.txtName"),
                  peer.client.mySelf()->name());
    }

    ASSERT_NO_FATAL_FAILURE(oneMoreDropBuildsTheBoard());
    EXPECT_TRUE(app.clientLogged("\"drop\" refused")) << "the drop before the first turn is not played";
    EXPECT_EQ(game().BOARD.status(), firstStatus);
    EXPECT_EQ(piecesOnBoard(), 4);
    for (int column : {0, 6}) {
        for (int index = 0; index < game().BOARD.count(column); ++index) {
            const auto piece = game().BOARD.getPieceOnBoard(column, index);
            const auto cell = MatchBoard::cellCentre(column, piece->row);
            // Checked right after the board appears, when a piece that had to fall would still be
            // on its way to the cell centre.
            EXPECT_EQ(piece->x(), cell.x) << "placed without falling, column " << column;
            EXPECT_EQ(piece->y(), cell.y) << "placed without falling, column " << column;
        }
    }
    EXPECT_FALSE(visible("popupWaitUsers"));
    EXPECT_EQ(game().TURN_PIECE, nullptr);

    // The watcher's taps on a column send nothing.
    auto zones = game().partAs<runtime::Container>("activeZones");
    ASSERT_TRUE(zones);
    // Neither player drops into column 3, so a piece there could come only from this tap.
    tapNode(zones->childAt(3));
    EXPECT_TRUE(app.serverLines("only watches room").empty());
    EXPECT_EQ(game().BOARD.count(3), 0);

    // Far more than the match needs. The turns alternate and seat 0 wins with its fourth piece,
    // which is the seventh drop; four are already played, so three more end it.
    allow(100);
    ASSERT_TRUE(app.runUntil([&] { return visible("popupWinner"); }));
    // Drops five and six each bring another turn to compare, while the seventh ends the match;
    // that gives the two checks expected at least.
    EXPECT_GE(turnsChecked, 2);
    EXPECT_EQ(boardMismatches, 0);
    const auto& winner = peers.front().seat == 0 ? peers.front() : peers.back();
    EXPECT_EQ(text(winner.seat == 0 ? "leftLeaf.zibs" : "rightLeaf.zibs"), "4")
        << "the winner's four in a column were captured";
    EXPECT_FALSE(game().STARTED_GAME);
    // Gives the server time to close the match, so that the checks below see the pop-up after the
    // room has already changed.
    app.advance(2000);
    ASSERT_FALSE(controller->ROOM->isGame()) << "the server has moved everyone to the lobby";
    for (const auto& peer : peers) {
        EXPECT_EQ(text(peer.seat == 0 ? "infoUser0.txtName" : "infoUser1.txtName"),
                  peer.client.mySelf()->name())
            << "the names watched stay over the end pop-up";
    }
    app.root().removeBackground(*app.root()._clipTop);
    tapNode(game().part("popupWinner.backToLobby"));
    ASSERT_TRUE(app.runUntil([&] { return inLobby(); }));
    // Both flags must be down again, or the next watch would take its board as already built.
    EXPECT_FALSE(game().GUEST);
    EXPECT_FALSE(game().BOARD_GUEST_UPDATE);
}

TEST_F(SpectatorFlowTest, TheExitDoorLeavesWithoutAQuestionAndTheNextWatchBuildsItsBoardAgain) {
    ASSERT_NO_FATAL_FAILURE(playersMeetAndPause());
    ASSERT_NO_FATAL_FAILURE(watch());
    ASSERT_NO_FATAL_FAILURE(oneMoreDropBuildsTheBoard());
    // A watcher has nothing to give up, so the door leads straight to the lobby, and leaving also
    // empties the board.
    tapNode(game().part("exitDoor"));
    EXPECT_TRUE(app.root()._clipTop->children().empty()) << "no give-up question";
    ASSERT_TRUE(app.runUntil([&] { return inLobby(); }));
    EXPECT_FALSE(game().GUEST);
    EXPECT_FALSE(game().BOARD_GUEST_UPDATE);
    EXPECT_EQ(piecesOnBoard(), 0);

    ASSERT_NO_FATAL_FAILURE(watch());
    ASSERT_NO_FATAL_FAILURE(oneMoreDropBuildsTheBoard());
    // The match paused at four pieces while the watcher was away; the second call adds the fifth,
    // still short of the seven that end it.
    EXPECT_EQ(piecesOnBoard(), 5);
    EXPECT_EQ(game().BOARD.status(), firstStatus);
}

TEST_F(SpectatorFlowTest, ThePlayersLeavingEndsTheWatchWithTheWayBack) {
    ASSERT_NO_FATAL_FAILURE(playersMeetAndPause());
    ASSERT_NO_FATAL_FAILURE(watch());
    ASSERT_NO_FATAL_FAILURE(oneMoreDropBuildsTheBoard());
    auto& leaver = peers.front();
    leaver.client.sendExtension("room.lobby");
    ASSERT_TRUE(app.runUntil([&] { return visible("popupWinner"); }));
    EXPECT_FALSE(game().STARTED_GAME);
    EXPECT_TRUE(app.clientLogged("\"end\" refused")) << "the leaving queued the end before the server's own";
    app.advance(2000);
    app.root().removeBackground(*app.root()._clipTop);
    tapNode(game().part("popupWinner.backToLobby"));
    ASSERT_TRUE(app.runUntil([&] { return inLobby(); }));
}

// A spectator's board is what a person would see: each piece drawn on its
// cell (the picture differs there with the pieces' layer hidden) and both
// seats named.
TEST_F(SpectatorFlowTest, SnapshotOfAWatchersBoard) {
    ASSERT_NO_FATAL_FAILURE(playersMeetAndPause());
    ASSERT_NO_FATAL_FAILURE(watch());
    ASSERT_NO_FATAL_FAILURE(oneMoreDropBuildsTheBoard());
    app.advance(1000);
    ASSERT_EQ(piecesOnBoard(), 4);
    // The colours at the pieces' centres, the picture written when named.
    const auto draw = [&](const std::string& name) {
        const auto& stage = app.runtime->stage();
        render::Renderer renderer(static_cast<int>(stage.stageWidth()),
                                  static_cast<int>(stage.stageHeight()));
        renderer.setBackground(0x0DC4F9);
        renderer.draw(stage);
        if (!name.empty()) {
            std::filesystem::create_directories(SPECTATOR_SNAPSHOT_DIR);
            EXPECT_TRUE(
                renderer.image().writePng(std::filesystem::path(SPECTATOR_SNAPSHOT_DIR) / (name + ".png")));
        }
        std::vector<std::uint32_t> colours;
        for (int column = 0; column < MatchBoard::columnCount; ++column) {
            for (int index = 0; index < game().BOARD.count(column); ++index) {
                const auto box = game().BOARD.getPieceOnBoard(column, index)->boundsIn(nullptr);
                const auto p = renderer.image().pixel(static_cast<int>(box.x + box.width / 2),
                                                      static_cast<int>(box.y + box.height / 2));
                // Packs the channels as 0xRRGGBB, so red 1, green 2, blue 3 becomes 0x010203.
                colours.push_back((std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b);
            }
        }
        return colours;
    };
    const auto withPieces = draw("spectator-board");
    auto layer = game().part("zibsSpace");
    // Only the pieces' layer is hidden between the two pictures, so a pixel that differs must have
    // been painted by a piece.
    layer->setVisible(false);
    const auto withoutPieces = draw("");
    layer->setVisible(true);
    // Guards the indexing in the loop and makes sure that it doesn't pass over an empty result.
    ASSERT_EQ(withPieces.size(), 4u);
    for (std::size_t i = 0; i < withPieces.size(); ++i) {
        EXPECT_NE(withPieces[i], withoutPieces[i]) << "piece " << i << " is drawn on its cell";
    }
    for (const char* name : {"infoUser0.txtName", "infoUser1.txtName", "exitDoor"}) {
        EXPECT_TRUE(visible(name)) << name;
    }
    EXPECT_FALSE(visible("popupWaitUsers"));
}

// Which lasting effect a special leaves on the board, and the name it stands under.
struct LastingCase {
    const char* name;
    int type;
    const char* effect;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages in place
// of the struct's raw bytes.
void PrintTo(const LastingCase& c, std::ostream* out) {
    *out << c.name;
}

class SpectatorLastingTest : public SpectatorFlowTest, public ::testing::WithParamInterface<LastingCase> {
protected:
    std::shared_ptr<runtime::Node> effect(const std::string& name) {
        auto animations = game().partAs<runtime::Container>("animations");
        return animations ? animations->childByName(name) : nullptr;
    }
    // An effect of the kind, whether in force or still wearing off.
    bool anyEffectLeft(const std::string& prefix) {
        auto animations = game().partAs<runtime::Container>("animations");
        if (!animations) {
            return false;
        }
        const auto& clips = animations->children();
        // `rfind` with position 0 can match only at the very start, so this tests for a prefix
        // without scanning the rest of the name.
        return std::any_of(clips.begin(), clips.end(),
                           [&prefix](const auto& clip) { return clip->name().rfind(prefix, 0) == 0; });
    }
    // Compares exactly, so a piece halfway through a fade fails for 0 and for 1 alike. An empty
    // board gives true.
    bool everyPieceAtAlpha(double alpha) {
        for (const auto& piece : game().BOARD.pieces()) {
            if (piece->alpha() != alpha) {
                return false;
            }
        }
        return true;
    }
};

// The watcher sees the launcher's special last through the victim's whole
// turn and wear off when the launcher's next turn starts, as on the
// launcher's own screen.
TEST_P(SpectatorLastingTest, ALastingSpecialEndsForTheWatcherOnceTheVictimsTurnHasPassed) {
    const auto& param = GetParam();
    // Unlike the ink shot, the invisible has to be bought and carried first, and that happens
    // before the match starts.
    if (param.type == 9) {
        ASSERT_NO_FATAL_FAILURE(carryInvisible());
    }
    ASSERT_NO_FATAL_FAILURE(playersMeetAndPause());
    ASSERT_NO_FATAL_FAILURE(watch());
    ASSERT_NO_FATAL_FAILURE(oneMoreDropBuildsTheBoard());
    auto& launcher = peers.front().turnWaiting ? peers.front() : peers.back();
    ASSERT_TRUE(launcher.turnWaiting);
    // An effect is named after its kind and the seat that launched it, for instance
    // "inkshotGroup0" for seat 0.
    const std::string name = param.effect + std::to_string(launcher.seat);

    // Has to be set before `allow`, which sends the waiting move at once.
    launcher.special = param.type;
    allow(1);
    ASSERT_NO_FATAL_FAILURE(watchNextTurn());
    ASSERT_EQ(turnsWatched.back(), 1 - launcher.seat);
    ASSERT_TRUE(effect(name)) << "the special was replayed";
    if (param.type == 9) {
        EXPECT_TRUE(everyPieceAtAlpha(0));
    }
    // No drop is allowed here, so the victim's turn stays open all the while. The effect must
    // outlast the wait, since it ends with a turn and not after a time.
    app.advance(5000);
    EXPECT_TRUE(effect(name)) << "it lasts through the victim's turn";

    // The victim's plain drop passes the turn back to the launcher.
    allow(1);
    ASSERT_NO_FATAL_FAILURE(watchNextTurn());
    ASSERT_EQ(turnsWatched.back(), launcher.seat);
    EXPECT_FALSE(effect(name)) << "it ends as the launcher's next turn starts";
    // By its exact name the effect is already gone, while a clip of its kind may still be wearing
    // off. The second look, by prefix, comes after time for that.
    app.advance(3000);
    EXPECT_FALSE(anyEffectLeft(param.effect));
    EXPECT_TRUE(everyPieceAtAlpha(1)) << "every piece shows";
}

// The generator's result becomes part of the test name, so each case name must be unique and free
// of blanks.
INSTANTIATE_TEST_SUITE_P(Specials, SpectatorLastingTest,
                         ::testing::Values(LastingCase{"inkShot", 10, "inkshotGroup"},
                                           LastingCase{"invisible", 9, "allInvisible"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvex::test
