/*
 * Drives the player's profile screen in a lobby connected to the in-process server: the win
 * percentage, the achievement bar and pages, the way to the inventory, and the layout in several
 * languages and sizes. Tests that need certain stats set them on the shared USER_OBJECT first,
 * then open the screen from the lobby panel and wait until the server's achievements have arrived.
 * Lists of other lengths are handed straight to the screen through onAllAchievements, and results
 * are mostly read from the named parts of its art.
 */
#include "orvex/views/ProfileView.h"

#include "LobbyScreensFixture.h"
#include "OwnSkin.h"
#include "ScreenSnapshot.h"
#include "orvex/views/InventoryView.h"

namespace orvex::test {
namespace {

class ProfileViewTest : public LobbyScreensFixture {
protected:
    // Needs PROFILE to be set, which openFromPanel checks. Leaving through the bag keeps it set,
    // so the art can still be asked about afterwards.
    ProfileView& screen() { return *app.root().PROFILE; }
    std::shared_ptr<runtime::Node> part(const std::string& path) { return screen()._art->findPath(path); }
    void openFromPanel() {
        tap(app.root()._clipLobby->childByName("infoUser"));
        ASSERT_TRUE(app.root().PROFILE);
        // The server's achievements arrive: the three the profile lists.
        ASSERT_TRUE(app.runUntil([&] { return screen().ACHIEVEMENTS.size() == 3; }));
        app.advance(1500);
    }
    // Played comes before won here, while winPercent takes won first. The achievements pair holds
    // the number reached and the number in all, so {5, 20} shows as 5/20.
    void setStats(int played, int won, std::vector<int> achievements) {
        auto& user = SrvController::rootLink.USER_OBJECT;
        ASSERT_TRUE(user);
        user->gp = played;
        user->gw = won;
        user->achievements = std::move(achievements);
    }
    // Null when there is no page of that index, which is what ends the loop over the pages below.
    std::shared_ptr<runtime::Container> page(int index) {
        return std::dynamic_pointer_cast<runtime::Container>(
            part("itemsContainer.page" + std::to_string(index)));
    }
    static std::vector<Achievement> achievements(int count) {
        std::vector<Achievement> out(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(i)].title = "title" + std::to_string(i);
            out[static_cast<std::size_t>(i)].desc = "desc" + std::to_string(i);
            out[static_cast<std::size_t>(i)].achieved = i % 2 == 0;
        }
        return out;
    }
};

TEST_F(ProfileViewTest, WinPercentIsTheShortestDecimal) {
    // No games at all gives "0" and not a failed division, and whole results carry no decimal
    // point. The case of one in three pins the last digit of the double, so a change in the order
    // of the arithmetic can break it.
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {5, 8, "62.5"}, {1, 4, "25"}, {0, 0, "0"}, {2, 2, "100"}, {1, 3, "33.333333333333336"}};
    for (const auto& [won, played, shown] : cases) {
        EXPECT_EQ(ProfileView::winPercent(won, played), shown) << won << "/" << played;
    }
}

TEST_F(ProfileViewTest, ThePanelOpensTheServersAchievementsAndTheStatsOfThePlayer) {
    setStats(8, 5, {5, 20});
    openFromPanel();
    EXPECT_TRUE(onTop(screen()._art));
    std::vector<std::string> titles;
    for (int p = 0; page(p); ++p) {
        for (const auto& item : page(p)->children()) {
            titles.push_back(text(item, "title"));
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"First match", "First win", "Ten wins"}));
    EXPECT_EQ(text(screen()._art, "logoProfile.txt"), "screenplayer");
    EXPECT_EQ(text(screen()._art, "gamesPercentLabel.txt"), "62.5");
    EXPECT_EQ(text(screen()._art, "gamesPlayed.txt1"), "8");
    EXPECT_EQ(text(screen()._art, "btnAchievements.txt"), "5/20");
    // 5 of 20 reached fills a quarter of the background's width.
    EXPECT_NEAR(part("btnAchievements.tillNowAchievements")->width(),
                part("btnAchievements.achievementsBg")->width() / 4, 0.5);
    EXPECT_EQ(text(screen()._art, "gamesWon.txt0"), app.root().lang("GAMES_WON"));
    // A second tap on the panel while the profile is open opens no second one.
    const auto first = app.root().PROFILE;
    tap(app.root()._clipLobby->childByName("infoUser"));
    EXPECT_EQ(app.root().PROFILE, first);
    tap(part("btnClose"));
    EXPECT_TRUE(app.root()._clipTop->children().empty());
    openFromPanel();
    pressBack();
    EXPECT_TRUE(app.root()._clipTop->children().empty()) << "the back key closes it";
}

