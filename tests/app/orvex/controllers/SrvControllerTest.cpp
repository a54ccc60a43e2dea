/*
 * Checks the connection side of a controller against the in-process server: reading the settings
 * file, connecting, pinging, switching listeners and giving way to a successor. Each test has its
 * own fixture, makes controllers through the root object, moves virtual time and judges the
 * outcome largely by lines in the client and server logs. Those logs grow until a test clears
 * them, so a count covers everything since the last clear.
 */
#include "ServerAppFixture.h"
#include "orvex/controllers/LobbyController.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

class SrvControllerTest : public ::testing::Test {
protected:
    ServerAppFixture app;

    // Counts over the whole server log, so the expected numbers add up in the course of a test.
    std::size_t pings(const std::string& who) {
        return app.serverLines("recv " + who + " lobby.ping").size();
    }
};

TEST_F(SrvControllerTest, ConnectsWithTheSettingsFileAndPingsEvery120Seconds) {
    // The ping timer starts with the controller, not at the login.
    const auto start = app.runtime->clock().nowMs();
    auto& controller = app.newController();
    EXPECT_EQ(controller.myPathConfig, "srv-config.xml");
    ASSERT_TRUE(app.runUntil([&] { return controller.srv->isConnected(); }));
    EXPECT_EQ(controller.srv->settings().zone, "rizarazAvad");
    EXPECT_TRUE(app.clientLogged("SrvLobbyBusiness >> srvOnConfigLoadSuccess"));
    EXPECT_TRUE(app.clientLogged("SrvLobbyBusiness >> srvOnConnection >> plain login as"));
    ASSERT_TRUE(app.logIn(controller, "pinger"));
    ASSERT_LT(app.runtime->clock().nowMs() - start, 119000) << "logged in before the first ping";
    // Goes to 119 s after the start, however long the login took; the assertion above keeps this
    // step from being negative. The later steps end at 121, 241 and 481 s, each a second past a
    // multiple of 120, which gives 1, 2 and 4 pings.
    app.advance(120000 - 1000 - (app.runtime->clock().nowMs() - start));
    EXPECT_EQ(pings("pinger"), 0u) << "nothing before 120 s";
    app.advance(2000);
    EXPECT_EQ(pings("pinger"), 1u);
    app.advance(120000);
    EXPECT_EQ(pings("pinger"), 2u);
    app.advance(240000);
    EXPECT_EQ(pings("pinger"), 4u);
}

TEST_F(SrvControllerTest, ThePingRunsBeforeAnyLogin) {
    app.newController();
    // One second past the first ping, which reaches the server without a login and is logged there
    // as ignored.
    app.advance(121000);
    EXPECT_EQ(app.serverLines("lobby.ping: ignored before login").size(), 1u);
}

TEST_F(SrvControllerTest, ASecondControllerSilencesTheFirst) {
    auto& first = app.newController();
    ASSERT_TRUE(app.logIn(first, "first"));
    auto kept = app.root()._srv; // still alive, as a screen might hold it
    auto& second = app.newController();
    EXPECT_FALSE(kept->isLive());
    EXPECT_TRUE(second.isLive());
    EXPECT_FALSE(kept->srv->isConnected());
    EXPECT_FALSE(kept->TIMER_PING->running());
    ASSERT_TRUE(app.logIn(second, "second"));
    app.clientLog.clear();
    // Whatever the first connection might still carry acts no more.
    kept->onPanelConnectClick();
    kept->later(10, [] { ADD_FAILURE() << "a retired controller's delayed call ran"; });
    // 250 s cover two ticks of the second controller's timer, at 120 and 240 s. The server log was
    // not cleared, so the empty result for the first user also covers the time before the change.
    app.advance(250000);
    EXPECT_TRUE(app.serverLines("recv first lobby.ping").empty());
    EXPECT_EQ(app.serverLines("recv second lobby.ping").size(), 2u);
    EXPECT_EQ(app.server->zone().findUserByName("first"), nullptr) << "the old session is closed";
    auto* user = app.server->zone().findUserByName("second");
    ASSERT_NE(user, nullptr);
    app.server->zone().sendExtension(*user, "version", [] {
        netclient::TypedObject p;
        p.putText("version", "7.1");
        return p;
    }());
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("VersionServer:7.1"); }));
    EXPECT_EQ(app.clientLines("VersionServer:7.1").size(), 1u) << "one controller acts on it";
}

