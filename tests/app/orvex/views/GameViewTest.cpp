#include "orvex/views/GameView.h"

#include "runtime/core/Log.h"
#include "runtime/display/Container.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using netclient::TypedObject;

TypedObject winner(int seat) {
    TypedObject step;
    step.putInt("w", seat);
    return step;
}

// The match screen on its own: no root object, no controller.
class GameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Log::setSink([this](runtime::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override { runtime::Log::setSink({}); }

    bool logged(const std::string& fragment) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const auto& step : view.steps()) {
            out.push_back(step.getText("stepType"));
        }
        return out;
    }

    void fillSeats() {
        GameView::PlayerSeat seat;
        seat.info.name = "ana";
        view.USERS_PLAYING_LIST = {seat, seat};
    }

    std::vector<std::string> log;
    std::shared_ptr<runtime::Container> layer = std::make_shared<runtime::Container>();
    GameView view{layer, std::nullopt};
};

TEST_F(GameViewTest, StepsAreQueuedWithTheirKindAndOnlyOneEnd) {
    const struct {
        const char* label;
        std::vector<std::string> pushed;
        std::vector<std::string> queued;
    } cases[] = {
        {"in order", {"turn", "drop", "end"}, {"turn", "drop", "end"}},
        {"a second end", {"end", "end"}, {"end"}},
        {"other steps after an end", {"end", "turn", "end"}, {"end", "turn"}},
    };
    for (const auto& [label, pushed, queued] : cases) {
        view.resetVars();
        for (const auto& kind : pushed) {
            view.nextStep(kind, winner(1));
        }
        EXPECT_EQ(kinds(), queued) << label;
    }
    EXPECT_EQ(view.steps().front().getInt("w", -9), 1);
}

TEST_F(GameViewTest, ResettingClearsTheMatchStateButKeepsTheSeatNumber) {
    fillSeats();
    view.GUEST = true;
    view.CHALLENGE = true;
    view.MY_SEAT = 1;
    view.setScenarioCompleteToShow(18);
    view.nextStep("end", winner(1));
    view.resetVars();
    EXPECT_EQ(view.USERS_PLAYING_LIST.size(), 2u);
    EXPECT_FALSE(view.USERS_PLAYING_LIST[0]);
    EXPECT_FALSE(view.USERS_PLAYING_LIST[1]);
    EXPECT_FALSE(view.GUEST);
    EXPECT_FALSE(view.CHALLENGE);
    EXPECT_TRUE(view.steps().empty());
    EXPECT_EQ(view.scenarioCompleteToShow(), -1);
    EXPECT_EQ(view.MY_SEAT, 1);
}

TEST_F(GameViewTest, RemovingAPlayerEmptiesOnlyAnExistingSeat) {
    for (const int seat : {-1, 2, 7}) {
        fillSeats();
        view.removePlayer(seat);
        EXPECT_TRUE(view.USERS_PLAYING_LIST[0] && view.USERS_PLAYING_LIST[1]) << seat;
    }
    EXPECT_TRUE(logged("GameView >> removePlayer >> no seat 7"));
    view.removePlayer(1);
    EXPECT_TRUE(view.USERS_PLAYING_LIST[0]);
    EXPECT_FALSE(view.USERS_PLAYING_LIST[1]);
}

TEST_F(GameViewTest, TheLobbySeatsAreTwoPlaceholders) {
    view.setPlaceholderSeats();
    ASSERT_EQ(view.USERS_PLAYING_LIST.size(), 2u);
    for (const auto& seat : view.USERS_PLAYING_LIST) {
        ASSERT_TRUE(seat);
        EXPECT_EQ(seat->info.name, "aa");
        EXPECT_EQ(seat->color, "aa");
    }
}

TEST_F(GameViewTest, ForcedExitResetsTheMatchEvenWithoutAController) {
    fillSeats();
    view.STARTED_GAME = true;
    view.nextStep("turn", TypedObject());
    view.onClickExitGame(false);
    EXPECT_TRUE(view.STARTED_GAME);
    EXPECT_EQ(view.steps().size(), 1u);
    view.onClickExitGame(true);
    EXPECT_FALSE(view.STARTED_GAME);
    EXPECT_TRUE(view.steps().empty());
    EXPECT_FALSE(view.USERS_PLAYING_LIST[0]);
    EXPECT_TRUE(logged("GameView >> onClickExitGame >> no controller"));
}

TEST_F(GameViewTest, TheTutorialStartChangesNothing) {
    fillSeats();
    view._art->setVisible(false);
    view.initGame(true);
    EXPECT_FALSE(view._art->visible());
    EXPECT_TRUE(view.USERS_PLAYING_LIST[0]);
    EXPECT_TRUE(logged("the tutorial match is not built"));
}

TEST_F(GameViewTest, StartingWithoutAControllerTakesTheFirstZone) {
    fillSeats();
    view._art->setVisible(false);
    view.initGame();
    EXPECT_TRUE(view._art->visible());
    EXPECT_EQ(view.zone(), 0);
    EXPECT_EQ(view.subZone(), 0);
    EXPECT_FALSE(view.USERS_PLAYING_LIST[0]);
}

} // namespace
} // namespace orvex