TEST_F(ProfileViewTest, NoAchievementsInAllLeaveTheBarEmpty) {
    setStats(0, 0, {3, 0});
    openFromPanel();
    // With a total of 0 there is no share to work out: the label still shows both numbers while
    // the bar stays at zero width.
    EXPECT_EQ(text(screen()._art, "btnAchievements.txt"), "3/0");
    EXPECT_NEAR(part("btnAchievements.tillNowAchievements")->width(), 0, 0.01);
    EXPECT_EQ(text(screen()._art, "gamesPercentLabel.txt"), "0");
}

TEST_F(ProfileViewTest, AchievementsPageAndATapShowsTheDescriptionOverTheProfile) {
    openFromPanel();
    screen().onAllAchievements(achievements(11));
    const int perPage = screen().MAX_ITEMS;
    ASSERT_GE(perPage, 1);
    // Rounds up: with four to a page, 11 items would need (11 + 3) / 4 = 3 pages, the last one
    // holding three.
    EXPECT_EQ(screen().pageCount(), (11 + perPage - 1) / perPage);
    EXPECT_FALSE(part("leftArrow")->visible());
    EXPECT_EQ(part("rightArrow")->visible(), screen().pageCount() > 1);
    app.advance(3000);
    // The test data marks even indexes as achieved, so item 1 is the first faded one and item 0
    // keeps its full alpha.
    EXPECT_NEAR(page(0)->childAt(1)->alpha(), 0.6, 0.01) << "not achieved: faded";
    EXPECT_NEAR(page(0)->childAt(0)->alpha(), 1, 0.01);
    // Ends because the right arrow hides on the last page.
    while (part("rightArrow")->visible()) {
        tap(part("rightArrow"));
    }
    EXPECT_EQ(screen().pageShown(), screen().pageCount() - 1);
    EXPECT_TRUE(part("leftArrow")->visible());
    screen().onAllAchievements({});
    EXPECT_EQ(screen().pageCount(), 0);
    EXPECT_FALSE(part("leftArrow")->visible() || part("rightArrow")->visible());
    screen().onAllAchievements(achievements(2));
    app.advance(2000);
    tap(page(0)->childAt(0));
    const auto alert = app.root()._clipTop->childByName("alert");
    ASSERT_TRUE(alert);
    EXPECT_EQ(text(alert, "txt"), "desc0");
    tap(std::dynamic_pointer_cast<runtime::Container>(alert)->childByName("btnUnique"));
    // This OK removes just the alert; the profile stays on the same layer, where a plain warning's
    // OK would empty it.
    EXPECT_FALSE(app.root()._clipTop->childByName("alert"));
    EXPECT_TRUE(onTop(screen()._art)) << "OK leaves the profile open";
}

TEST_F(ProfileViewTest, TheBagClosesTheProfileAndOpensTheInventory) {
    openFromPanel();
    tap(part("btnBag"));
    EXPECT_FALSE(onTop(screen()._art));
    ASSERT_TRUE(app.root().INVENTORY);
    EXPECT_TRUE(app.root()._clipTop->numChildren() > 0);
}

TEST_F(ProfileViewTest, SnapshotsShowStatsPieAndAchievementsWithNoTextCut) {
    setStats(8, 5, {2, 3});
    app::EquippedItem green;
    green.types = {"color"};
    green.storeGraphic = "assets/collections/items/green";
    app.root().ownSkin().EQUIPPED = std::vector<app::EquippedItem>{green};
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{450, 800}}) {
        resize(width, height);
        for (const std::string language : {"en_US", "ru_RU", "ca"}) {
            const auto name =
                "profile-" + language + "-" + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(name);
            useLanguage(language);
            openFromPanel();
            app.advance(3000);
            ScreenSnapshot shot(app.runtime->stage(), name);
            for (const char* drawn :
                 {"pie", "btnPoints", "btnRanking", "gamesPlayed", "btnCoins", "btnBag"}) {
                EXPECT_TRUE(shot.drawnAt(*part(drawn))) << drawn;
            }
            for (const auto& item : page(0)->children()) {
                EXPECT_TRUE(shot.drawnAt(*item));
            }
            EXPECT_GT(std::dynamic_pointer_cast<runtime::Container>(part("avatarClip.myImg"))->numChildren(),
                      0u);
            EXPECT_LE(screen()._art->boundsIn(nullptr).right(), width) << "nothing off the right edge";
            EXPECT_EQ(ScreenSnapshot::cutTexts(*screen()._art), std::vector<std::string>{});
            // Needed before the next round: a tap on the panel while the profile is open opens no
            // second one, so the next language would not get a fresh screen.
            tap(part("btnClose"));
        }
    }
}

} // namespace
} // namespace orvex::test
