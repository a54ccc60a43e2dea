/*
 * Checks the ranking screen against the in-process server and against rows made in the test:
 * places, the friends filter, scrolling, the choice of a period and the week calendar. Server rows
 * come from points recorded for the current week before the menu opens the screen; other tests
 * pass rows to updateRanking and read back what the row slots show. Calendar tests replace the
 * screen's today function and then call createCalendar, so their results do not depend on the real
 * date. Requests are looked up in the client log, which is cleared before the tap under test.
 */
#include "orvex/views/RankingView.h"

#include "LobbyScreensFixture.h"
#include "ScreenSnapshot.h"
#include "runtime/display/InputEvent.h"
#include "server/AccountStore.h"
#include "server/GameModules.h"
#include "server/lobby/Calendar.h"

#include <cstdlib>
#include <ctime>

namespace orvex::test {
namespace {

class RankingViewTest : public LobbyScreensFixture {
protected:
    // RANKING is already set before the menu opens the screen, so tests can replace today and
    // build the calendar first.
    RankingView& screen() { return *app.root().RANKING; }
    std::shared_ptr<runtime::Node> part(const std::string& path) { return screen()._art->findPath(path); }
    // Slots count from 0 and are reused: after scrolling, slot 0 shows a later row, not the first
    // one.
    std::shared_ptr<runtime::Node> slot(int k) { return part("listadoUsers.user" + std::to_string(k)); }
    void openFromMenu() {
        tapMenuEntry("btnRanking");
        app.advance(600);
    }
    // Points won this week on the server's clock, for players whose nickname is their name.
    void recordThisWeek(const std::string& name, int points) {
        auto& accounts = app.server->accounts();
        const auto id = accounts.findByName(name)->id;
        accounts.setNickname(id, name);
        // The server's weeks run on the wall clock.
        const auto today =
            server::Calendar::fromEpochMs(static_cast<std::int64_t>(std::time(nullptr)) * 1000);
        // Week and year come from one reading of the clock, so the two cannot disagree around
        // midnight.
        app.server->modules().context().ranking.record(
            {id, server::Calendar::week(today), today.year, 0, 1, points, 3});
    }
    std::vector<std::string> shownNicks() {
        std::vector<std::string> out;
        for (int k = 0; k < RankingView::slots; ++k) {
            if (slot(k)->visible()) {
                out.push_back(text(slot(k), "position_txt") + " " + text(slot(k), "nameUser_txt"));
            }
        }
        return out;
    }
    static std::vector<RankingRow> rows(int count) {
        std::vector<RankingRow> out(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(i)].nick = "p" + std::to_string(i + 1);
        }
        return out;
    }
    void drag(double fromY, double toY) {
        const auto box = part("listadoUsers")->boundsIn(nullptr);
        const double x = box.x + box.width / 2;
        // Press, movement and release each get a tick of their own, so the list meets them one
        // after the other. The coordinates are those of the stage, like the box above.
        app.runtime->queueInput(runtime::InputEvent::pointerDown(x, fromY));
        app.advance(40);
        app.runtime->queueInput(runtime::InputEvent::pointerMove(x, toY));
        app.advance(40);
        app.runtime->queueInput(runtime::InputEvent::pointerUp(x, toY));
        app.advance(40);
    }
    std::size_t byWeekRequests() {
        return app.clientLines("send >> {m: \"ext\", cmd: \"lobby.rankingusersbyweek\"").size();
    }
};

TEST_F(RankingViewTest, TheMenuOpensThisWeeksServerRowsWithTheOwnRowLitAndTheLobbyLabelOnItsPlace) {
    lobbyPeer("annaplayer");
    lobbyPeer("borisplayer");
    recordThisWeek("annaplayer", 90);
    recordThisWeek("screenplayer", 50);
    recordThisWeek("borisplayer", 10);
    openFromMenu();
    EXPECT_TRUE(onTop(screen()._art));
    // Three players have points, so once the third slot shows, the server's rows are in.
    ASSERT_TRUE(app.runUntil([&] { return slot(2)->visible(); }));
    EXPECT_EQ(shownNicks(), (std::vector<std::string>{"1 annaplayer", "2 screenplayer", "3 borisplayer"}));
    EXPECT_EQ(text(slot(0), "pointsUser_txt"), "90");
    app.advance(600);
    const auto lit = [&](int k) {
        return std::dynamic_pointer_cast<runtime::Container>(slot(k))
            ->childByName("bg")
            ->filterOf<runtime::GlowFilter>();
    };
    EXPECT_TRUE(lit(1) && lit(1)->alpha > 0.9) << "the player's own row glows";
    // Passes with no glow filter at all as well as with one whose alpha is 0: a row may keep an
    // unlit filter.
    EXPECT_FALSE(lit(0) && lit(0)->alpha > 0);
    EXPECT_EQ(text(app.root()._clipLobby, "userRanking.txt"), "2");
    EXPECT_EQ(text(screen()._art, "btnCalendar.txt"), app.root().lang("THIS_WEEK"));
    // The total, from the period menu.
    tap(part("btnCalendar.active"));
    EXPECT_TRUE(part("btnCalendar.menu")->visible());
    app.clientLog.clear();
    tap(part("btnCalendar.menu.options.btnTotal"));
    EXPECT_FALSE(part("btnCalendar.menu")->visible());
    EXPECT_EQ(
        app.clientLines("send >> {m: \"ext\", cmd: \"lobby.rankingusers\", params: {type: \"total\"").size(),
        1u);
    ASSERT_TRUE(
        app.runUntil([&] { return text(screen()._art, "btnCalendar.txt") == app.root().lang("TOTAL"); }));
    tap(part("btnClose"));
    EXPECT_TRUE(app.root()._clipTop->children().empty());
    openFromMenu();
    pressBack();
    EXPECT_TRUE(app.root()._clipTop->children().empty()) << "the back key closes it";
    EXPECT_FALSE(screen().isOpen());
}

TEST_F(RankingViewTest, TheFriendsFilterCountsPlacesWithinTheFriends) {
    openFromMenu();
    MyFriendObject friendRow;
    friendRow.nickname = "p7";
    SrvController::rootLink.LIST_FRIENDS = {friendRow};
    screen().updateRanking(rows(12));
    tap(part("filterButtons"));
    // p7 is seventh of the twelve, but the only friend among them, so its place reads 1.
    EXPECT_EQ(shownNicks(), std::vector<std::string>{"1 p7"});
    EXPECT_EQ(std::dynamic_pointer_cast<runtime::Clip>(part("filterButtons.friends"))->currentFrame(), 2);
    tap(part("filterButtons"));
    EXPECT_EQ(shownNicks().size(), 10u);
    EXPECT_EQ(shownNicks().front(), "1 p1");
    SrvController::rootLink.LIST_FRIENDS.clear();
    // Switches the filter on again after the friends were cleared: an empty friends list hides the
    // rows and does not fall back to showing everyone.
    tap(part("filterButtons"));
    EXPECT_TRUE(shownNicks().empty()) << "no friends, no rows";
}

TEST_F(RankingViewTest, ADragScrollsByRowsWithinTheList) {
    openFromMenu();
    screen().updateRanking(rows(25));
    const auto box = part("listadoUsers")->boundsIn(nullptr);
    drag(box.y + box.height - 5, box.y + 5);
    drag(box.y + box.height - 5, box.y + 5);
    // With 25 rows and ten slots the list can move 25 - 10 = 15 rows, so it stops with row 16 on
    // top and row 25 at the bottom, however far the drags go.
    EXPECT_EQ(shownNicks().front(), "16 p16");
    EXPECT_EQ(shownNicks().back(), "25 p25");
    drag(box.y + 5, box.y + box.height - 5);
    drag(box.y + 5, box.y + box.height - 5);
    EXPECT_EQ(shownNicks().front(), "1 p1");
    screen().updateRanking(rows(8));
    drag(box.y + box.height - 5, box.y + 5);
    EXPECT_EQ(shownNicks().front(), "1 p1") << "ten rows or fewer do not move";
}

TEST_F(RankingViewTest, PickingADayAsksTheWeekOfThatDayAsTheServerNumbersIt) {
    screen().today = [] { return WeekCalendar::Day{2015, 3, 10}; };
    // createCalendar counts months from 0 and Day counts them from 1: the 2 here and the 3 in the
    // line above both mean March.
    screen().createCalendar(2, 2015);
    openFromMenu();
    tap(part("btnCalendar.active"));
    tap(part("btnCalendar.menu.options.btnSelect"));
    ASSERT_TRUE(part("calendar")->visible());
    EXPECT_EQ(text(screen()._art, "calendar.monthYear"), "3 / 2015");
    struct Case {
        int day;
        std::string label;
        int week;
    };
    const std::string to = app.root().lang("FROM_TO_TO");
    // The label follows the calendar's rows, here Sunday 8 to Saturday 14, while the server's week
    // number changes on Saturday. So days 12 and 14 share THIS_WEEK but ask for weeks 10 and 11,
    // and Sunday 1 March falls in week 9.
    for (const auto& c : {Case{12, app.root().lang("THIS_WEEK"), 10},
                          Case{14, app.root().lang("THIS_WEEK"), 11}, Case{1, "1/3 " + to + " 7/3", 9}}) {
        SCOPED_TRACE(c.day);
        tap(part("btnCalendar.active"));
        tap(part("btnCalendar.menu.options.btnSelect"));
        app.clientLog.clear();
        tap(part("calendar.day" + std::to_string(c.day)));
        EXPECT_TRUE(part("calendar.weekSelector")->visible());
        app.advance(600);
        EXPECT_EQ(text(screen()._art, "btnCalendar.txt"), c.label);
        const auto sent = app.clientLines("send >> {m: \"ext\", cmd: \"lobby.rankingusersbyweek\"");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find("w: " + std::to_string(c.week)), std::string::npos) << sent[0];
        EXPECT_NE(sent[0].find("y: 2015"), std::string::npos) << sent[0];
        EXPECT_FALSE(part("calendar")->visible());
    }
    tap(part("btnCalendar.active"));
    tap(part("btnCalendar.menu.options.btnSelect"));
    app.clientLog.clear();
    // Sunday 15 opens the week after today's, so it is the first day that cannot be picked.
    tap(part("calendar.day15"));
    app.advance(600);
    EXPECT_EQ(byWeekRequests(), 0u) << "a day after this week is ignored";
    tap(part("calendar.btnNext"));
    EXPECT_EQ(text(screen()._art, "calendar.monthYear"), "3 / 2015") << "nothing after this month";
    // Month 0 is January, so going back one has to lower the year as well.
    screen().createCalendar(0, 2015);
    tap(part("calendar.btnPrevious"));
    EXPECT_EQ(text(screen()._art, "calendar.monthYear"), "12 / 2014");
}

