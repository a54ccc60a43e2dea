#include "NetHarness.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "server/Zone.h"
#include "server/lobby/Calendar.h"
#include "server/lobby/Profiles.h"
#include "server/lobby/ProgressStore.h"
#include "server/lobby/RankingStore.h"
#include "server/store/Shop.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using netclient::TypedArray;
using netclient::TypedObject;
using netclient::ValueType;

struct WeekCase {
    Calendar::Day day;
    int week;
};

TEST(CalendarTest, WeeksCountAsTheClientCountsThem) {
    const WeekCase cases[] = {
        {{2015, 1, 1}, 0},   {{2015, 1, 3}, 1},
        {{2015, 3, 10}, 10}, {{2016, 12, 31}, 53}, // a leap year that begins on a Friday
        {{2017, 1, 1}, 0},   {{2024, 2, 29}, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Calendar::week(c.day), c.week) << c.day.year << "-" << c.day.month << "-" << c.day.day;
    }
    EXPECT_EQ(Calendar::fromEpochMs(NetHarness::kStartWallMs), (Calendar::Day{2025, 1, 1}));
    EXPECT_EQ(Calendar::fromEpochMs(-1), (Calendar::Day{1969, 12, 31}));
}

const TypedObject* objectAt(const TypedArray& array, std::size_t i) {
    return array.at(i) ? array.at(i)->as<TypedObject>() : nullptr;
}

void expectKinds(const TypedObject& object, const std::vector<std::pair<std::string, ValueType>>& kinds) {
    for (const auto& [key, kind] : kinds) {
        EXPECT_EQ(object.typeOf(key), kind) << key;
    }
}

class LobbyListsTest : public ::testing::Test {
protected:
    const TypedObject& ask(NetPlayer& player, const std::string& command, const TypedObject& params = {}) {
        const auto before = player.answers(command).size();
        player.ext(command, params);
        EXPECT_TRUE(h.until([&] { return player.answers(command).size() > before; })) << command;
        return *player.lastAnswer(command);
    }
    std::int64_t accountOf(const std::string& nick) { return h.server->accounts().findByName(nick)->id; }

    NetHarness h;
    NetPlayer& ana = h.lobbyPlayer("anaplayer");
};

TEST_F(LobbyListsTest, TheProfileCarriesThePlaceInTheTotalRanking) {
    auto context = h.server->modules().context();
    auto& bob = h.lobbyPlayer("bobplayer");
    const int week = Calendar::week(Calendar::fromEpochMs(h.wallMs));
    context.ranking.record({accountOf("anaplayer"), week, 2025, 20, 1, 40, 1});
    context.ranking.record({accountOf("bobplayer"), week, 2025, 0, 0, 70, 2});
    auto& zone = h.server->zone();
    for (const auto& [name, place] : {std::pair{"bobplayer", 1}, std::pair{"anaplayer", 2}}) {
        auto* user = zone.findUserByName(name);
        ASSERT_NE(user, nullptr);
        Profiles::refresh(context, *user);
        EXPECT_EQ(user->variables().getObject("u").getInt("rk"), place) << name;
    }
    (void)bob;
}

TEST_F(LobbyListsTest, RankingsSumRecordedResultsBestFirstWithTheirKeys) {
    auto& ranking = h.server->modules().context().ranking;
    auto& bob = h.lobbyPlayer("bobplayer");
    (void)bob;
    const int week = Calendar::week(Calendar::fromEpochMs(h.wallMs));
    ranking.record({accountOf("anaplayer"), week, 2025, 20, 1, 40, 1});
    ranking.record({accountOf("bobplayer"), week, 2025, 0, 0, 70, 2});
    ranking.record({accountOf("anaplayer"), 3, 2024, 50, 1, 60, 1});

    TypedObject total;
    total.putText("type", "total");
    const auto& all = ask(ana, "lobby.rankingusers", total);
    expectKinds(all, {{"ranking", ValueType::Array},
                      {"type", ValueType::Text},
                      {"currentMonth", ValueType::Int},
                      {"previousMonth", ValueType::Int}});
    EXPECT_EQ(all.getText("type"), "total");
    EXPECT_FALSE(all.has("error"));
    const auto& rows = all.getArray("ranking");
    ASSERT_EQ(rows.size(), 2u);
    expectKinds(*objectAt(rows, 0), {{"nickname", ValueType::Text},
                                     {"wonCoins", ValueType::Int},
                                     {"wonGames", ValueType::Int},
                                     {"wonPoints", ValueType::Int},
                                     {"level", ValueType::Int}});
    EXPECT_EQ(objectAt(rows, 0)->getText("nickname"), "anaplayer");
    EXPECT_EQ(objectAt(rows, 0)->getInt("wonPoints"), 100);
    EXPECT_EQ(objectAt(rows, 0)->getInt("wonCoins"), 70);
    EXPECT_FALSE(objectAt(rows, 0)->has("fb")) << "own accounts have no social id";

    TypedObject current;
    current.putText("type", "current");
    const auto& thisWeek = ask(ana, "lobby.rankingusers", current).getArray("ranking");
    ASSERT_EQ(thisWeek.size(), 2u);
    EXPECT_EQ(objectAt(thisWeek, 0)->getText("nickname"), "bobplayer");

    TypedObject byWeek;
    byWeek.putInt("w", 3);
    byWeek.putInt("y", 2024);
    const auto& chosen = ask(ana, "lobby.rankingusersbyweek", byWeek);
    EXPECT_EQ(chosen.getText("type"), "previous");
    ASSERT_EQ(chosen.getArray("ranking").size(), 1u);
    EXPECT_EQ(objectAt(chosen.getArray("ranking"), 0)->getInt("wonPoints"), 60);
}

