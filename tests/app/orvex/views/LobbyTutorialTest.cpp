#include "ScreenSnapshot.h"
#include "ServerAppFixture.h"
#include "SideMenu.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Filter.h"
#include "runtime/display/TextField.h"
#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// The lobby tour that the end of the tutorial match starts, over the lobby
// of a logged-in player of the in-process server.
class LobbyTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Through the root object, so that the controller the tour makes logs in again as this player.
        ASSERT_TRUE(app.reachLobby("anaplayer"));
        app.advance(3000);
        app.root().removeBackground(*app.root()._clipTop);
    }

    std::shared_ptr<runtime::Clip> tip() {
        return std::dynamic_pointer_cast<runtime::Clip>(app.root()._clipTutorial->childByName("tutorialTip"));
    }
    std::string tipText() {
        auto field = std::dynamic_pointer_cast<runtime::TextField>(tip()->childByName("txt0"));
        return field ? field->text() : "<none>";
    }
    bool glows(const std::shared_ptr<runtime::Node>& node) {
        const auto* glow = node ? node->filterOf<runtime::GlowFilter>() : nullptr;
        return glow != nullptr && glow->color == 0x00FF00 && glow->strength > 0;
    }
    std::shared_ptr<runtime::Node> menu(const char* name) { return app.root()._menuMobile->findPath(name); }
    void useLanguage(const std::string& code) { app.useLanguage(code); }

    // The tour from its start: each step's tip and highlights at the times the tour gives them.
    void playTour() {
        auto& root = app.root();
        root.TUTORIAL_MODE = true;
        auto* before = root._srv.get();
        root.initAfterTutorial();
        EXPECT_NE(root._srv.get(), before) << "a new controller logs in again";
        app.advance(100);
        EXPECT_TRUE(root._clipTutorial->visible());
        EXPECT_EQ(tip()->currentFrame(), 5);
        EXPECT_EQ(tipText(), root.lang("TUT2_L5_TXT0"));
        EXPECT_FALSE(root.sideMenu().isOpen());
        app.advance(3000);
        EXPECT_TRUE(root.sideMenu().isOpen());
        app.advance(600);
        EXPECT_TRUE(glows(menu("btnHelper")));
        app.advance(3400);
        EXPECT_EQ(tip()->currentFrame(), 6);
        EXPECT_EQ(tipText(), root.lang("TUT2_L6_TXT0"));
        app.advance(600);
        for (const char* name : {"btnChallenge", "btnUsers", "btnFriends"}) {
            EXPECT_TRUE(glows(menu(name))) << name;
        }
        app.advance(4500);
        EXPECT_FALSE(root.sideMenu().isOpen());
        EXPECT_EQ(tip()->currentFrame(), 7);
        app.advance(600);
        EXPECT_TRUE(glows(root._clipLobby->childByName("userRanking")));
        app.advance(4500);
        EXPECT_EQ(tip()->currentFrame(), 8);
        EXPECT_TRUE(root.TUTORIAL_MODE);
        EXPECT_TRUE(tip()->visible());
        app.advance(5000);
        EXPECT_FALSE(tip()->visible());
        EXPECT_FALSE(root.TUTORIAL_MODE);
        EXPECT_EQ(root.SO->getBool("tutorial3Done"), true);
        EXPECT_TRUE(app.runUntil([&] { return root._srv->ROOM && !root._srv->ROOM->isGame(); }))
            << "the new controller is back in the lobby";
    }

    ServerAppFixture app;
};

TEST_F(LobbyTutorialTest, TheTourShowsItsFourTipsOnTheirTimersAndEndsTutorialMode) {
    ASSERT_NO_FATAL_FAILURE(playTour());
    // A second tutorial match in the same run gets its tour too, and tutorial mode ends again.
    ASSERT_NO_FATAL_FAILURE(playTour());
}

TEST_F(LobbyTutorialTest, WithTheStoredMarkOfAnEarlierTourNoTourRuns) {
    app.root().SO->set("tutorial2Done", true);
    app.root().initAfterTutorial();
    app.advance(8000);
    EXPECT_FALSE(app.root()._clipTutorial->visible());
    EXPECT_FALSE(app.root().sideMenu().isOpen());
}

// Each tip drawn over the lobby in every language, its text inside its bubble.
TEST_F(LobbyTutorialTest, SnapshotsOfTheTipsInEveryLanguageKeepTheirTextsInside) {
    app.root().initAfterTutorial();
    // The new player's first-colour choice comes back with the new login; it is not what is looked at here.
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("store.equipped"); }));
    app.advance(500);
    app.root().removeBackground(*app.root()._clipTop);
    // As after every login of a new player here: the loading screen is not taken down by a nickname form.
    app.root().clipLoader->setVisible(false);
    ASSERT_TRUE(tip()->visible());
    ASSERT_TRUE(app.root()._clipTutorial->visible());
    ASSERT_TRUE(app.root()._clipLobby->visible());
    for (const std::string language : {"en_US", "es_ES", "es_LA", "ca", "ru_RU"}) {
        useLanguage(language);
        for (int frame = 5; frame <= 8; ++frame) {
            SCOPED_TRACE(language + " " + std::to_string(frame));
            tip()->stopAt(frame);
            auto field = std::dynamic_pointer_cast<runtime::TextField>(tip()->childByName("txt0"));
            ASSERT_TRUE(field);
            field->setText(app.root().lang("TUT2_L" + std::to_string(frame) + "_TXT0"));
            app.advance(50);
            if (frame == 5) {
                ScreenSnapshot shot(app.runtime->stage(), "lobby-tour-" + language);
                EXPECT_TRUE(shot.drawnAt(*tip()));
            }
            EXPECT_EQ(ScreenSnapshot::cutTexts(*tip()), std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace orvex::test
