/*
 * Tests the special skills of a match on the real match screen and its clock, with no server
 * behind it. Steps go into the game's queue through nextStep and play as the clock is advanced,
 * while answers to a skill selection are given by calling the game's handlers. The tests follow
 * the selection state, the remaining uses, the board and the effects left on it. A turn step
 * carries the whole board, so its rows must agree with the drops queued before it.
 */
#include "orvex/views/GameSpecials.h"

#include "AppFixture.h"
#include "Piece.h"
#include "ScreenSnapshot.h"
#include "orvex/utils/constants/Specials.h"
#include "orvex/views/GameView.h"
#include "runtime/core/EventType.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

using orvex::BagItem;
using orvex::GameSpecials;
using orvex::GameStep;
using orvex::GameView;
using orvex::SpecialBag;
using orvex::Specials;
using State = GameSpecials::State;

// The board is given as seven rows of seven, top row first, with '*' for an empty cell and the
// seat's digit for a piece. Without a third argument the board is empty.
GameStep turn(int seat, int round, std::vector<std::string> status = std::vector<std::string>(7, "*******")) {
    GameStep step;
    step.playerTurn = seat;
    step.round = round;
    step.s = std::move(status);
    return step;
}

// The column is -1 for a special that acts on the whole board, as in the convert-all test.
GameStep specialDrop(int type, int column, int seat) {
    GameStep step;
    step.c = column;
    step.p = seat;
    step.special = true;
    step.type = type;
    return step;
}

// The name becomes part of the graphic's path, and a name the table of specials does not know
// keeps the item off the bar. Each skill starts with 3 uses, the number that the counter checks
// start from.
BagItem skill(std::int64_t id, const std::string& name, int energy) {
    BagItem item;
    item.id = id;
    item.kind = "skill";
    item.desc = "zib.skill";
    item.graph = std::string(Specials::FOLDER) + name;
    item.energy = energy;
    item.remUses = 3;
    return item;
}

// The match screen on its own art and clock, no server: the player holds
// seat 0 with four skills (one outside the table), and the server's answers
// are handed in by the test.
class GameSpecialsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        begin({});
    }

    // Kept apart from SetUp so that a derived fixture can start the app with other options. The
    // seats are set before setPositions and before the bags arrive, since the bag of seat 0 has to
    // be taken as the player's own.
    void begin(Options options) {
        start(std::move(options));
        // A negative result means that the match screen did not come up in time.
        ASSERT_GE(untilMatchScreen(), 0);
        root().clipLoader->setVisible(false);
        game().initGame();
        game().hiddePopups();
        game().removeBlackBackground();
        game().STARTED_GAME = true;
        game().MY_SEAT = 0;
        game().OTHER_SEAT = 1;
        game().setPositions();
        game().specials->setSpecialsContainer(0, 30);
        SpecialBag mine{0,
                        {skill(11, "fart", 30), skill(12, "killOneZib", 20), skill(13, "mystery", 10),
                         skill(14, "wind", 50)}};
        SpecialBag theirs{1, {skill(21, "Anvil", 40)}};
        game().onSpecialBags({mine, theirs});
        if (auto menu = game().part("specials.skillsMenu")) {
            menu->setVisible(true);
        }
    }

    GameView& game() { return *root().GAME; }
    std::shared_ptr<runtime::Node> zone(int column) {
        return game().partAs<runtime::Container>("activeZones")->childAt(static_cast<std::size_t>(column));
    }
    // The cast is to a reference, so a different implementation behind the pointer throws instead
    // of giving null.
    GameSpecials& specials() { return dynamic_cast<GameSpecials&>(*game().specials); }
    // Counts the items shown, not those in the bag. "mystery" is skipped, so 0 is fart, 1 is
    // killOneZib and 2 is wind, although wind is fourth in the bag.
    std::shared_ptr<runtime::Node> item(std::size_t index) { return specials().bar().item(index); }
    std::string uses(std::size_t index) { return textOf(item(index), "counter.count"); }
    // A segment counts when its body has exactly the full green tint; a partial tint would not be
    // counted.
    int greenSegments() {
        int green = 0;
        auto holder = game().partAs<runtime::Container>("specials.skillsMenu.restContainers");
        for (const auto& segment : holder->children()) {
            auto body = std::dynamic_pointer_cast<runtime::Container>(segment)->childByName("body");
            green += body->colorTransform() == runtime::ColorTransform::tint(0x00FF00, 1) ? 1 : 0;
        }
        return green;
    }
    // True while a tap on either layer would be heard. After a skill is cancelled or times out,
    // neither may keep its listener.
    bool boardArmed() {
        return game().part("zibsSpace")->hasListener(runtime::EventType::tap) ||
               game().part("boardFront")->hasListener(runtime::EventType::tap);
    }
    // The player's turn on a board of eight pieces: a bottom row "0001000" and the opponent's second in
    // column 3.
    void myTurnWithPieces() {
        game().nextStep("turn", turn(1, 0));
        // Column 3 comes up twice, both times for seat 1, and so stacks two pieces: that gives
        // "***1***" above "0001000", the same rows as the turn below, and 7 + 1 = 8 pieces.
        for (const auto& [column, seat] :
             {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {3, 1}}) {
            GameStep step;
            step.c = column;
            step.p = seat;
            game().nextStep("drop", step);
        }
        game().nextStep(
            "turn",
            turn(0, 1, {"*******", "*******", "*******", "*******", "*******", "***1***", "0001000"}));
        // Long enough for the queued drops to play, one after the other, and for the turn behind
        // them to begin.
        advance(5500);
        ASSERT_EQ(game().BOARD.pieces().size(), 8u);
    }
    // Taps the item, gives the answer a server would give, and runs until the loading state ends
    // or 2000 has passed. A yes leads to targeting, a no back to idle.
    void select(std::size_t index, bool allowed = true) {
        tap(item(index));
        game().onSpecialSelected(allowed);
        advanceUntil([&] { return specials().state() != State::loading; }, 2000);
    }
    std::shared_ptr<runtime::Node> animation(const std::string& name) {
        return game().partAs<runtime::Container>("animations")->childByName(name);
    }
};

