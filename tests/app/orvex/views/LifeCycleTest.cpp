/*
 * Checks what the back key and the deactivation event do on Android and on iOS. Each test starts
 * the app on one system, waits until the start-up steps are over, raises the key or event, and
 * then looks at the pop-ups in _clipTop, the log or the device's exit flag. On Android the answer
 * to the back key depends on what is showing: the bare lobby, open pop-ups or the match.
 */
#include "AppFixture.h"
#include "orvex/views/GameView.h"

namespace app::testing {
namespace {

class LifeCycleTest : public AppFixture {
protected:
    void startOn(const char* os) {
        Options options;
        options.os = os;
        start(options);
        untilMatchScreen();
        // Passes the start-up layout, so the tests begin in a lobby at rest.
        advance(4100);
    }
    std::size_t topCount() { return root()._clipTop->numChildren(); }
};

TEST_F(LifeCycleTest, BackKeyInTheBareLobbyAsksToExitAndNoClosesOnlyTheQuestion) {
    startOn("android");
    ASSERT_EQ(topCount(), 0u);
    pressBack();
    auto question = topAlert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(textOf(question, "txt"), root().lang("EXIT_QUESTION"));
    // btn00 is the "no" answer and btn01, in the next test, the "yes".
    tap(question->childByName("btn00"));
    EXPECT_EQ(topCount(), 0u);
    EXPECT_FALSE(device().exitRequested());
}

TEST_F(LifeCycleTest, YesToTheExitQuestionEndsTheApp) {
    startOn("android");
    pressBack();
    tap(topAlert()->childByName("btn01"));
    EXPECT_TRUE(device().exitRequested());
}

TEST_F(LifeCycleTest, BackKeyClosesEveryOpenPopUpAtOnce) {
    startOn("android");
    root().showAlertWarning("one");
    root().showAlertWarning("two");
    root().showAlert("three");
    pressBack();
    // One press clears all three, and zero also means that the exit question was not put up in
    // their place.
    EXPECT_EQ(topCount(), 0u);
}

TEST_F(LifeCycleTest, BackKeyDuringTheMatchRunsTheGiveUpStep) {
    startOn("android");
    // Making the match visible is enough to turn the back key from the exit question to the
    // give-up question.
    root().GAME->_art->setVisible(true);
    pressBack();
    EXPECT_TRUE(loggedContains("GameView >> onFlagClick"));
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(textOf(topAlert(), "txt"), root().lang("SURE_GIVE_UP"));
}

TEST_F(LifeCycleTest, OnIOSTheBackKeyAndDeactivationAreLeftAlone) {
    startOn("iOS");
    EXPECT_EQ(root().OS, "iOS");
    pressBack();
    EXPECT_EQ(topCount(), 0u);
    device().raise(runtime::LifeCycleEvent::Deactivate);
    advance(50);
    EXPECT_FALSE(loggedContains("exitApp"));
}

TEST_F(LifeCycleTest, DeactivationOnAndroidStopsTheSound) {
    startOn("android");
    root().playSound("tada");
    // Without a sound running first, the final check would pass without proving anything.
    ASSERT_TRUE(root().EFFECTS_CHANNEL.playing());
    device().raise(runtime::LifeCycleEvent::Deactivate);
    advance(50);
    EXPECT_TRUE(loggedContains("exitApp"));
    EXPECT_FALSE(root().EFFECTS_CHANNEL.playing());
}

} // namespace
} // namespace app::testing
