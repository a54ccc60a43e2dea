/*
 * Feeds match steps by hand into the match screen's queue and checks how they change the turn, the
 * board, the seats' leaves and the end pop-up, with no server behind it. Small builders make the
 * steps, nextStep puts them into the queue, and the clock has to be advanced before most of their
 * effects can be seen. The queue plays while STARTED_GAME is true, and turns are accepted with
 * rising rounds, so each test keeps its rounds in order or resets the match first. Other tests
 * bypass the queue and set the seats' data directly, to check colours, energy, skins and totals.
 */
#include "orvex/views/GameView.h"

#include "AppFixture.h"
#include "Piece.h"
#include "render/Renderer.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <variant>

namespace app::testing {
namespace {

using orvex::GameStep;
using orvex::GameView;
using orvex::MatchBoard;
using orvex::ScoreCell;
using orvex::StepScore;

// A board status is seven rows of seven characters, the top row first. The place in a row is the
// column, '*' is an empty cell, and a digit is the seat whose piece stands there.
const std::vector<std::string> emptyBoard(7, "*******");

// The status defaults to an empty board. A test in which a turn follows drops can still use it,
// since an accepted turn does not by itself clear the pieces already lying there.
GameStep turn(int seat, int round, std::vector<std::string> status = emptyBoard) {
    GameStep step;
    step.playerTurn = seat;
    step.round = round;
    step.s = std::move(status);
    return step;
}

// Column first, then seat, the same order as the pairs that opponentDrops takes.
GameStep drop(int column, int seat) {
    GameStep step;
    step.c = column;
    step.p = seat;
    return step;
}

GameStep scores(std::vector<StepScore> list) {
    GameStep step;
    step.scores = std::move(list);
    return step;
}

// The app's match screen on its own art and clock, no server: a running
// match in which the player holds seat 0.
class GameViewTest : public AppFixture {
protected:
    void SetUp() override {
        // The base sets up the app before start() may run, and the match view exists once
        // untilMatchScreen has come back with a value that is not negative.
        AppFixture::SetUp();
        start();
        ASSERT_GE(untilMatchScreen(), 0);
        // No login here: the login box would lie over the board.
        root().clipLoader->setVisible(false);
        game().initGame();
        // Without a room the waiting pop-up shows; the match here runs at once.
        game().hiddePopups();
        game().removeBlackBackground();
        // Set by hand because no server announces the start. While it is false the queue holds its
        // steps and nothing below would play.
        game().STARTED_GAME = true;
        game().MY_SEAT = 0;
        game().OTHER_SEAT = 1;
    }