TEST_F(GameSpecialsTest, TheBarShowsTheSeatsSkillsAndItsEnergyInTenSegments) {
    EXPECT_EQ(specials().bar().itemCount(), 3u) << "a skill outside the table is skipped";
    EXPECT_EQ(textOf(item(0), "actualEnergy.txt"), "-30");
    EXPECT_EQ(uses(1), "3");
    EXPECT_EQ(game().PLAYER1->skills.size(), 1u) << "the opponent's skills are kept, not shown";
    // One segment stands for each full ten of energy, with a ceiling of ten segments: 35 gives 3,
    // 5 gives 0 and 1000 gives 10. The number beside them is not capped. The last case leaves 5 on
    // the bar, which the next check reads.
    const struct {
        int energy;
        int green;
    } cases[] = {{30, 3}, {35, 3}, {0, 0}, {100, 10}, {1000, 10}, {5, 0}};
    for (const auto& c : cases) {
        specials().bar().updateEnergyBar(c.energy);
        EXPECT_EQ(greenSegments(), c.green) << c.energy;
        EXPECT_EQ(textOf(game().part("specials.skillsMenu"), "actualEnergy.txt"), std::to_string(c.energy));
    }
    // An energy answer on the opponent's turn leaves the bar as it is.
    game().TURN_SEAT = 1;
    game().onSpecialEnergy(0, 80);
    EXPECT_EQ(textOf(game().part("specials.skillsMenu"), "actualEnergy.txt"), "5");
    game().TURN_SEAT = 0;
    game().onSpecialEnergy(0, 80);
    EXPECT_EQ(greenSegments(), 8);
    // The icons have come.
    advance(200);
    orvex::test::ScreenSnapshot shot(rt().stage(), "skill-bar");
    EXPECT_TRUE(shot.drawnAt(*item(0)));
    EXPECT_TRUE(orvex::test::ScreenSnapshot::cutTexts(*game().part("specials")).empty());
}

TEST_F(GameSpecialsTest, ACancelledSelectionGivesTheUseBackAndStartsTheTurnAfresh) {
    myTurnWithPieces();
    // Remembered to tell the piece dealt after the cancel from the one the turn began with.
    const auto firstPiece = game().TURN_PIECE;
    select(1);
    ASSERT_EQ(specials().state(), State::targeting);
    EXPECT_EQ(uses(1), "2");
    EXPECT_FALSE(item(0)->tappable()) << "the other items are closed while one is selected";
    EXPECT_TRUE(boardArmed());
    orvex::test::ScreenSnapshot shot(rt().stage(), "targeting-kill");
    EXPECT_TRUE(shot.drawnAt(*game().BOARD.getPieceOnBoard(3, 0)));
    // A second tap on the selected item is the cancel. It has to return the use, take the
    // listeners off the board and reopen the other items.
    tap(item(1));
    EXPECT_EQ(specials().state(), State::idle);
    EXPECT_EQ(uses(1), "3");
    EXPECT_FALSE(boardArmed());
    EXPECT_TRUE(item(0)->tappable());
    ASSERT_NE(game().TURN_PIECE, nullptr);
    EXPECT_NE(game().TURN_PIECE, firstPiece);
    EXPECT_EQ(game().TURN_PIECE->parent(), game().part("zibsSpace").get()) << "a fresh plain turn piece";
    EXPECT_EQ(game().BOARD.pieces().size(), 8u);
}

TEST_F(GameSpecialsTest, ARefusedOrLateCheckChangesNothing) {
    myTurnWithPieces();
    select(0, false);
    EXPECT_EQ(specials().state(), State::idle);
    EXPECT_EQ(uses(0), "3");
    EXPECT_NE(topAlert(), nullptr);
    // The refusal's alert is closed before the item is tapped again.
    root().onRemoveTopPopup();
    // A yes that comes after the player cancelled is not taken.
    tap(item(0));
    tap(item(0));
    game().onSpecialSelected(true);
    advance(1000);
    EXPECT_EQ(specials().state(), State::idle);
    EXPECT_FALSE(boardArmed());
    EXPECT_EQ(uses(0), "3");
}