TEST_F(LobbyListsTest, AchievementsAreListedAndAnnouncedOnce) {
    auto& progress = h.server->modules().context().progress;
    progress.achieve(accountOf("anaplayer"), "firstMatch");

    const auto& completed = ask(ana, "lobby.completedAchievements").getArray("ca");
    ASSERT_GE(completed.size(), 5u);
    expectKinds(*objectAt(completed, 0), {{"id", ValueType::Text},
                                          {"achieved", ValueType::Bool},
                                          {"image", ValueType::Text},
                                          {"points", ValueType::Int},
                                          {"title", ValueType::Text},
                                          {"desc", ValueType::Text}});
    int reached = 0;
    for (std::size_t i = 0; i < completed.size(); ++i) {
        reached += objectAt(completed, i)->getBool("achieved") ? 1 : 0;
    }
    EXPECT_EQ(reached, 1);

    const auto& unread = ask(ana, "lobby.unreadAchievements").getArray("ua");
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(objectAt(unread, 0)->getText("id"), "firstMatch");
    EXPECT_TRUE(ask(ana, "lobby.unreadAchievements").getArray("ua").empty()) << "announced once";
}

TEST_F(LobbyListsTest, ProgressEquippedAndSocialAnswers) {
    TypedObject scenario;
    scenario.putText("ty", "scenario");
    EXPECT_TRUE(ask(ana, "lobby.firedActions", scenario).getArray("fa").empty());
    auto& progress = h.server->modules().context().progress;
    progress.completeStage(accountOf("anaplayer"), {0, 0});
    progress.completeStage(accountOf("anaplayer"), {0, 1});
    const auto& fired = ask(ana, "lobby.firedActions", scenario);
    EXPECT_EQ(fired.getText("ty"), "scenario");
    ASSERT_EQ(fired.getArray("fa").size(), 2u);
    EXPECT_EQ(objectAt(fired.getArray("fa"), 1)->getText("desc"), "scenario.0_1");

    const auto& equipped = ask(ana, "store.equipped");
    EXPECT_EQ(equipped.getArray("eq").size(), Shop::kStarterSkills.size())
        << "a new account wears only its starter skills";
    EXPECT_EQ(equipped.typeOf("date"), ValueType::Long);

    const auto& unfired = ask(ana, "social.unfired");
    EXPECT_EQ(unfired.typeOf("unfired"), ValueType::Array);
    EXPECT_TRUE(unfired.getArray("unfired").empty());
    EXPECT_FALSE(unfired.has("error"));
}

TEST_F(LobbyListsTest, MalformedListRequestsAreLoggedAndUnanswered) {
    TypedObject badType;
    badType.putText("type", "yesterday");
    ana.ext("lobby.rankingusers", badType);
    TypedObject badWeek;
    badWeek.putText("w", "three");
    ana.ext("lobby.rankingusersbyweek", badWeek);
    TypedObject badFired;
    badFired.putText("ty", "friends");
    ana.ext("lobby.firedActions", badFired);
    h.settle();
    EXPECT_TRUE(ana.answers("lobby.rankingusers").empty());
    EXPECT_TRUE(ana.answers("lobby.rankingusersbyweek").empty());
    EXPECT_TRUE(ana.answers("lobby.firedActions").empty());
    EXPECT_TRUE(h.logged("LobbyLists >> rankingusers >> anaplayer: unknown type"));
    EXPECT_TRUE(h.logged("LobbyLists >> rankingusersbyweek"));
    EXPECT_TRUE(h.logged("LobbyLists >> firedActions"));
}

TEST_F(LobbyListsTest, DailyCoinsOnTheFirstLoginOfEachDayInARow) {
    // The registration's first lobby entry was day 1.
    const auto* first = ana.lastAnswer("lobby.window");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTextArray("daily"), (std::vector<std::string>{"daily", "10", "1"}));
    EXPECT_EQ(h.server->accounts().findByName("anaplayer")->coins, 510);

    struct Step {
        std::int64_t daysLater;
        std::optional<std::string> day;
    };
    const Step steps[] = {{0, std::nullopt}, {1, "2"}, {1, "3"}, {3, "1"}};
    for (const auto& step : steps) {
        h.wallMs += step.daysLater * 86'400'000;
        const auto before = ana.answers("lobby.window").size();
        ana.client.logout();
        h.until([&] { return !ana.client.mySelf() || ana.count(netclient::EventType::Logout) > 0; });
        h.login(ana, "anaplayer");
        h.settle();
        const auto windows = ana.answers("lobby.window");
        if (!step.day) {
            EXPECT_EQ(windows.size(), before) << "one window a day";
        } else {
            ASSERT_EQ(windows.size(), before + 1);
            EXPECT_EQ(windows.back().getTextArray("daily").at(2), *step.day);
        }
    }
}

} // namespace
} // namespace server