TEST_F(RankingViewTest, WeekNumbersMatchTheServersAroundTheYearsEnd) {
    for (int year : {2014, 2015, 2016, 2020, 2021}) {
        for (const auto& [month, day] :
             {std::pair{12, 27}, std::pair{12, 31}, std::pair{1, 1}, std::pair{1, 3}, std::pair{1, 4},
              std::pair{2, 29}, std::pair{3, 10}}) {
            // Of these years, 2016 and 2020 have a 29 February; the others skip the pair.
            if (month == 2 && !WeekCalendar::leapYear(year)) {
                continue;
            }
            EXPECT_EQ(WeekCalendar::getWeek({year, month, day}), server::Calendar::week({year, month, day}))
                << year << "-" << month << "-" << day;
        }
    }
    // Weeks start on Saturday, and days before the year's first Saturday are week 0: 1 January
    // 2015 is a Thursday, the 3rd a Saturday.
    EXPECT_EQ(WeekCalendar::getWeek({2015, 1, 1}), 0);
    EXPECT_EQ(WeekCalendar::getWeek({2015, 1, 3}), 1);
    // The first Saturday of 2016 is 2 January and 31 December is day 366, so the week is (366 - 2)
    // / 7 + 1 = 53.
    EXPECT_EQ(WeekCalendar::getWeek({2016, 12, 31}), 53) << "a leap year that begins on a Friday";
    EXPECT_EQ(WeekCalendar::getWeek({2022, 1, 1}), 1) << "a year that begins on a Saturday";
}

