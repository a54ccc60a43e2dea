/*
 * Opens the players screen from the side menu against a running test server and checks its rows,
 * counters, paging and exits. The lists come by two routes: real peers joining the lobby, and
 * made-up users handed straight to actListado when a test needs an exact number or state. Rows sit
 * in containers named page0, page1 and so on, and the one that is visible is the current page. The
 * screen object outlives closing, so the page index carries over to the next opening.
 */
#include "orvex/views/UsersView.h"

#include "LobbyScreensFixture.h"
#include "ScreenSnapshot.h"
#include "SideMenu.h"

namespace orvex::test {
namespace {

class UsersViewTest : public LobbyScreensFixture {
protected:
    UsersView& screen() { return *app.root().USERS; }
    // Gives null when there is no page of that number, which callers use to find the end.
    std::shared_ptr<runtime::Container> page(int index) {
        return std::dynamic_pointer_cast<runtime::Container>(
            screen()._art->findPath("itemsContainer.page" + std::to_string(index)));
    }
    std::shared_ptr<runtime::Node> part(const char* name) { return screen()._art->childByName(name); }
    void openFromMenu() {
        tapMenuEntry("btnUsers");
        app.advance(1500);
    }
    // Makes predictable users: users(3) ends with user2 at level 3 with 200 points. The other
    // fields keep their defaults.
    static std::vector<UserLobbyObject> users(int count) {
        std::vector<UserLobbyObject> out(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(i)].nickName = "user" + std::to_string(i);
            out[static_cast<std::size_t>(i)].level = i + 1;
            out[static_cast<std::size_t>(i)].points = 100 * i;
        }
        return out;
    }
    // Reads the nicks in row order from visible pages only, so the result is what the player sees
    // and not the whole list. Counting stops at the first missing page, so pages must be numbered
    // without gaps.
    std::vector<std::string> nicksShown() {
        std::vector<std::string> out;
        for (int p = 0; page(p); ++p) {
            if (page(p)->visible()) {
                for (const auto& row : page(p)->children()) {
                    out.push_back(text(row, "nick"));
                }
            }
        }
        return out;
    }
};

TEST_F(UsersViewTest, TheMenuOpensThePlayersOfTheLobbyWithTheServersCountsAndCloseLeaves) {
    lobbyPeer("annaplayer");
    lobbyPeer("borisplayer");
    // The two peers and the app's own player, screenplayer.
    ASSERT_TRUE(app.runUntil([&] { return screen().LIST_USERS.size() == 3; }));
    // Emptied so that the ping counted below can only come from this opening.
    app.clientLog.clear();
    openFromMenu();
    EXPECT_TRUE(onTop(screen()._art));
    EXPECT_FALSE(app.root().sideMenu().isOpen());
    auto shown = nicksShown();
    // Peers may arrive in either order, so the names are sorted before comparing.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"annaplayer", "borisplayer", "screenplayer"}));
    EXPECT_EQ(text(screen()._art, "zibsAtLobby.txt"), "3 " + app.root().lang("USERS_AT_LOBBY"));
    EXPECT_EQ(app.clientLines("send >> {m: \"ext\", cmd: \"lobby.ping\"").size(), 1u)
        << "one ping per opening";
    // Taken once before the wait, so nobody may connect or leave until the text matches. The
    // screen adds 5 to the server's count: with 3 users connected it reads 8.
    const auto online = app.server->zone().userCount();
    ASSERT_TRUE(app.runUntil([&] {
        return text(screen()._art, "zibsOnline.txt") ==
               std::to_string(online + 5) + " " + app.root().lang("USERS_ONLINE");
    }));
    // A second tap on the opener while it is open sends nothing more.
    app.root().onBtnUsersClick();
    EXPECT_EQ(app.clientLines("send >> {m: \"ext\", cmd: \"lobby.ping\"").size(), 1u);
    tap(part("btnClose"));
    EXPECT_TRUE(app.root()._clipTop->children().empty());
    EXPECT_FALSE(screen()._art->visible());
    openFromMenu();
    ASSERT_TRUE(onTop(screen()._art));
    pressBack();
    EXPECT_TRUE(app.root()._clipTop->children().empty()) << "the back key closes it too";
    EXPECT_FALSE(screen()._art->visible());
}

TEST_F(UsersViewTest, PagesHoldWhatFitsAndKeepTheirPlaceAcrossClosingAndNewLists) {
    resize(720, 1280);
    openFromMenu();
    // One user more than a page holds: user0 to user15 fill the first page and user16 is alone on
    // the second.
    screen().actListado(users(17));
    EXPECT_EQ(screen().MAX_ITEMS, 16) << "a tall screen stops at 16";
    EXPECT_EQ(screen().MAX_PAGE, 2);
    EXPECT_TRUE(part("rightArrow")->visible());
    EXPECT_FALSE(part("leftArrow")->visible());
    EXPECT_EQ(text(screen()._art, "pagesNText.txt"), "1/2");
    app.advance(4000);
    ScreenSnapshot shot(app.runtime->stage(), "users-pages-720x1280");
    EXPECT_TRUE(shot.drawnAt(*part("rightArrow")));
    // The sixteenth and last row, the one that would be cut off first if the page held too many.
    EXPECT_TRUE(shot.drawnAt(*page(0)->childAt(15)));
    tap(part("rightArrow"));
    EXPECT_EQ(nicksShown(), std::vector<std::string>{"user16"});
    EXPECT_FALSE(part("rightArrow")->visible());
    EXPECT_EQ(text(screen()._art, "pagesNText.txt"), "2/2");
    // The arrow is hidden by now, and a tap where it was must not move the index past the last
    // page.
    tap(part("rightArrow"));
    EXPECT_EQ(screen().PAGE_INDEX, 1) << "nothing past the last page";
    tap(part("btnClose"));
    openFromMenu();
    EXPECT_EQ(nicksShown(), std::vector<std::string>{"user16"}) << "the page survives closing";
    // Splits into 16 and 4, so index 1 still exists and is kept. The list of 16 that follows has
    // one page, which forces the index back to 0.
    screen().actListado(users(20));
    EXPECT_EQ(screen().PAGE_INDEX, 1) << "a new list with a second page stays there";
    screen().actListado(users(16));
    EXPECT_EQ(screen().PAGE_INDEX, 0);
    EXPECT_FALSE(part("pagesNText")->visible()) << "one page: no counter";
    EXPECT_FALSE(part("rightArrow")->visible());
    screen().actListado({});
    // An empty list has no pages at all, not one empty page, and so neither arrows nor counter.
    EXPECT_EQ(screen().MAX_PAGE, 0);
    EXPECT_FALSE(part("leftArrow")->visible() || part("rightArrow")->visible() ||
                 part("pagesNText")->visible());
}

TEST_F(UsersViewTest, AScreenTooShortForTheFormulaStillShowsOneRowAPage) {
    // At this height the row count worked out from the screen would drop below one. It is held at
    // 1, so three users take three pages.
    resize(450, 160);
    openFromMenu();
    screen().actListado(users(3));
    EXPECT_EQ(screen().MAX_ITEMS, 1);
    EXPECT_EQ(screen().MAX_PAGE, 3);
}

TEST_F(UsersViewTest, ARowChallengesAnIdlePlayerAndExplainsTheOthers) {
    // The user's state and the language key of the message expected for it. An empty key stands
    // for the challenge window, which is recognised by its class name and not by a text.
    struct Case {
        bool online;
        bool playing;
        const char* expected;
    };
    for (const auto& c : {Case{true, false, ""}, Case{true, true, "USER_IS_PLAYING"},
                          Case{false, false, "FRIEND_NOT_ONLINE_MSG"}}) {
        SCOPED_TRACE(c.expected);
        openFromMenu();
        auto list = users(1);
        list[0].online = c.online;
        list[0].imPlaying = c.playing;
        screen().actListado(list);
        tap(page(0)->childAt(0));
        const auto& top = app.root()._clipTop->children();
        ASSERT_FALSE(top.empty());
        // Held by its own pointer, since tapping a row adds the window as the last child of the
        // top layer.
        const auto alert = top.back();
        if (*c.expected == '\0') {
            EXPECT_EQ(alert->fieldOr<std::string>("className", ""), "ChallengeAlert");
            EXPECT_EQ(text(alert, "userTxt"), "user0") << "the challenge names the user";
        } else {
            EXPECT_EQ(text(alert, "txt"), app.root().lang(c.expected));
        }
        // The alert and then the screen are removed so that the next case can reach the menu
        // again.
        app.root().removeBackground(*app.root()._clipTop);
        screen().onBtnClose();
    }
}

TEST_F(UsersViewTest, PlayNowClosesTheScreenAndLeadsIntoAGameRoom) {
    openFromMenu();
    tap(part("btnPlayNow"));
    EXPECT_FALSE(screen()._art->visible());
    // The room may be unset or still a lobby until the server answers, so the first half of the
    // condition guards the second.
    ASSERT_TRUE(app.runUntil([&] { return app.root()._srv->ROOM && app.root()._srv->ROOM->isGame(); }));
}

TEST_F(UsersViewTest, SnapshotsShowTheRowsAndNoTextIsCutInEnglishOrRussian) {
    for (const auto& peer : {"annaplayer", "borisplayer", "carmenplayer"}) {
        lobbyPeer(peer);
    }
    ASSERT_TRUE(app.runUntil([&] { return screen().LIST_USERS.size() == 4; }));
    // Two sizes by two languages give four passes, each with its own snapshot name. Size and
    // language are set before the screen is opened, so it is laid out under both.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{450, 800}}) {
        for (const std::string language : {"en_US", "ru_RU"}) {
            const auto name =
                "users-" + language + "-" + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(name);
            resize(width, height);
            useLanguage(language);
            openFromMenu();
            app.advance(2000);
            ScreenSnapshot shot(app.runtime->stage(), name);
            ASSERT_TRUE(page(0));
            EXPECT_EQ(page(0)->numChildren(), 4u);
            for (const auto& row : page(0)->children()) {
                EXPECT_TRUE(shot.drawnAt(*row));
                // All four nicks contain this word, the app's own screenplayer included, so the
                // order of the rows does not matter.
                EXPECT_NE(text(row, "nick").find("player"), std::string::npos);
                EXPECT_TRUE(
                    std::dynamic_pointer_cast<runtime::Container>(row)->childByName("onLineIco")->visible());
            }
            for (const char* label : {"logoUsers", "zibsOnline", "zibsAtLobby", "btnPlayNow", "btnClose"}) {
                EXPECT_TRUE(shot.drawnAt(*part(label))) << label;
            }
            // Compared with an empty list instead of testing for emptiness, so a failure prints
            // which texts were cut.
            EXPECT_EQ(ScreenSnapshot::cutTexts(*screen()._art), std::vector<std::string>{});
            screen().onBtnClose();
        }
    }
}

} // namespace
} // namespace orvex::test