TEST_F(GameSpecialsTest, TheTurnsTimeOutEndsATargetingAndItsTapsDoNothing) {
    myTurnWithPieces();
    select(1);
    ASSERT_EQ(specials().state(), State::targeting);
    // Longer than what is left of the turn, so the time runs out with the target still unchosen.
    advance(27000);
    EXPECT_EQ(specials().state(), State::idle);
    EXPECT_FALSE(boardArmed());
    const auto before = game().BOARD.status();
    tap(game().BOARD.getPieceOnBoard(3, 0));
    // Gives a kill that had wrongly started the time to reach the board before the comparison.
    advance(6000);
    EXPECT_EQ(game().BOARD.status(), before) << "no kill once the turn has passed";
}

TEST_F(GameSpecialsTest, TheOpponentsInkStaysThroughThePlayersNextTurnAndGoesAtTheOneAfter) {
    game().nextStep("turn", turn(1, 0));
    game().nextStep("drop", specialDrop(Specials::INKSHOT, 2, 1));
    // advanceUntil gives the time that passed, or a negative number when the limit is reached
    // first.
    const auto inked = advanceUntil([&] { return animation("inkshotGroup1") != nullptr; }, 8000);
    ASSERT_GE(inked, 0);
    advance(3000);
    EXPECT_EQ(game().BOARD.count(2), 1) << "the ink piece stays as a plain piece of the opponent";
    // The board has the ink piece in column 2, since it stays there as an ordinary piece of seat
    // 1.
    game().nextStep(
        "turn", turn(0, 1, {"*******", "*******", "*******", "*******", "*******", "*******", "**1****"}));
    advance(1000);
    EXPECT_NE(animation("inkshotGroup1"), nullptr) << "the player plays one whole turn under it";
    tap(zone(0));
    advance(1000);
    // Round 1 was the player's turn under the ink and round 2 is the opponent's; the ink has to be
    // gone once round 3, the player's next turn, has begun.
    game().nextStep("turn", turn(1, 2));
    game().nextStep("turn", turn(0, 3));
    advance(1500);
    EXPECT_EQ(animation("inkshotGroup1"), nullptr);
}

TEST_F(GameSpecialsTest, ThePlayersOwnWindBlowsFromTheTappedFan) {
    myTurnWithPieces();
    select(2);
    ASSERT_EQ(specials().state(), State::targeting);
    auto right = game().part("specials.rightWind");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(game().part("specials.leftWind"), nullptr);
    tap(right);
    EXPECT_EQ(game().part("specials.leftWind"), nullptr) << "the other fan goes";
    // The right fan packs every row to the left.
    EXPECT_EQ(game().BOARD.status(), (std::vector<std::string>{"*******", "*******", "*******", "*******",
                                                               "*******", "1******", "0001000"}));
    // The queue must stay busy for at least 3900 and be free by 4500, so that the next step
    // neither cuts the effect short nor hangs behind it.
    EXPECT_GE(advanceUntil([&] { return game().queue().head() == nullptr; }, 4500), 3900);
}

TEST_F(GameSpecialsTest, LeavingDuringConvertAllLeavesTheBoardInFullColour) {
    game().nextStep("turn", turn(1, 0));
    game().nextStep("drop", specialDrop(Specials::WOLOLOALL, -1, 1));
    // Stops in the middle of the effect, while the colours of the board are still changed.
    advance(1200);
    game().resetVars();
    advance(1000);
    const auto* look = game().part("boardBack")->filterOf<runtime::ColorMatrixFilter>();
    ASSERT_NE(look, nullptr);
    // The filter may stay on the board, but it must be the neutral one, with saturation and
    // brightness both 1.
    EXPECT_EQ(*look, runtime::ColorMatrixFilter::saturationBrightness(1, 1));
}

class GameSpecialsWithoutArtTest : public GameSpecialsTest {
protected:
    void SetUp() override {
        // Calls the base fixture directly: going through GameSpecialsTest::SetUp would start the
        // app with the default options first.
        AppFixture::SetUp();
        Options options;
        options.dataRoot = dataRootWithout({"assets/collections/items/fart.json"});
        begin(options);
    }
};

TEST_F(GameSpecialsWithoutArtTest, AReplayWhoseGraphicFailsEndsAndTheNextTurnRebuildsTheBoard) {
    game().nextStep("turn", turn(1, 0));
    game().nextStep("drop", specialDrop(Specials::FART, 4, 1));
    game().nextStep(
        "turn", turn(0, 1, {"*******", "*******", "*******", "*******", "*******", "*******", "****1**"}));
    // The drop cannot play because its graphic is missing. It must still leave the queue, or the
    // turn behind it would wait and TURN_SEAT would stay 1. The piece in column 4 then comes from
    // the rows of that turn.
    advance(3000);
    EXPECT_EQ(game().TURN_SEAT, 0) << "the turn behind the failed replay plays";
    EXPECT_EQ(game().BOARD.count(4), 1);
    EXPECT_NE(topAlert(), nullptr) << "error >> and the reason";
}

} // namespace
} // namespace app::testing
