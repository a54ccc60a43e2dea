/*
 * Checks what a player already in the lobby sees as the room changes: user variables, group
 * subscriptions, the user list, and the login parameters and error texts. The app's player enters
 * in SetUp, and further players are bare clients polled by the same runtime. Tests change state
 * directly on the in-process server and then run the app until the change has reached the root
 * object, the controller or the recorded user list.
 */
#include "ServerAppFixture.h"
#include "netclient/Client.h"
#include "orvex/business/SrvLobbyBusiness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <list>

namespace orvex::test {
namespace {

using netclient::TypedObject;

// The app's player in the lobby of the in-process server.
class LobbyRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& link = SrvController::rootLink;
        link.actListado = [this](const std::vector<UserLobbyObject>& list) {
            ++listsShown;
            lastList = list;
        };
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // controller in the lobby.
        ASSERT_TRUE(app.reachLobby("anaplayer"));
    }

    void TearDown() override {
        // The runtime holds pointers to these clients, so they are taken out before the fixture
        // destroys them.
        for (auto& client : others) {
            app.runtime->removePollable(&client);
        }
        // The callback captures this fixture, while the root link outlives it.
        SrvController::rootLink.actListado = nullptr;
    }

    // Another player through the client library alone, into the lobby.
    void anotherPlayerEnters(const std::string& name) {
        auto& client = others.emplace_back(app.dataRoot / "data");
        app.runtime->addPollable(&client);
        client.loadConfig("srv-config.xml", true);
        ASSERT_TRUE(app.logIn(client, name));
        // The server puts the player into the lobby itself, so the client needs no join request of
        // its own.
        app.server->zone().join(*app.server->zone().findUserByName(name), app.server->zone().lobby());
    }

    SrvController& controller() { return *app.root()._srv; }

    ServerAppFixture app;
    // A list, because its elements stay at the same address as more are added, and the runtime
    // keeps those addresses.
    std::list<netclient::Client> others;
    int listsShown = 0;
    std::vector<UserLobbyObject> lastList;
};

TEST_F(LobbyRoomTest, ThePlayersOwnVariablesRefreshItsIdAndPanelOthersDoNot) {
    auto* me = app.server->zone().findUserByName("anaplayer");
    ASSERT_NE(me, nullptr);
    TypedObject change;
    change.putInt("userId", 4242);
    app.server->zone().setUserVariables(*me, change);
    ASSERT_TRUE(app.runUntil([&] { return app.root().LOCAL_ID == 4242; }));
    EXPECT_EQ(controller().LOCAL_ID, 4242);
    ASSERT_TRUE(SrvController::rootLink.USER_OBJECT.has_value());
    EXPECT_EQ(SrvController::rootLink.USER_OBJECT->name, "anaplayer");

    ASSERT_NO_FATAL_FAILURE(anotherPlayerEnters("bobplayer"));
    TypedObject theirs;
    theirs.putInt("userId", 777);
    app.server->zone().setUserVariables(*app.server->zone().findUserByName("bobplayer"), theirs);
    // Leaves time for a wrong update to arrive, since the check is that nothing changes.
    app.advance(1000);
    EXPECT_EQ(app.root().LOCAL_ID, 4242) << "another user's variables are not the player's";
}

TEST_F(LobbyRoomTest, TwoMinutesInTheLobbyUnsubscribeTheGameGroupsAndAGameRoomStopsTheWait) {
    const auto unsubscribed = [&] { return app.clientLines("onGroupUnsubscribed").size(); };
    app.advance(SrvController::unsubscribeDelayMs - 2000);
    EXPECT_EQ(unsubscribed(), 0u);
    // Two groups are given up, one log line for each.
    ASSERT_TRUE(app.runUntil([&] { return unsubscribed() == 2; }));

    // Back in the lobby the wait starts again; a game room stops it.
    controller().newRoom("beach42", {}, 10, 2, true, false, 0, 0);
    ASSERT_TRUE(app.runUntil([&] { return controller().ROOM && controller().ROOM->isGame(); }));
    // A full delay and 5 s more: a wait still running would have added to the count by now.
    app.advance(SrvController::unsubscribeDelayMs + 5000);
    EXPECT_EQ(unsubscribed(), 2u);
}

TEST_F(LobbyRoomTest, ABurstOfArrivalsRefreshesTheUserListOnceAfterTheWait) {
    ASSERT_TRUE(app.runUntil([&] { return listsShown > 0; }));
    // Lets a refresh still due from the player's own arrival finish before counting.
    app.advance(3000);
    const int before = listsShown;
    for (const char* name : {"bobplayer", "carlplayer", "dianaplayer"}) {
        ASSERT_NO_FATAL_FAILURE(anotherPlayerEnters(name));
    }
    ASSERT_TRUE(app.runUntil([&] { return listsShown > before; }));
    app.advance(5000);
    // One refresh per arrival would give before + 3.
    EXPECT_LE(listsShown, before + 2) << "arrivals within the wait share one refresh";
    // The three newcomers and anaplayer.
    EXPECT_EQ(lastList.size(), 4u);
}

TEST_F(LobbyRoomTest, TheLoginModeDecidesItsParameters) {
    struct Case {
        const char* name;
        bool registering;
        bool facebook;
        const char* platform;
        std::vector<std::string> keys;
    };
    // Registration takes precedence over Facebook, and Facebook over Google. The expected keys are
    // in alphabetical order because the actual ones are sorted before the comparison.
    const Case cases[] = {
        {"plain", false, false, "ORVEX", {"pl", "plLogin"}},
        {"registration", true, false, "ORVEX", {"newUser", "pl", "plLogin"}},
        {"Facebook", false, true, "ORVEX", {"accessToken", "pl", "tokenExpires"}},
        {"Google", false, false, "GOOGLE", {"pl", "signed"}},
        {"registration over Facebook", true, true, "ORVEX", {"newUser", "pl", "plLogin"}},
        {"Facebook over Google", false, true, "GOOGLE", {"accessToken", "pl", "tokenExpires"}},
    };
    auto& root = app.root();
    root.par_code = "4/code-of-the-player";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root.registerMode = c.registering;
        root.loginFacebookMode = c.facebook;
        root.platform = c.platform;
        const auto params = SrvLobbyBusiness::loginParams(root);
        auto keys = params.keys();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(params.getText("pl"), c.platform);
        if (params.has("signed")) {
            EXPECT_EQ(params.getText("signed"), root.par_code);
        }
    }
}

TEST_F(LobbyRoomTest, ADatabaseRefusalOnTheNicknameFormReadsAsANicknameInUse) {
    auto& root = app.root();
    netclient::ClientEvent refusal;
    refusal.type = netclient::EventType::LoginError;
    refusal.code = 3;
    // The same code 3 gives two texts, chosen by the login box's frame: msgServer0 on frame 3,
    // msgServer3 on frame 1.
    for (const int frame : {3, 1}) {
        root._loginBox->stopAt(frame);
        SrvLobbyBusiness::srvOnLoginError(refusal);
        const auto texts = app.topTexts();
        const auto expected = root.lang(frame == 3 ? "msgServer0" : "msgServer3");
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << "frame " << frame;
        // Closed so that the next pass finds only its own alert.
        root.onRemoveTopPopup();
    }
}

} // namespace
} // namespace orvex::test
