/*
 * Sends the lobby's pushes from the server to a logged-in client and checks what the client makes
 * of them. The fixture replaces callbacks of the static root link with lambdas that record their
 * arguments, and push() sends one command and returns once the client has handled it. The tests
 * then compare the records with the stage, window or level expected, and use the log to tell a
 * push that was ignored from one that never came.
 */
#include "ServerAppFixture.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/views/GameView.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using netclient::TypedObject;
using netclient::TypedValue;
using Window = RootLink::LobbyWindowArray;
using Texts = std::vector<std::string>;

// Builds the params of lobby.firedActions: the entries under "fa" and their type under "ty".
// Entries are plain TypedValues, so that a test can mix in one that is no object.
TypedObject actions(const std::vector<TypedValue>& entries, const std::string& type = "scenario") {
    netclient::TypedArray fa;
    for (const auto& entry : entries) {
        fa.add(entry);
    }
    TypedObject params;
    params.putArray("fa", std::move(fa));
    params.putText("ty", type);
    return params;
}

// The Storage is spelled out so that the value holds the object itself.
TypedValue action(const std::string& desc) {
    TypedObject entry;
    entry.putText("desc", desc);
    return TypedValue(TypedValue::Storage(std::move(entry)));
}

TypedValue texts(const Texts& values) {
    return TypedValue(TypedValue::Storage(values));
}

// The lobby's pushes, sent by the in-process server to a logged-in player,
// with what reaches the root object recorded.
class LobbyPushesTest : public ::testing::Test {
protected:
    // What setScenario was given. The stage number is zone * 4 + subZone: stage 12 is zone 3,
    // subZone 0, and stage 6 is zone 1, subZone 2.
    struct Scenario {
        int scenario;
        int zone;
        int subZone;
        bool operator==(const Scenario&) const = default;
    };
    struct WindowCall {
        Window daily;
        Window extra;
        Window destroy;
    };

    // GAME must exist before the tests start, because a completed stage is kept there during a
    // match. The user is the server's side of the same login, and push() sends to it.
    void SetUp() override {
        ASSERT_TRUE(app.runUntil([&] { return app.root().GAME != nullptr; }));
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "pushed"));
        user = app.server->zone().findUserByName("pushed");
        ASSERT_NE(user, nullptr);
        auto& link = SrvController::rootLink;
        link.setScenario = [this](int scenario, int zone, int subZone) {
            scenarios.push_back({scenario, zone, subZone});
        };
        link.onLobbyWindow = [this](const Window& daily, const Window& extra, const Window& destroy) {
            windows.push_back({daily, extra, destroy});
        };
        link.onLevelUp = [this](const LevelUpInfo& info) { levels.push_back(info); };
        link.showAlertScenarioComplete = [this](int stage) { completed.push_back(stage); };
    }

    // Clearing the log first makes sure that the line waited for belongs to this push and not to
    // an earlier one of the same command. The extra 100 ms give the client time for work that
    // follows the answer.
    void push(const std::string& command, const TypedObject& params) {
        app.clientLog.clear();
        app.server->zone().sendExtension(*user, command, params);
        ASSERT_TRUE(app.runUntil([&] {
            return app.clientLogged("SrvController >> onExtensionResponse >> " + command);
        })) << command;
        app.advance(100);
    }

    ServerAppFixture app;
    SrvController* controller = nullptr;
    server::User* user = nullptr;
    std::vector<Scenario> scenarios;
    std::vector<WindowCall> windows;
    std::vector<LevelUpInfo> levels;
    std::vector<int> completed;
};

// The highest valid entry decides and the result is the stage after it. For 2_3 that is 2 * 4 + 3
// = 11, so 12, which is zone 3, subZone 0. Entries that do not parse, or lie outside zones 0 to 17
// and subZones 0 to 3, are passed over: in the last case only 1_0, stage 4, is left and gives 5.
TEST_F(LobbyPushesTest, FiredActionsGiveTheHighestCompletedStageAndTheNextOne) {
    const struct {
        const char* label;
        TypedObject params;
        Scenario expected;
    } cases[] = {
        {"nothing completed", actions({}), {0, 0, 0}},
        {"two stages", actions({action("scenario.0_0"), action("scenario.2_3")}), {12, 3, 0}},
        {"order does not matter", actions({action("scenario.2_3"), action("scenario.1_0")}), {12, 3, 0}},
        {"an m after the dot is skipped",
         actions({action("scenario.1_1"), action("scenario.9_2m"), action("scenario.m5_0")}),
         {6, 1, 2}},
        {"the last stage but one", actions({action("scenario.17_2")}), {71, 17, 3}},
        {"malformed entries are skipped",
         actions({action("scenario.1_0"), TypedValue::ofInt(3), action("scenario.x_1"), action("scenario.3"),
                  action("scenario_2.1"), action("scenario.18_0"), action("scenario.2_4"), action("")}),
         {5, 1, 1}},
    };
    for (const auto& [label, params, expected] : cases) {
        scenarios.clear();
        push("lobby.firedActions", params);
        ASSERT_EQ(scenarios.size(), 1u) << label;
        EXPECT_EQ(scenarios[0], expected) << label;
    }
}