TEST_F(RankingViewTest, TodayIsTheLocalDayEastOfUtc) {
    const char* before = std::getenv("TZ");
    // Copied because setenv may invalidate what getenv returned; afterwards the pointer just tells
    // whether TZ was set.
    const std::string kept = before ? before : "";
    ::setenv("TZ", "Pacific/Kiritimati", 1); // UTC+14: most of the day, a day ahead of UTC
    ::tzset();
    const std::time_t now = std::time(nullptr);
    // Adding 14 hours and breaking the time down as UTC gives the date at UTC+14 without the time
    // zone setting: 11:00 UTC on the 1st becomes 01:00 on the 2nd.
    const std::time_t shifted = now + 14 * 3600;
    std::tm utc{};
    gmtime_r(&shifted, &utc);
    const auto today = WeekCalendar::localToday();
    // Put back before the check, since TZ belongs to the whole process and would carry over into
    // later tests of the same run.
    if (before) {
        ::setenv("TZ", kept.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    EXPECT_EQ(today, (WeekCalendar::Day{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday}));
}

TEST_F(RankingViewTest, AMondayFirstLanguageStartsTheWeekOnMonday) {
    useLanguage("es_ES");
    screen().today = [] { return WeekCalendar::Day{2015, 3, 10}; };
    screen().createCalendar(2, 2015);
    openFromMenu();
    EXPECT_TRUE(screen().MONDAY_FIRST);
    EXPECT_EQ(screen().daysNames.front(), "Lu");
    // 2 March 2015 is a Monday: the first column.
    EXPECT_LT(part("calendar.day2")->x(), part("calendar.day3")->x());
    EXPECT_DOUBLE_EQ(part("calendar.day2")->x(), part("calendar.day9")->x());
    // With Sunday first, 8 and 9 March would share a row and this would fail; with Monday first,
    // the 9th starts the next row down.
    EXPECT_GT(part("calendar.day9")->y(), part("calendar.day8")->y()) << "Sunday 8 ends the week";
}

TEST_F(RankingViewTest, SnapshotsOfRowsAndCalendarCutNoText) {
    screen().today = [] { return WeekCalendar::Day{2015, 3, 10}; };
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{450, 800}}) {
        resize(width, height);
        for (const std::string language : {"en_US", "ru_RU", "ca"}) {
            const auto name =
                "ranking-" + language + "-" + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(name);
            useLanguage(language);
            openFromMenu();
            auto list = rows(12);
            list[3].nick = "screenplayer";
            list[3].wonPoints = 1234;
            screen().updateRanking(list);
            app.advance(800);
            {
                ScreenSnapshot shot(app.runtime->stage(), name);
                for (int k = 0; k < RankingView::slots; ++k) {
                    EXPECT_TRUE(shot.drawnAt(*slot(k)));
                }
                EXPECT_LE(part("listadoUsers")->boundsIn(nullptr).right(), width);
                EXPECT_EQ(ScreenSnapshot::cutTexts(*screen()._art), std::vector<std::string>{});
            }
            tap(part("btnCalendar.active"));
            {
                ScreenSnapshot menu(app.runtime->stage(), name + "-menu");
                EXPECT_TRUE(menu.drawnAt(*part("btnCalendar.menu.options.btnSelect")));
                EXPECT_EQ(ScreenSnapshot::cutTexts(*screen()._art), std::vector<std::string>{});
            }
            tap(part("btnCalendar.menu.options.btnSelect"));
            screen().createCalendar(2, 2015);
            tap(part("calendar.day12"));
            // The picked week stays in view for a moment before the calendar closes. The test of
            // picking a day finds it gone after 600 ms, so this snapshot is taken at 400.
            app.advance(400);
            ScreenSnapshot calendar(app.runtime->stage(), name + "-calendar");
            EXPECT_TRUE(calendar.drawnAt(*part("calendar.day12")));
            EXPECT_EQ(ScreenSnapshot::cutTexts(*screen()._art), std::vector<std::string>{});
            screen().onBtnClose();
        }
    }
}

} // namespace
} // namespace orvex::test
