/*
 * Exercises the side menu over the lobby: its slide in and out, its labels in several languages,
 * and the screens that its entries and the lobby's counters open. The geometry ties the checks
 * together: the menu is 300 wide and rests at x 450 when closed, so opening brings it to 150 while
 * the lobby and clipBg move from 0 to -300. Tests tap or call a handler, advance the clock past
 * the slide, then read positions.
 */
#include "SideMenu.h"

#include "AppFixture.h"
#include "orvex/views/GetCoinsView.h"
#include "orvex/views/ProfileView.h"
#include "orvex/views/RankingView.h"
#include "runtime/display/TextField.h"

namespace app::testing {
namespace {

class SideMenuTest : public AppFixture {
protected:
    // The lobby after its first layout, the start-up layer out of the way.
    void startInLobby(const char* language = "en-US") {
        Options options;
        options.language = language;
        start(options);
        untilMatchScreen();
        advance(5600);
        root()._loginBox->setVisible(false);
        root()._logo->setVisible(false);
        root()._clipLobby->setVisible(true);
    }
    std::shared_ptr<runtime::Node> menuButton() { return root()._clipLobby->findPath("topMenu.btnMenu"); }
    std::shared_ptr<runtime::Node> entry(const char* name) { return root()._menuMobile->childByName(name); }
    // Closed is a matter of position: the lobby and its background are back at 0 and the menu is
    // at 450. Visibility is left out, because a menu closed by its button stays visible while one
    // put away by a layout does not.
    void expectClosed() {
        EXPECT_FALSE(root().sideMenu().isOpen());
        EXPECT_DOUBLE_EQ(root()._clipLobby->x(), 0);
        EXPECT_DOUBLE_EQ(root().clipBg->x(), 0);
        EXPECT_DOUBLE_EQ(root()._menuMobile->x(), 450);
    }
};

TEST_F(SideMenuTest, MenuButtonSlidesTheMenuInOverTwoThirdsAndOutAgain) {
    startInLobby();
    EXPECT_FALSE(root()._menuMobile->visible());
    EXPECT_NEAR(root()._menuMobile->width(), 300, 0.5);
    tap(menuButton());
    advance(250);
    // Halfway through the slide the lobby is on its way, not there yet.
    EXPECT_LT(root()._clipLobby->x(), 0);
    EXPECT_GT(root()._clipLobby->x(), -300);
    advance(300);
    EXPECT_TRUE(root()._menuMobile->visible());
    EXPECT_DOUBLE_EQ(root()._menuMobile->x(), 150);
    EXPECT_DOUBLE_EQ(root()._clipLobby->x(), -300);
    EXPECT_DOUBLE_EQ(root().clipBg->x(), -300);
    // The menu button has moved with the lobby and now closes the menu.
    tap(menuButton());
    advance(550);
    expectClosed();
    EXPECT_TRUE(root()._menuMobile->visible());
    tap(menuButton());
    advance(550);
    EXPECT_DOUBLE_EQ(root()._menuMobile->x(), 150);
}

TEST_F(SideMenuTest, OpeningTwiceLeavesTheLobbyWhereTheFirstPutIt) {
    startInLobby();
    root().onOpenMenu();
    advance(100);
    // Comes 100 ms into the first slide, when the lobby is already partly moved. Were the distance
    // of 300 added to that position, the lobby would end beyond -300.
    root().onOpenMenu();
    advance(600);
    EXPECT_DOUBLE_EQ(root()._clipLobby->x(), -300);
    root().onCloseMenu();
    advance(600);
    expectClosed();
}

TEST_F(SideMenuTest, ALayoutPutsAnOpenMenuAwayAndTheLobbyBack) {
    startInLobby();
    tap(menuButton());
    advance(200);
    // The layout falls in the middle of the slide. The wait after it gives any leftover movement
    // time to show, so expectClosed also proves that the slide was stopped.
    root().handleResize(true);
    advance(600);
    expectClosed();
    EXPECT_FALSE(root()._menuMobile->visible());
    tap(menuButton());
    advance(550);
    EXPECT_TRUE(root().sideMenu().isOpen());
}

TEST_F(SideMenuTest, LabelsComeFromTheLanguageFile) {
    for (const char* language : {"en-US", "es-ES", "ca-ES", "ru-RU", "es-MX"}) {
        SCOPED_TRACE(language);
        // Each language gets a start of its own, since the labels are read from a freshly started
        // app.
        startInLobby(language);
        const auto label = [this](const char* name) {
            return textOf(root()._menuMobile, std::string(name) + ".txt");
        };
        EXPECT_EQ(label("btnShop"), root().lang("SHOP"));
        EXPECT_EQ(label("btnUsers"), root().lang("USERS_ONLINE"));
        EXPECT_EQ(label("btnSetup"), root().lang("SETUP"));
        EXPECT_EQ(label("btnChallenge"), root().lang("CHALLENGE") + " " + root().lang("TO_A_FRIEND"));
        EXPECT_FALSE(label("btnHelper").empty());
    }
}

TEST_F(SideMenuTest, EntriesCloseTheMenuAndOpenTheirScreens) {
    startInLobby();
    tap(menuButton());
    advance(550);
    tap(entry("btnSetup"));
    advance(550);
    expectClosed();
    EXPECT_NE(root()._clipTop->childByName("setupView"), nullptr);
    // Takes the panel away again before the next round uses the menu button and looks for a new
    // view in _clipTop.
    root().onRemoveTopPopup();

    tap(menuButton());
    advance(550);
    tap(entry("btnShop"));
    advance(550);
    expectClosed();
    EXPECT_NE(root()._clipTop->childByName("storeView"), nullptr);
    EXPECT_DOUBLE_EQ(root()._menuMobile->findPath("btnShop.bg")->alpha(), 0.8);
}

TEST_F(SideMenuTest, TheLobbyCountersAndPanelReachTheirOpeners) {
    startInLobby();
    tap(root()._clipLobby->findPath("userCoins"));
    ASSERT_TRUE(root().GETCOINS);
    // Having a stage means that the view's art is really attached to the display tree, not merely
    // created.
    EXPECT_TRUE(root().GETCOINS->art()->stage()) << "the coin counter opens the free coins";
    root().onRemoveTopPopup();
    tap(root()._clipLobby->findPath("userRanking"));
    EXPECT_TRUE(root().RANKING->isOpen());
    root().RANKING->onBtnClose();
    tap(root()._clipLobby->findPath("infoUser"));
    ASSERT_TRUE(root().PROFILE);
    EXPECT_TRUE(root()._clipTop->indexOf(root().PROFILE->_art.get()));
}

} // namespace
} // namespace app::testing