// 18 zones of 4 make stages 0 to 71. After 71 there is no next one, so the result stays at 71 and
// does not run on to zone 18.
TEST_F(LobbyPushesTest, FiredActionsOfEveryStageStopAtTheLastOne) {
    std::vector<TypedValue> all;
    for (int zone = 0; zone < 18; ++zone) {
        for (int subZone = 0; subZone < 4; ++subZone) {
            all.push_back(action("scenario." + std::to_string(zone) + "_" + std::to_string(subZone)));
        }
    }
    push("lobby.firedActions", actions(all));
    ASSERT_EQ(scenarios.size(), 1u);
    EXPECT_EQ(scenarios[0], (Scenario{71, 17, 3}));
}

TEST_F(LobbyPushesTest, FiredActionsOfAnotherTypeOrWithoutTheirListChangeNothing) {
    TypedObject noList;
    noList.putText("ty", "scenario");
    TypedObject wrongList;
    wrongList.putText("ty", "scenario");
    wrongList.putText("fa", "scenario.3_1");
    for (const auto& params :
         {actions({action("scenario.3_1")}, "social"), noList, wrongList, TypedObject()}) {
        push("lobby.firedActions", params);
        // Shows that the handler did run, so the empty record at the end means that it refused the
        // push.
        EXPECT_TRUE(app.clientLogged("SrvLobbyBusiness >> onFiredActions"));
    }
    EXPECT_TRUE(scenarios.empty());
}

// An array that did not come reaches the callback as an empty optional, not as an empty list.
TEST_F(LobbyPushesTest, TheLobbyWindowHandsOnTheArraysThatCame) {
    TypedObject onlyExtra;
    onlyExtra.put("extra", texts({"video", "30"}));
    TypedObject all;
    all.put("daily", texts({"0", "50", "2"}));
    all.put("extra", texts({"bonus", "10"}));
    all.put("destroy", texts({"x"}));
    push("lobby.window", onlyExtra);
    push("lobby.window", all);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_FALSE(windows[0].daily);
    EXPECT_EQ(windows[0].extra, Window(Texts{"video", "30"}));
    EXPECT_FALSE(windows[0].destroy);
    EXPECT_EQ(windows[1].daily, Window(Texts{"0", "50", "2"}));
    EXPECT_EQ(windows[1].extra, Window(Texts{"bonus", "10"}));
    EXPECT_EQ(windows[1].destroy, Window(Texts{"x"}));
}

// One array of the wrong type drops the whole window, even though "daily" is well formed.
TEST_F(LobbyPushesTest, AWindowWithAMistypedArrayIsLoggedAndIgnored) {
    TypedObject mistyped;
    mistyped.put("daily", texts({"0", "50", "2"}));
    mistyped.putInt("extra", 30);
    push("lobby.window", mistyped);
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(app.clientLogged("\"extra\" is no text array"));
}

TEST_F(LobbyPushesTest, ALevelUpReachesThePopUpAsItsRecord) {
    TypedObject params;
    params.putInt("lvl", 7);
    params.putText("title", "Sailor");
    params.putText("desc", "Seven levels");
    push("lobby.levelup", params);
    TypedObject noLevel;
    // The level as text is refused and not converted, so only the first push leaves a record.
    noLevel.putText("lvl", "7");
    noLevel.putText("title", "Sailor");
    push("lobby.levelup", noLevel);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], (LevelUpInfo{7, "Sailor", "Seven levels"}));
    EXPECT_TRUE(app.clientLogged("no whole number \"lvl\"; ignored"));
}

TEST_F(LobbyPushesTest, ACompletedStageShowsAtOnceOutsideAMatchAndAfterItDuringOne) {
    // 4_1 is stage 4 * 4 + 1 = 17, and the number handed on is one more, 18. Outside a match it is
    // shown at once; during one nothing is shown and SCENARIO_COMPLETE keeps it. A desc without an
    // underscore, of another type or with a zone out of range does neither, and -1 means that
    // nothing is kept.
    const struct {
        const char* desc;
        bool inMatch;
        std::vector<int> shown;
        int kept;
    } cases[] = {
        {"scenario.4_1", false, {18}, -1}, {"scenario.4_1", true, {}, 18},   {"scenario.41", false, {}, -1},
        {"social.4_1", false, {}, -1},     {"scenario.40_1", false, {}, -1},
    };
    auto& game = *app.root().GAME;
    for (const auto& [desc, inMatch, shown, kept] : cases) {
        completed.clear();
        // Drops the 18 kept by an earlier case. It comes before STARTED_GAME is set, so that the
        // reset cannot undo the flag.
        game.resetVars();
        game.STARTED_GAME = inMatch;
        TypedObject params;
        params.putText("desc", desc);
        push("lobby.actionCompleted", params);
        EXPECT_EQ(completed, shown) << desc;
        EXPECT_EQ(game.SCENARIO_COMPLETE, kept) << desc;
    }
}

} // namespace
} // namespace orvex::test