    GameView& game() { return *root().GAME; }
    std::shared_ptr<runtime::Node> zone(int column) {
        auto layer = game().partAs<runtime::Container>("activeZones");
        return layer ? layer->childAt(static_cast<std::size_t>(column)) : nullptr;
    }
    std::string text(std::string_view path) {
        auto field = game().partAs<runtime::TextField>(path);
        return field ? field->text() : "<none>";
    }
    // The opponent fills columns from a list of (column, seat) drops, each played out.
    void opponentDrops(const std::vector<std::pair<int, int>>& drops) {
        for (const auto& [column, seat] : drops) {
            game().nextStep("drop", drop(column, seat));
            // Lets each piece land before the next step comes, so that later checks find the board
            // at rest.
            advance(600);
        }
    }
    bool alertSays(const std::string& part) { return alertsSaying(part) > 0; }
    int alertsSaying(const std::string& part) {
        int count = 0;
        for (const auto& line : root()._clipTop->children()) {
            if (line->name() == "alert") {
                auto alert = std::dynamic_pointer_cast<runtime::Container>(line);
                for (const char* field : {"txt", "title"}) {
                    // An alert counts once even when both its fields hold the text, hence the
                    // break. The result is the number of open notices, not of matches.
                    if (textOf(alert, field).find(part) != std::string::npos) {
                        ++count;
                        break;
                    }
                }
            }
        }
        return count;
    }
};

TEST_F(GameViewTest, NoStepFreezesTheQueueAndTheGateRefusesWhatCannotFollow) {
    const std::vector<std::string> oneRed = {"*******", "*******", "*******", "*******",
                                             "*******", "*******", "***1***"};
    // A kill of a piece this board does not hold.
    GameStep special = drop(3, 1);
    // Type 2 aims at row 0 of column 3, but the turn before it came with an empty board, so there
    // is no piece to hit.
    special.special = true;
    special.type = 2;
    special.r = 0;
    // The expected seat and round tell whether the last turn was taken. In the first two cases it
    // is, giving seat 0 and round 1. In the others it is refused and the earlier values stay:
    // round 4 after 4 does not rise, round 2 after 6 goes back, and after an end no turn is taken.
    const struct {
        const char* label;
        std::vector<std::pair<std::string, GameStep>> steps;
        int turnSeat;
        int round;
    } cases[] = {
        {"a special that does not fit the board",
         {{"turn", turn(1, 0)}, {"drop", special}, {"turn", turn(0, 1, oneRed)}},
         0,
         1},
        {"a scores step without a score",
         {{"turn", turn(1, 0)}, {"scores", scores({})}, {"turn", turn(0, 1)}},
         0,
         1},
        {"a repeated turn", {{"turn", turn(1, 4)}, {"turn", turn(0, 4)}}, 1, 4},
        {"a turn out of order", {{"turn", turn(1, 6)}, {"turn", turn(0, 2)}}, 1, 6},
        {"a turn after the end",
         {{"turn", turn(1, 0)}, {"end", GameStep::end(1)}, {"turn", turn(0, 1)}},
         1,
         0},
    };
    for (const auto& c : cases) {
        // Without the reset the round of the case before would remain, and after round 6 a turn of
        // round 0 would be refused for the wrong reason. The started flag and the seat are then
        // set by hand again.
        game().resetVars();
        game().restartGame();
        game().setActiveZones();
        game().STARTED_GAME = true;
        game().MY_SEAT = 0;
        for (const auto& [kind, step] : c.steps) {
            game().nextStep(kind, step);
            // A second for each step, so that a step which blocks the queue shows up as a last
            // turn that did not play.
            advance(1000);
        }
        EXPECT_EQ(game().TURN_SEAT, c.turnSeat) << c.label;
        EXPECT_EQ(game().ROUND, c.round) << c.label;
    }
    // The special's turn rebuilt the board from its status: the opponent's piece stands in column 3.
    EXPECT_TRUE(loggedContains("special 2 with a target off the board"));
    EXPECT_TRUE(loggedContains("\"scores\" without scores; moved on"));
    EXPECT_TRUE(loggedContains("\"turn\" refused: turn 4 comes after turn 4"));
    EXPECT_TRUE(loggedContains("\"turn\" refused: the match has ended"));
}

TEST_F(GameViewTest, StepsBeforeTheStartWaitAndPlayWithinAPollOfIt) {
    game().STARTED_GAME = false;
    game().nextStep("turn", turn(1, 0));
    game().nextStep("drop", drop(2, 1));
    advance(2000);
    // No turn has been taken yet, and both steps are still waiting in the order they came.
    EXPECT_EQ(game().TURN_SEAT, -1);
    EXPECT_EQ(game().queue().steps().size(), 2u);
    game().STARTED_GAME = true;
    advance(300);
    EXPECT_EQ(game().TURN_SEAT, 1);
    advance(600);
    EXPECT_TRUE(game().queue().steps().empty());
    EXPECT_EQ(game().BOARD.count(2), 1);
}

TEST_F(GameViewTest, OpponentDropsStackInTheirColumnAndAFullColumnLeavesThePieceAbove) {
    game().nextStep("turn", turn(1, 0));
    // Eight pieces for a column of seven, then one for column 0 by the other seat. The last drop
    // shows that the refused eighth does not hold up the queue.
    std::vector<std::pair<int, int>> drops(8, {4, 1});
    drops.push_back({0, 0});
    opponentDrops(drops);
    EXPECT_EQ(game().BOARD.count(4), 7);
    EXPECT_EQ(game().BOARD.count(0), 1);
    EXPECT_EQ(game().BOARD.status(), (std::vector<std::string>{"****1**", "****1**", "****1**", "****1**",
                                                               "****1**", "****1**", "0***1**"}));
    // Pieces are counted from 0 at the bottom, while cellCentre counts its rows from 1, so the
    // seventh piece has index 6 and row 7.
    const auto top = game().BOARD.getPieceOnBoard(4, 6);
    ASSERT_TRUE(top);
    EXPECT_DOUBLE_EQ(top->y(), 38);
    EXPECT_DOUBLE_EQ(top->x(), MatchBoard::cellCentre(4, 7).x);
    auto layer = game().partAs<runtime::Container>("zibsSpace");
    ASSERT_TRUE(layer);
    // Seven pieces in column 4, the one that found no room and the one in column 0 make nine.
    // Children keep the order of the drops, so index 7 is the eighth piece.
    EXPECT_EQ(layer->numChildren(), 9u);
    EXPECT_LT(layer->children()[7]->y(), 0) << "the eighth piece stays at the entry point";
}

TEST_F(GameViewTest, TheBoardStatusRebuildsColumnsFromTheBottomWithoutGaps) {
    // Columns are read from the last string upwards. In column 3 the rows give 1, 1, 0, 0, 1 from
    // the bottom and then two empty cells, and that is the list expected below.
    const std::vector<std::string> status = {"*******", "*******", "***1***", "*110**0",
                                             "*0001*0", "*111010", "1001101"};
    game().nextStep("turn", turn(0, 0, status));
    game().rebuildGameFromSever();
    const auto seatsOf = [&](int column) {
        std::vector<int> out;
        for (const auto& piece : game().BOARD.columns()[static_cast<std::size_t>(column)]) {
            out.push_back(piece->seat);
        }
        return out;
    };
    EXPECT_EQ(seatsOf(0), (std::vector<int>{1}));
    EXPECT_EQ(seatsOf(3), (std::vector<int>{1, 1, 0, 0, 1}));
    EXPECT_EQ(seatsOf(5), (std::vector<int>{0, 1}));
    EXPECT_EQ(seatsOf(6), (std::vector<int>{1, 0, 0, 0}));
    const auto piece = game().BOARD.getPieceOnBoard(3, 1);
    // Index 1 of the column is row 2, as rows are counted from 1 here.
    EXPECT_EQ(game().getColumnAndRow(piece.get()), (runtime::Point{3, 2}));
    // Asking the pieces to fall must find nothing to move, which proves that the rebuilt columns
    // have no gaps.
    EXPECT_FALSE(game().BOARD.updatePiecePositionsOnBoard(rt().tweens()));
}

TEST_F(GameViewTest, MyTapCountsOnceTheTimerRunsAndAFullColumnGivesAFreshPiece) {
    game().nextStep("turn", turn(0, 2));
    // After 100 ms the piece to be played is there but the turn's timer is not, and a tap counts
    // only with the timer running. Half a second later the same tap is taken.
    advance(100);
    ASSERT_TRUE(game().TURN_PIECE);
    tap(zone(5));
    EXPECT_EQ(game().BOARD.count(5), 0) << "the timer does not run yet";
    advance(500);
    tap(zone(5));
    EXPECT_EQ(game().BOARD.count(5), 1);
    EXPECT_FALSE(game().PTIMER);
    // The tap ends the timer at once, yet the step keeps its place in the queue a little longer,
    // so the next step cannot start in the middle of the drop.
    EXPECT_EQ(game().queue().steps().size(), 1u) << "the turn step holds until 0.4 s after the tap";
    advance(400);
    EXPECT_TRUE(game().queue().steps().empty());
    EXPECT_FALSE(game().TURN_PIECE);

    // Six more on top of the player's own piece fill the column to seven, so the next tap there
    // has to be refused.
    opponentDrops(std::vector<std::pair<int, int>>(6, {5, 1}));
    game().nextStep("turn", turn(0, 3));
    advance(700);
    auto before = game().TURN_PIECE;
    tap(zone(5));
    EXPECT_TRUE(alertSays("NOOO!!!"));
    EXPECT_TRUE(game().TURN_PIECE);
    // The refused piece is replaced by a new one, so the player still has something to drop within
    // the same turn.
    EXPECT_NE(game().TURN_PIECE, before);
    EXPECT_TRUE(game().PTIMER) << "a refused column leaves the clock running";
}

TEST_F(GameViewTest, TheTurnRunsOutAfterTwentyFiveTicks) {
    game().nextStep("turn", turn(0, 2));
    // The timer starts about half a second after the turn step, so its first tick has passed at
    // 1.6 s and 24 is left. At 1.6 + 23.8 = 25.4 s it still runs, and at 25.6 s the twenty-fifth
    // tick has ended it.
    advance(1600);
    EXPECT_EQ(text("gameLogo.twoFacesCoin.coinFaceA.bet"), "24");
    advance(23800);
    EXPECT_TRUE(game().PTIMER);
    EXPECT_FALSE(alertSays("NOOO!!!"));
    advance(200);
    EXPECT_EQ(text("gameLogo.twoFacesCoin.coinFaceA.bet"), "0");
    EXPECT_FALSE(game().PTIMER);
    EXPECT_TRUE(alertSays("NOOO!!!"));
    advance(400);
    EXPECT_TRUE(game().queue().steps().empty()) << "the time-out moves the queue on";
    // Running out of time drops no piece for the player.
    EXPECT_EQ(game().BOARD.count(0) + game().BOARD.count(3), 0);
}

// Boxes on the stage of what may still move in a match at rest: the turn
// clock and each piece, whose face changes its expression now and then.
std::vector<runtime::Rect> livingParts(const runtime::Node& node, const runtime::Node* clock) {
    std::vector<runtime::Rect> boxes;
    // Boxes are in stage coordinates, so they can be compared with the renderer's rectangles. They
    // are widened by the margin of the damage tracker and 2 more, because a redrawn area is larger
    // than the part that changed. The search stops at the clock or at a piece, whose box stands
    // for all within it.
    if (&node == clock || dynamic_cast<const app::Piece*>(&node) != nullptr) {
        return {node.boundsIn(nullptr).grown(render::DamageTracker::margin + 2)};
    }
    if (const auto* container = node.asContainer()) {
        for (const auto& child : container->children()) {
            const auto inner = livingParts(*child, clock);
            boxes.insert(boxes.end(), inner.begin(), inner.end());
        }
    }
    return boxes;
}

TEST_F(GameViewTest, WaitingForTheOpponentsMoveDrawsOnlyTheClockAndThePiecesFaces) {
    opponentDrops({{3, 1}, {3, 0}});
    game().nextStep("turn", turn(1, 2));
    render::Renderer renderer(1, 1);
    const auto frame = [&] {
        advance(1000 / rt().framesPerSecond());
        return renderer.drawIfChanged(rt().stage());
    };
    // Three seconds of frames are drawn and ignored first, so that the landing of the pieces and
    // the opening of the turn do not count as needless drawing.
    for (int settle = 0; settle < 3 * rt().framesPerSecond(); ++settle) {
        frame();
    }
    const auto clock = game().part("gameLogo.twoFacesCoin");
    ASSERT_TRUE(clock);
    int drawn = 0;
    const int ticks = 10 * rt().framesPerSecond();
    for (int tick = 0; tick < ticks; ++tick) {
        // A frame draws where a part was and where it is now.
        auto living = livingParts(rt().stage(), clock.get());
        if (!frame()) {
            continue;
        }
        ++drawn;
        const auto now = livingParts(rt().stage(), clock.get());
        living.insert(living.end(), now.begin(), now.end());
        for (const auto& rect : renderer.drawnRects()) {
            // Both opposite corners must lie in the same box. A rectangle that joins two living
            // parts across the board fails, as it would redraw what stands still between them.
            const bool inside = std::any_of(living.begin(), living.end(), [&](const runtime::Rect& box) {
                return box.contains({double(rect.x), double(rect.y)}) &&
                       box.contains({double(rect.x + rect.width), double(rect.y + rect.height)});
            });
            EXPECT_TRUE(inside) << "frame " << tick << " drew " << rect.x << "," << rect.y << " "
                                << rect.width << "x" << rect.height;
        }
    }
    // Ten seconds hold about ten changes of the clock, and nine allows for one at the edge of the
    // window. The upper bound is a quarter of the frames: at 60 frames a second, fewer than 150 of
    // 600.
    EXPECT_GE(drawn, 9) << "the clock counts down";
    EXPECT_LT(drawn, ticks / 4) << "most frames draw nothing";
    // The 3 s of settling and the 10 s measured stay below the 25 s of a turn, so the clock was
    // running the whole time.
    EXPECT_TRUE(game().PTIMER);
}

TEST_F(GameViewTest, TurnsRunningOutWhileTheNoticeIsOpenShowItOnce) {
    // Each pass lasts 26.5 s, longer than a whole turn with its start, so three turns run out in a
    // row with the first notice still open. The rounds rise from 2 to 4, or the later turns would
    // be refused.
    for (int round = 2; round < 5; ++round) {
        game().nextStep("turn", turn(1, round));
        advance(26500);
    }
    EXPECT_EQ(alertsSaying("NOOO!!!"), 1) << "notices left open pile their backdrops up";
}

TEST_F(GameViewTest, ALineOfFourIsCapturedAndTheSeatsLeafShowsItsTotals) {
    // With ten to win, the 3 in the score below is three tenths of the way, and the counter in the
    // leaf stands on frame 30.
    game().ZIBS_TO_WIN = 10;
    game().nextStep("turn", turn(1, 0));
    // Seat 1 fills the bottom row from column 0 to 3, and seat 0 lays a piece on columns 1 and 2.
    // These two must survive the capture and fall.
    opponentDrops({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 0}, {2, 0}});
    StepScore score;
    score.player = 1;
    score.zib = 3;
    score.total = 40;
    score.points = 40;
    score.combo = 1;
    // The four cells are the bottom row, row 0, in columns 0 to 3.
    score.lines = {{ScoreCell{0, 0}, ScoreCell{0, 1}, ScoreCell{0, 2}, ScoreCell{0, 3}}};
    game().nextStep("scores", scores({score}));
    game().nextStep("turn", turn(0, 1));
    auto captured = game().partAs<runtime::Container>("zibsCaptured");
    ASSERT_TRUE(captured);
    // Half a second in, the line has moved to the layer of captured pieces and the totals are
    // already shown, although the score step still holds the queue.
    advance(500);
    EXPECT_EQ(captured->numChildren(), 4u);
    EXPECT_EQ(game().BOARD.count(1), 1);
    EXPECT_EQ(text("rightLeaf.zibs"), "3");
    EXPECT_EQ(text("rightLeaf.points"), "40");
    EXPECT_EQ(game().partAs<runtime::Clip>("rightLeaf.zibsCount")->currentFrame(), 30);
    EXPECT_EQ(text("leftLeaf.points"), "0");
    advance(1400);
    // 1.9 s after the score step was queued, the turn behind it is still waiting. At 2.1 s it has
    // been taken.
    EXPECT_NE(game().TURN_SEAT, 0) << "1.5 s after the score began the next step is still to come";
    advance(200);
    EXPECT_EQ(game().TURN_SEAT, 0);
    // The piece that lay on the captured one now rests at the centre of row 1, so it did fall and
    // was not just counted lower.
    EXPECT_DOUBLE_EQ(game().BOARD.getPieceOnBoard(1, 0)->y(), MatchBoard::cellCentre(1, 1).y);
}

TEST_F(GameViewTest, TheEndShowsBothSeatsAndAWinnerThatIsNoSeatLeavesForTheLobby) {
    game().PLAYER0->matchPoints = 12;
    game().PLAYER1->matchPoints = 7;
    game().BAG = 20;
    orvex::UserInfo start;
    start.coins = 500;
    start.level = 3;
    start.percent = 37;
    // Just seat 0 gets its account data, so its coins can be shown and the loser's coin field has
    // to stay hidden.
    game().PLAYER0->itemData = start;
    game().betCoins = 40;
    game().nextStep("end", GameStep::end(0));
    advance(100);
    auto popup = game().part("popupWinner");
    ASSERT_TRUE(popup && popup->visible());
    EXPECT_FALSE(game().STARTED_GAME);
    // The winner's points are doubled, 2 x 12 = 24, and the loser keeps 7. The bag of 20 is shown
    // as won, while the coins are the 500 from the start less the bet of 40, so 460.
    EXPECT_EQ(text("popupWinner.txtMatchPointsW"), "24");
    EXPECT_EQ(text("popupWinner.txtMatchPointsL"), "7");
    EXPECT_EQ(text("popupWinner.txtMatchCoinsW"), "20");
    EXPECT_EQ(text("popupWinner.txtMatchCoinsL"), "0");
    EXPECT_EQ(text("popupWinner.txtCoinsW"), "460");
    EXPECT_FALSE(game().part("popupWinner.txtCoinsL")->visible());
    // The bar starts at the 37 percent of the level that the player had before the match.
    EXPECT_NEAR(game().part("popupWinner.tillNowPointsW")->width(),
                game().part("popupWinner.pointsBgW")->width() * 0.37, 0.5);
    EXPECT_TRUE(game().part("popupWinner.btnPlayAgain")->visible());
    EXPECT_FALSE(game().part("popupWinner.btnNextLevel")->visible());
    EXPECT_FALSE(game().part("popupWinner.rematch")->visible());

    game().resetVars();
    game().restartGame();
    game().STARTED_GAME = true;
    // -2 names neither seat, so there is no winner to show. The match must still stop rather than
    // wait for one.
    game().nextStep("end", GameStep::end(-2));
    advance(100);
    EXPECT_FALSE(game().STARTED_GAME);
    EXPECT_TRUE(loggedContains("winner -2 is no seat; back to the lobby"));
}

// Records the energy each seat's bar is drawn with.
class EnergyRecorder : public orvex::MatchSpecials {
public:
    // Starts at -1, which is no energy a seat is given here, so a bar that was not drawn cannot
    // pass for one that was.
    std::array<int, 2> energy{-1, -1};
    void setSpecialsContainer(int seat, int value) override {
        energy[static_cast<std::size_t>(seat)] = value;
    }
    void showSkills(int) override {}
    void onSpecialBags(const std::vector<orvex::SpecialBag>&) override {}
    void onSpecialSelected(bool) override {}
    void onSpecialEnergy(int, int) override {}
    void resetSpecialContainer(int) override {}
    void checkSpecialsExceedsTurn() override {}
    void checkWatchedTurn() override {}
    bool selectionPending() const override { return false; }
    void playOwnSpecial(int) override {}
    void endTargeting() override {}
    void columnRefused() override {}
    void playSpecialDrop(const GameStep&) override {}
    bool updatePiecePositionsOnBoardWithZeroG() override { return false; }
    void reset() override {}
};

orvex::Benefit benefit(const std::string& desc, std::variant<std::string, int> value) {
    orvex::Benefit out;
    // The kind of value picks the field and the type: a number goes to intval, the graphic of a
    // skin to graph and any other word to strval. The number is tested first, so the two std::get
    // calls are reached with a string.
    out.desc = desc;
    if (const auto* number = std::get_if<int>(&value)) {
        out.type = 2;
        out.intval = *number;
    } else if (desc == "zib.skin") {
        out.type = 1;
        out.graph = std::get<std::string>(value);
    } else {
        out.type = 3;
        out.strval = std::get<std::string>(value);
    }
    return out;
}

TEST_F(GameViewTest, ASeatTakesItsColourEnergyAndSkinFromItsBenefits) {
    const std::string skin1 = "assets/collections/items/skin1";
    // With no benefits a seat keeps its own colour, 0xFF6699 for seat 0 and 0x33CCFF for seat 1,
    // and an energy of 30. Of two colours the later one in the list wins. A skin from outside the
    // items folder is refused and leaves the colour as it was.
    const struct {
        const char* label;
        int seat;
        std::vector<orvex::Benefit> benefits;
        std::uint32_t colour;
        int energy;
        bool skinned;
    } cases[] = {
        {"no benefits", 1, {}, 0x33CCFF, 30, false},
        {"an energy bar only", 0, {benefit("zib.bar", 70)}, 0xFF6699, 70, false},
        {"grey is grey", 1, {benefit("zib.color", "GREY")}, 0xCCCCCC, 30, false},
        {"the later colour",
         0,
         {benefit("zib.color", "purple"), benefit("zib.color", "blue")},
         0x2E6EFF,
         30,
         false},
        {"a skin and a colour",
         0,
         {benefit("zib.skin", skin1), benefit("zib.color", "red")},
         0xFF2700,
         30,
         true},
        {"a skin outside the items", 1, {benefit("zib.skin", "assets/library/pieces")}, 0x33CCFF, 30, false},
    };
    for (const auto& c : cases) {
        auto recorder = std::make_unique<EnergyRecorder>();
        // The plain pointer is taken before the recorder is moved into the game, which owns it
        // from then on. It holds until the next case puts another recorder in its place.
        auto* energy = recorder.get();
        game().resetVars();
        game().initGame();
        game().specials = std::move(recorder);
        GameView::PlayerSeat seat;
        seat.info.name = "seated";
        seat.info.benefits = c.benefits;
        game().USERS_PLAYING_LIST[static_cast<std::size_t>(c.seat)] = seat;
        game().updatePlayersInfo();
        // Time for the skin to load, as zibSkinWithFace is set after that and not by
        // updatePlayersInfo itself.
        advance(500);
        const auto* record = game().player(c.seat);
        ASSERT_NE(record, nullptr) << c.label;
        EXPECT_EQ(record->faceColor, c.colour) << c.label;
        EXPECT_EQ(energy->energy[static_cast<std::size_t>(c.seat)], c.energy) << c.label;
        EXPECT_EQ(record->zibSkinWithFace, c.skinned) << c.label;
        // A seat without benefits must have none recorded, not an empty set.
        EXPECT_EQ(record->benefits.has_value(), !c.benefits.empty()) << c.label;
        EXPECT_TRUE(game().part(c.seat == 0 ? "leftLeaf" : "rightLeaf")->visible()) << c.label;
    }
    EXPECT_TRUE(loggedContains("not an item graphic: assets/library/pieces; not loaded"));
}

TEST_F(GameViewTest, OnlyTheSeatWhoseSkinLoadsSecondIsToldApartByItsTint) {
    GameView::PlayerSeat seat;
    seat.info.name = "seated";
    seat.info.benefits = {benefit("zib.skin", "assets/collections/items/skin1")};
    game().USERS_PLAYING_LIST[0] = seat;
    game().updatePlayersInfo();
    // The pause lets seat 0's skin finish loading before seat 1 sits down with the same one. It
    // fixes the order of loading, which decides who gets the tint.
    advance(500);
    game().USERS_PLAYING_LIST[1] = seat;
    game().updatePlayersInfo();
    advance(500);
    EXPECT_TRUE(game().PLAYER0->zibSkinWithFace);
    EXPECT_TRUE(game().PLAYER1->zibSkinWithFace);
    // One of the two is enough to tell them apart, and the seat that came first keeps the skin as
    // drawn.
    EXPECT_FALSE(game().PLAYER0->zibEqualSkin);
    EXPECT_TRUE(game().PLAYER1->zibEqualSkin);
}

} // namespace
} // namespace app::testing