TEST_F(SrvControllerTest, ASettingsFileThatFailsReportsOnlyTheFailure) {
    // An empty file, an empty address and malformed XML. The client log is cleared for each, or
    // the failure line of one text would satisfy the check for the next.
    for (const char* text : {"", "<SrvNetConfig><ip></ip><port>9934</port></SrvNetConfig>", "<not xml"}) {
        app.writeSettings(text);
        app.clientLog.clear();
        auto& controller = app.newController();
        app.advance(1000);
        EXPECT_TRUE(app.clientLogged("SrvLobbyBusiness >> srvOnConfigLoadFailure")) << text;
        EXPECT_FALSE(app.clientLogged("srvOnConfigLoadSuccess")) << text;
        EXPECT_FALSE(app.clientLogged("srvOnConnection")) << text;
        EXPECT_FALSE(controller.srv->isConnected());
    }
}

TEST_F(SrvControllerTest, ARefusedConnectionEndsInAFailedConnectionEvent) {
    // Read before the stop, which destroys the server object. The port stays bound with no
    // listener behind it, so the connection is refused.
    const auto port = app.server->port();
    app.stopServer();
    app.writeSettings("<SrvNetConfig><ip>127.0.0.1</ip><port>" + std::to_string(port) +
                      "</port><zone>rizarazAvad</zone><debug>true</debug></SrvNetConfig>");
    auto& controller = app.newController();
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("srvOnConnection >> failed"); }));
    EXPECT_TRUE(app.clientLogged("srvOnConfigLoadSuccess"));
    EXPECT_FALSE(controller.srv->isConnected());
}

TEST_F(SrvControllerTest, RoomListenersSwitchOffAndOnAsAGroup) {
    auto& controller = app.newController();
    const netclient::EventType group[] = {
        netclient::EventType::RoomAdded,     netclient::EventType::RoomCreationError,
        netclient::EventType::RoomJoin,      netclient::EventType::RoomJoinError,
        netclient::EventType::RoomRemove,    netclient::EventType::RoomVariablesUpdate,
        netclient::EventType::UserEnterRoom, netclient::EventType::UserExitRoom};
    auto all = [&](bool expected) {
        for (auto type : group) {
            EXPECT_EQ(controller.srv->hasEventListener(type, &controller), expected) << eventTypeName(type);
        }
    };
    all(true);
    // Each switch is called twice because a repeat must not flip the state back. The extension
    // listener is outside the group and has to stay on.
    controller.desactivateRoomsUpdate();
    controller.desactivateRoomsUpdate();
    all(false);
    EXPECT_TRUE(controller.srv->hasEventListener(netclient::EventType::ExtensionResponse, &controller));
    controller.activateRoomsUpdate();
    controller.activateRoomsUpdate();
    all(true);
    controller.desactivateUserExitRoom();
    EXPECT_FALSE(controller.srv->hasEventListener(netclient::EventType::UserExitRoom, &controller));
    controller.activateUserExitRoom();
    EXPECT_TRUE(controller.srv->hasEventListener(netclient::EventType::UserExitRoom, &controller));
    controller.removeUserVarsUpdate();
    EXPECT_FALSE(controller.srv->hasEventListener(netclient::EventType::UserVariablesUpdate, &controller));
}

TEST_F(SrvControllerTest, EachControllerStartsAFreshChecklist) {
    app.newController();
    // The checklist is static and outlives a controller, so this mark would still be set if making
    // the second controller did not renew the list.
    LobbyController::setFunctionDone("srvOnLogin");
    app.newController();
    EXPECT_EQ(LobbyController::checkAllFunctionsToSetLobbyAsReady().size(), 6u);
    EXPECT_FALSE(LobbyController::checkIfFunctionIsDone("srvOnLogin"));
}

TEST_F(SrvControllerTest, TheTrafficLogNeverShowsLoginSecrets) {
    auto& controller = app.newController();
    ASSERT_TRUE(app.logIn(controller, "secretive"));
    app.advance(1000);
    // Proves that the login request was logged at all; without it the search below would also pass
    // on an empty log.
    ASSERT_TRUE(app.clientLogged("Client >> send >> {m: \"login\""));
    for (const auto& line : app.clientLog) {
        EXPECT_EQ(line.find("pw-secretive-secret"), std::string::npos) << line;
    }
}

} // namespace
} // namespace orvex::test
