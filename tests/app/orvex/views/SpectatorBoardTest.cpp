/*
 * Shows how a spectator's board is filled from the status rows of the first turn. SetUp puts the
 * game into guest waiting mode; from then on the tests feed steps through nextStep, as the server
 * would, and count the pieces in each column. Until a turn has built the board, drops are refused,
 * and after it they add pieces as usual.
 */
#include "AppFixture.h"
#include "Piece.h"
#include "orvex/views/GameView.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

using orvex::GameStep;
using orvex::GameView;

// The match screen on its own art and clock, no server, as a spectator
// whose loading pop-up shows.
class SpectatorBoardTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        start();
        ASSERT_GE(untilMatchScreen(), 0);
        root().clipLoader->setVisible(false);
        // The order matters: game() dereferences GAME, so the match screen must exist, and the
        // guest modes are set on a game that has been initialised.
        game().initGame();
        game().setGuest();
        game().setGuestInWaitingMode();
    }

    GameView& game() { return *root().GAME; }
    // Index 0 is the lowest piece, so a column is listed from the bottom up, the reverse of the
    // order of the status rows.
    std::vector<int> seatsIn(int column) {
        std::vector<int> seats;
        for (int index = 0; index < game().BOARD.count(column); ++index) {
            seats.push_back(game().BOARD.getPieceOnBoard(column, index)->seat);
        }
        return seats;
    }
    static GameStep turn(int seat, int round, std::vector<std::string> status) {
        GameStep step;
        step.playerTurn = seat;
        step.round = round;
        step.s = std::move(status);
        return step;
    }
    static GameStep drop(int column, int seat) {
        GameStep step;
        step.c = column;
        step.p = seat;
        return step;
    }
};

TEST_F(SpectatorBoardTest, TheFirstTurnBuildsEveryPieceItsStatusNamesAndDropsBeforeItAreLost) {
    game().nextStep("drop", drop(2, 0));
    advance(1000);
    EXPECT_EQ(game().BOARD.count(2), 0) << "a drop before the first turn is refused";
    EXPECT_TRUE(game().part("popupWaitUsers")->visible());
    game().nextStep(
        "turn", turn(1, 9, {"*******", "*******", "***1***", "*110**0", "*0001*0", "*111010", "1001101"}));
    advance(400);
    EXPECT_TRUE(game().BOARD_GUEST_UPDATE);
    EXPECT_FALSE(game().part("popupWaitUsers")->visible());
    int pieces = 0;
    for (int column = 0; column < orvex::MatchBoard::columnCount; ++column) {
        pieces += game().BOARD.count(column);
    }
    EXPECT_EQ(pieces, 23);
    // Read down the rows, column 3 is 1, 0, 0, 1, 1, which from the bottom up gives 1, 1, 0, 0, 1.
    EXPECT_EQ(seatsIn(3), (std::vector<int>{1, 1, 0, 0, 1}));
    EXPECT_EQ(seatsIn(5), (std::vector<int>{0, 1}));
    EXPECT_EQ(game().TURN_PIECE, nullptr) << "the turn is never the spectator's";
}

TEST_F(SpectatorBoardTest, ShortOrMissingStatusRowsBuildOnlyThePiecesTheyDescribe) {
    // Two rows, the second one character long: column 0 gets 0 with 1 above it, while column 1
    // gets just the 0 of the first row, as its lowest piece.
    game().nextStep("turn", turn(0, 3, {"10", "0"}));
    advance(400);
    EXPECT_EQ(seatsIn(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(seatsIn(1), (std::vector<int>{0}));
    for (int column = 2; column < orvex::MatchBoard::columnCount; ++column) {
        EXPECT_EQ(game().BOARD.count(column), 0) << column;
    }
    game().nextStep("drop", drop(1, 1));
    advance(1500);
    EXPECT_EQ(seatsIn(1), (std::vector<int>{0, 1})) << "after the build, drops play";
}

} // namespace
} // namespace app::testing
