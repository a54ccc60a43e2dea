/*
 * Drives the setup panel from its opening to the log-out it offers. The tests tap its sliders and
 * compare what has to agree: the frame a slider shows, the flags on the root object and the values
 * kept in the store. The clock is moved by hand with advance, so the length of a wait decides
 * which stage of an animation a check sees.
 */
#include "orvex/views/SetupPanel.h"

#include "AppFixture.h"
#include "SideMenu.h"
#include "runtime/store/CredentialStore.h"
#include "runtime/store/LocalStore.h"

namespace app::testing {
namespace {

class SetupPanelTest : public AppFixture {
protected:
    // Fills panel_, which slider() reads, so a test calls this before it touches a slider. The
    // panel is looked up by name in _clipTop after the button handler has run.
    void startAndOpen() {
        start();
        untilMatchScreen();
        advance(4100);
        root().onBtnSetupClick();
        panel_ = std::dynamic_pointer_cast<runtime::Clip>(root()._clipTop->childByName("setupView"));
        ASSERT_NE(panel_, nullptr);
    }
    std::shared_ptr<runtime::Clip> slider(const char* name) { return panel_->childAs<runtime::Clip>(name); }

    std::shared_ptr<runtime::Clip> panel_;
};

TEST_F(SetupPanelTest, OpensOverABackdropWithItsTextsAndBothSwitchesOn) {
    startAndOpen();
    EXPECT_EQ(root()._clipTop->childAt(0)->name(), "square");
    EXPECT_EQ(textOf(panel_, "title"), root().lang("SETUP"));
    EXPECT_EQ(textOf(panel_, "musicTxt"), root().lang("MUSIC"));
    EXPECT_EQ(slider("musicSlider")->currentFrame(), orvex::SetupPanel::switchOn);
    EXPECT_EQ(slider("effectsSlider")->currentFrame(), orvex::SetupPanel::switchOn);
    EXPECT_NEAR(panel_->width(), 225, 0.5);
}

TEST_F(SetupPanelTest, SideMenuSetupEntryOpensThePanelAndDimsItsBackground) {
    start();
    untilMatchScreen();
    advance(4100);
    auto entry = std::dynamic_pointer_cast<runtime::Container>(root()._menuMobile->childByName("btnSetup"));
    ASSERT_NE(entry, nullptr);
    // In the lobby: the presentation has gone and the start-up layer shows nothing over the opened menu.
    advance(1500);
    root()._loginBox->setVisible(false);
    root()._logo->setVisible(false);
    root().onOpenMenu();
    advance(550);
    tap(entry);
    EXPECT_NE(root()._clipTop->childByName("setupView"), nullptr);
    advance(550);
    EXPECT_FALSE(root().sideMenu().isOpen());
    EXPECT_DOUBLE_EQ(root()._menuMobile->x(), 450);
    if (auto bg = entry->childByName("bg")) {
        EXPECT_DOUBLE_EQ(bg->alpha(), 0.8);
    }
}

TEST_F(SetupPanelTest, MusicTurnedOffStaysOffForTheNextStart) {
    startAndOpen();
    tap(slider("musicSlider"));
    advance(500);
    EXPECT_EQ(slider("musicSlider")->currentFrame(), orvex::SetupPanel::switchOff);
    EXPECT_FALSE(root().MUSIC_ON);
    EXPECT_TRUE(root().EFFECTS_ON);
    // A second start on the same fixture stands for the next launch: the flags have to come from
    // what the first run stored, music off and effects on.
    start();
    EXPECT_FALSE(root().MUSIC_ON);
    EXPECT_TRUE(root().EFFECTS_ON);
    untilMatchScreen();
    advance(4100);
    root().onBtnSetupClick();
    // A local variable, because panel_ still points at the clip of the first start.
    auto panel = std::dynamic_pointer_cast<runtime::Clip>(root()._clipTop->childByName("setupView"));
    EXPECT_EQ(panel->childAs<runtime::Clip>("musicSlider")->currentFrame(), orvex::SetupPanel::switchOff);
}

TEST_F(SetupPanelTest, SwitchTappedWhileItAnimatesDoesNothing) {
    startAndOpen();
    tap(slider("effectsSlider"));
    ASSERT_FALSE(root().EFFECTS_ON);
    // The flag flips at the tap while the frame is still on its way, which shows that the next tap
    // lands inside the animation. If that tap counted, EFFECTS_ON would be true again after the
    // wait.
    ASSERT_NE(slider("effectsSlider")->currentFrame(), orvex::SetupPanel::switchOff);
    tap(slider("effectsSlider"));
    advance(500);
    EXPECT_FALSE(root().EFFECTS_ON);
    EXPECT_EQ(root().SO->getBool("effectsOn"), false);
    tap(slider("effectsSlider"));
    advance(500);
    EXPECT_TRUE(root().EFFECTS_ON);
    EXPECT_EQ(slider("effectsSlider")->currentFrame(), orvex::SetupPanel::switchOn);
}

TEST_F(SetupPanelTest, EffectsOffSilencesEffectsAndVoices) {
    startAndOpen();
    tap(slider("effectsSlider"));
    // Emptied first, so a channel found afterwards could come only from the two playSound calls.
    root().EFFECTS_CHANNEL = {};
    root().playSound("tada");
    root().playSound("", 2);
    EXPECT_FALSE(static_cast<bool>(root().EFFECTS_CHANNEL));
}

TEST_F(SetupPanelTest, LogOutNoClosesThePanelAndKeepsTheStore) {
    seedStore({{"u", "YOUR NICK"}}, {{"helpRound1", true}}, "s3cret-pass");
    startAndOpen();
    tap(panel_->childByName("loginSlider"));
    auto question = topAlert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(textOf(question, "txt"), root().lang("LOG_OUT_QUESTION"));
    tap(question->childByName("btn00"));
    EXPECT_EQ(root()._clipTop->numChildren(), 0u);
    EXPECT_TRUE(root().SO->has("helpRound1"));
}

TEST_F(SetupPanelTest, LogOutYesClearsTheStoreWithThePasswordAndBringsTheLoginBoxBack) {
    seedStore({{"u", "YOUR NICK"}}, {{"helpRound1", true}}, "s3cret-pass");
    startAndOpen();
    // The logged-in state is set by hand. These values are the opposite of what the log-out must
    // leave, so the checks below cannot pass on start values.
    root().IS_LOGGED = true;
    root().par_pwd = "s3cret-pass";
    root()._clipLobby->setVisible(true);
    tap(panel_->childByName("loginSlider"));
    tap(topAlert()->childByName("btn01"));
    EXPECT_EQ(root()._clipTop->numChildren(), 0u);
    EXPECT_FALSE(root().SO->has("u"));
    EXPECT_FALSE(root().SO->has("helpRound1"));
    // Opened anew on the same home_, so the password is looked for in the store itself and not in
    // the app's copy, par_pwd.
    runtime::CredentialStore credentials(home_);
    EXPECT_FALSE(credentials.get("zibos001", "p").has_value());
    EXPECT_TRUE(root().par_pwd.empty());
    EXPECT_FALSE(root().IS_LOGGED);
    EXPECT_FALSE(root()._clipLobby->visible());
    EXPECT_TRUE(root()._loginBox->visible());
    EXPECT_EQ(root()._loginBox->currentFrame(), 1);
    // 80 per cent of 450 is 360; half a unit of difference is allowed.
    EXPECT_NEAR(root()._loginBox->width(), 0.8 * 450, 0.5);
    advance(1100);
    EXPECT_DOUBLE_EQ(root()._loginBox->alpha(), 1);
}

} // namespace
} // namespace app::testing
