/*
 * Drives the app through registration, login, nickname choice, lost connections and friends
 * against a server in the same process. Most tests first register a fresh player into the lobby,
 * then act on the controller, the login box or the server and run the app until a condition holds
 * or a span has passed. Results come from the callbacks set on the shared root link, from the
 * client and server logs, and from the root object's own state. The logs accumulate, so a test
 * that counts lines either clears them first or counts those of the registration as well.
 */
#include "ServerAppFixture.h"
#include "netclient/Client.h"
#include "orvex/business/SrvAchievementBusiness.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "orvex/business/SrvSocialBusiness.h"
#include "orvex/controllers/LobbyController.h"
#include "runtime/display/InputEvent.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// The app against the in-process server, with the root object's login
// operations that are not built yet stood in for as the login box does them.
class LobbyFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& link = SrvController::rootLink;
        link.showLoginBoxAgain = [this] { ++loginBoxShown; };
        // Register mode has to be off before the new controller is made, because the controller's
        // login takes its kind from it; left on, the second login would register again.
        link.onLoginForTheFirstTime = [this] {
            app.root().registerMode = false;
            app.root().newSrvController();
        };
        link.showConnectionLost = [this] { ++connectionLostShown; };
        link.actListado = [this](const std::vector<UserLobbyObject>& list) { usersListed = list; };
        link.updateRanking = [this](const std::vector<RankingRow>& rows, const std::string& type, int, int) {
            rankings.emplace_back(type, rows);
        };
        link.onUnreadAchievements = [this](const std::vector<Achievement>& list) { unread = list; };
        link.onAllAchievements = [this](const std::vector<Achievement>& list) { completed = list; };
    }

    // Only fills in the root fields that a login reads. The login itself starts with the
    // app.newController() call that follows, so the order of the two matters.
    void credentials(const std::string& name, const std::string& password, bool registering) {
        auto& root = app.root();
        root.platform = "ORVEX";
        root.registerMode = registering;
        root.par_userName = name;
        root.par_pwd = password;
        root.par_lang = "en_US";
    }

    // The pending list is also empty when no list is set, so the joined room is tested as well.
    // The controller comes first because there may be none yet.
    bool lobbyReady() {
        return app.root()._srv && app.root()._srv->LOBBY_ROOM &&
               LobbyController::checkAllFunctionsToSetLobbyAsReady().empty();
    }

    // Registration, the nickname the server recommends, and the lobby.
    void registerAndReachLobby(const std::string& name) {
        credentials(name, "pw-" + name + "-secret", true);
        app.newController();
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onNewUser >> choose a nickname"); }));
        // Frame 4 of the login box is the one with the nickname form.
        EXPECT_EQ(app.root()._loginBox->currentFrame(), 4);
        app.root()._srv->sendNewUser(name);
        // Saving the nickname leads to a second login with a new controller, which is why
        // lobbyReady looks up the root's controller on each poll instead of keeping a reference.
        ASSERT_TRUE(app.runUntil([&] { return lobbyReady(); }));
    }

    int countLines(const std::string& fragment) { return static_cast<int>(app.clientLines(fragment).size()); }

    // The login box as the player uses it: real taps and typing.
    std::shared_ptr<runtime::Node> boxPart(std::string_view path) {
        return app.root()._loginBox->findPath(path);
    }
    void tap(std::string_view path) {
        const auto node = boxPart(path);
        ASSERT_TRUE(node) << path;
        // A queued tap takes effect only when the app runs, hence the 50 ms after it.
        app.runtime->queueTapOn(*node);
        app.advance(50);
    }
    void type(std::string_view field, const std::string& text) {
        // A typed event names no target, so the tap first gives the field the focus.
        tap(field);
        app.runtime->queueInput(runtime::InputEvent::typed(text));
        app.advance(50);
    }
    std::string boxText(std::string_view path) {
        const auto field = std::dynamic_pointer_cast<runtime::TextField>(boxPart(path));
        // A missing field reads as empty text, so comparing with a non-empty string also shows
        // that the field exists.
        return field ? field->text() : "";
    }
    // The real login box takes the refusal, as it does in the game.
    void realLoginBox() {
        // Replaces the handler from SetUp. The count goes up last, so once a test sees it the box
        // has already been put back.
        SrvController::rootLink.showLoginBoxAgain = [this] {
            app.root().showLoginBoxAgain();
            ++loginBoxShown;
        };
    }

    // Counts exact matches among the texts on the top layer, which is how a pile of equal alerts
    // would show.
    int countTop(const std::string& text) {
        const auto texts = app.topTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    ServerAppFixture app;
    int loginBoxShown = 0;
    int connectionLostShown = 0;
    std::vector<UserLobbyObject> usersListed;
    // Grows by one entry per ranking answer, so the front is the first one received, while the
    // lists beside it hold just the latest answer.
    std::vector<std::pair<std::string, std::vector<RankingRow>>> rankings;
    std::vector<Achievement> unread;
    std::vector<Achievement> completed;
};

TEST_F(LobbyFlowTest, ANewPlayerRegistersSavesANicknameAndReachesTheLobby) {
    registerAndReachLobby("newbie");
    auto& root = app.root();
    EXPECT_TRUE(root._clipLobby->visible());
    EXPECT_TRUE(root.IS_LOGGED);
    ASSERT_TRUE(SrvController::rootLink.USER_OBJECT);
    EXPECT_EQ(SrvController::rootLink.USER_OBJECT->nickName, "newbie");
    ASSERT_TRUE(SrvController::rootLink.userData);
    EXPECT_EQ(SrvController::rootLink.userData->name, "newbie");
    EXPECT_EQ(countLines("registration login as newbie"), 1) << "the second login is a plain one";
    EXPECT_EQ(countLines("plain login as newbie"), 1);
    EXPECT_NE(root.LOCAL_ID, 0) << "the lobby join gives the database id";
    EXPECT_EQ(root.LOCAL_ID, root._srv->LOCAL_ID);
    EXPECT_TRUE(root.checkAllFunctionsToSetLobbyAsReady().empty());
    EXPECT_TRUE(root.checkIfFunctionIsDone("onGetListFriends"));
    // The root object works on six names and keeps their order: after the reset all six are
    // pending, and with srvOnLogin marked the front moves on to onUserVarsUpdate.
    root.resetFunctionsDone();
    EXPECT_EQ(root.checkAllFunctionsToSetLobbyAsReady().size(), 6u);
    root.setFunctionDone("srvOnLogin");
    EXPECT_EQ(root.checkAllFunctionsToSetLobbyAsReady().front(), "onUserVarsUpdate");
    // registerAndReachLobby builds the password from the name, so this exact string in a log line
    // would mean the password had been written out.
    for (const auto& line : app.clientLog) {
        EXPECT_EQ(line.find("pw-newbie-secret"), std::string::npos) << line;
    }
}

TEST_F(LobbyFlowTest, ARefusedLoginShowsOneAlertAndIsNotRetried) {
    registerAndReachLobby("victim");
    // The registration has already logged one plain login for this player; without clearing, the
    // count below would be 2.
    app.clientLog.clear();
    app.serverLog.clear();
    credentials("victim", "not-the-password", false);
    app.newController();
    ASSERT_TRUE(app.runUntil([&] { return loginBoxShown == 1; }));
    EXPECT_FALSE(app.root().IS_LOGGED);
    // A minute of running gives an unwanted retry time to show up before the counts are read.
    app.advance(60000);
    EXPECT_EQ(loginBoxShown, 1);
    EXPECT_EQ(app.serverLines("LoginService >> refuse").size(), 1u) << "one login request only";
    EXPECT_EQ(countLines("plain login as victim"), 1);
    EXPECT_EQ(app.root()._clipTop->numChildren(), 2u) << "one alert over its backdrop";
}

TEST_F(LobbyFlowTest, AfterAWrongPasswordTheRightOneFromTheSameFormLogsIn) {
    registerAndReachLobby("mender");
    realLoginBox();
    app.root().showLoginBoxAfterLogOut();
    app.advance(1000);
    tap("btnLogin");
    type("nick", "mender");
    type("pass", "not-the-password");
    tap("btnSendRegister");
    ASSERT_TRUE(app.runUntil([&] { return loginBoxShown == 1; }));
    app.advance(1000);
    EXPECT_EQ(app.root()._loginBox->currentFrame(), 3) << "the form stays as the player left it";
    EXPECT_FALSE(app.root()._loadingText->visible()) << "nothing is loading any more";
    EXPECT_EQ(boxText("nick"), "mender");
    // Taps here are real input, so the alert lying over the form is closed before the player goes
    // on typing.
    app.root().onRemoveTopPopup();
    std::dynamic_pointer_cast<runtime::TextField>(boxPart("pass"))->setText(""); // the player empties it
    type("pass", "pw-mender-secret");
    tap("btnSendRegister");
    ASSERT_TRUE(app.runUntil([&] { return lobbyReady() && app.root().IS_LOGGED; }));
    EXPECT_EQ(app.serverLines("LoginService >> refuse").size(), 1u);
    EXPECT_EQ(countLines("plain login as mender"), 3) << "after the registration: the wrong and the right";
}

TEST_F(LobbyFlowTest, ARefusedNicknameOffersTheServersRecommendationInTheForm) {
    registerAndReachLobby("taken");
    // The refusal is meant to end in the root's own nickname form, so its real handler is
    // connected here.
    SrvController::rootLink.initNickRegister = [this] { app.root().initNickRegister(); };
    credentials("second", "pw-second-secret", true);
    app.newController();
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onNewUser >> choose a nickname"); }));
    app.advance(1000);
    const auto nick = std::dynamic_pointer_cast<runtime::TextField>(boxPart("txtNick"));
    ASSERT_TRUE(nick);
    // Differs from the first player's nickname by its capital alone. The form sends "taken", which
    // is already in use, so the server refuses it.
    nick->setText("Taken");
    tap("btnSendNewUser");
    EXPECT_TRUE(app.clientLogged("cmd: \"lobby.savenewuser\", params: {nickname: \"taken\"}"))
        << "in lower case";
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onSaveNewUser >> refused"); }));
    app.advance(1000);
    EXPECT_NE(nick->text(), "Taken");
    EXPECT_FALSE(nick->text().empty()) << "the server's recommendation";
    EXPECT_FALSE(app.root()._loadingText->visible());
    EXPECT_DOUBLE_EQ(app.root()._loginBox->alpha(), 1);
    // The recommendation is sent back unedited and must be accepted as it is. The copy is compared
    // later with the nickname on the controller that reached the lobby.
    const auto recommended = nick->text();
    app.root().onRemoveTopPopup();
    tap("btnSendNewUser");
    ASSERT_TRUE(app.runUntil([&] { return lobbyReady(); }));
    EXPECT_EQ(app.root()._srv->NICKNAME, recommended);
}

TEST_F(LobbyFlowTest, ActivationReconnectsADroppedControllerButNotAfterALogOut) {
    registerAndReachLobby("waking");
    auto& root = app.root();
    root._srv->reConnect = false;
    root._clipLobby->setVisible(false); // as during a match: nothing reconnects by itself
    app.stopServer();
    ASSERT_TRUE(app.runUntil([&] { return !root._srv->srv->isConnected(); }));
    app.startServer();
    // The server is back, yet the client must still be offline after 20 s. Only then does the
    // return further down prove that the activation event caused it.
    app.advance(20000);
    ASSERT_FALSE(root._srv->srv->isConnected());
    app.device->raise(runtime::LifeCycleEvent::Activate);
    ASSERT_TRUE(app.runUntil([&] { return app.server->zone().findUserByName("waking") != nullptr; }));

    root.showLoginBoxAfterLogOut();
    app.advance(1000);
    app.clientLog.clear();
    app.device->raise(runtime::LifeCycleEvent::Activate);
    app.advance(20000);
    // This line shows that the event was handled, so the missing connect below is a decision and
    // not an event that never arrived.
    EXPECT_TRUE(app.clientLogged("ZiboMobileiOS >> openApp"));
    EXPECT_FALSE(app.clientLogged("Client >> connect")) << "the log-out's account stays out";
    EXPECT_EQ(app.server->zone().findUserByName("waking"), nullptr);
}

TEST_F(LobbyFlowTest, AStoppedServerIsRetriedAtSpreadDelaysWithOneAlertAndFoundAgain) {
    app.stopServer();
    credentials("later", "pw-later-secret", true);
    app.newController();
    app.advance(30000);
    const auto delays = app.clientLines("SrvLobbyBusiness >> reconnect >> in ");
    ASSERT_GE(delays.size(), 5u);
    for (const auto& line : delays) {
        // Takes the number after the last " in ": from a line ending in " in 3200" the cut starts
        // at "3200", four characters past the match. Text after the digits would not matter, as
        // stoll stops there.
        const auto ms = std::stoll(line.substr(line.rfind(" in ") + 4));
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 5000);
    }
    // Every failed attempt schedules exactly one new one, so both counts agree; a surplus of
    // delays would mean retries running side by side.
    EXPECT_EQ(countLines("srvOnConnection >> failed"), static_cast<int>(delays.size()));
    EXPECT_EQ(countTop(app.root().lang("CANT_CONNECT")), 1) << "the alerts do not pile up";
    app.startServer();
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onNewUser >> choose a nickname"); }));
    // Until the first success the waits ran from 0 to 5000 ms. From here on 10000 ms are the
    // least.
    EXPECT_EQ(SrvController::rootLink.TIME_RECONNECT, 10000);
}

TEST_F(LobbyFlowTest, AConnectionLostInTheLobbyLogsInAgainByItself) {
    registerAndReachLobby("steady");
    // Kept for comparing identity: the recovery must reuse this object, whereas a login from the
    // login box would put another in its place.
    const auto* controller = app.root()._srv.get();
    auto& top = *app.root()._clipTop;
    // The second round shows that the first recovery left the controller able to recover again.
    for (int loss = 1; loss <= 2; ++loss) {
        SCOPED_TRACE("loss " + std::to_string(loss));
        // The lobby stays on screen during the loss, so its visibility says nothing about a new
        // join; a room different from this one does.
        const auto roomBefore = controller->LOBBY_ROOM;
        app.stopServer();
        app.advance(500);
        ASSERT_FALSE(controller->srv->isConnected());
        // Cleared in each round, so that the single plain login expected below belongs to this
        // loss alone.
        app.clientLog.clear();
        app.startServer();
        // Longer than the 15 s limit checked after the loop, so a scheduled attempt has come due
        // by then.
        app.advance(16000);
        ASSERT_TRUE(app.runUntil([&] { return app.server->zone().findUserByName("steady") != nullptr; }));
        ASSERT_TRUE(app.runUntil([&] { return controller->LOBBY_ROOM != roomBefore; }))
            << "a fresh lobby join";
        app.advance(2000);
        EXPECT_EQ(app.root()._srv.get(), controller) << "the same controller, by itself";
        EXPECT_TRUE(controller->srv->isConnected());
        EXPECT_TRUE(app.root()._clipLobby->visible());
        EXPECT_EQ(countLines("plain login as steady"), 1);
        EXPECT_LE(top.numChildren(), 2u) << "at most one backdrop and one screen";
        EXPECT_EQ(countTop(app.root().lang("CANT_CONNECT")), 0) << "reached again, the warning is gone";
    }
    EXPECT_EQ(connectionLostShown, 0);
    for (const auto& line : app.clientLines("SrvLobbyBusiness >> reconnect >> in ")) {
        const auto ms = std::stoll(line.substr(line.rfind(" in ") + 4));
        EXPECT_GE(ms, 10000) << "after a first success the base is 10 s";
        EXPECT_LE(ms, 15000);
    }
}

TEST_F(LobbyFlowTest, ASilentServerGivesTheLostConnectionAlertWithinTheAnswerTime) {
    // It listens, so connections open, and never reads or answers.
    asio::io_context io;
    // Port 0 lets the system pick a free port. The settings can therefore be written only after
    // this, and must be in place before the controller is created and connects.
    asio::ip::tcp::acceptor silent(io, {asio::ip::address_v4::loopback(), 0});
    silent.listen();
    app.writeSettings("<SrvNetConfig><ip>127.0.0.1</ip><port>" +
                      std::to_string(silent.local_endpoint().port()) +
                      "</port><zone>rizarazAvad</zone><debug>false</debug></SrvNetConfig>");
    credentials("hush", "pw-hush-secret", false);
    auto& controller = app.newController();
    const auto bound = controller.srv->answerTimeoutMs();
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("plain login as hush"); }));
    // With the 15 s that the log line names, this stops at 14800 ms, and the 400 ms after it reach
    // 15200, just past the limit.
    app.advance(bound - 200);
    EXPECT_EQ(countLines("Client >> connectionLost"), 0) << "still inside the answer time";
    app.advance(400);
    EXPECT_EQ(countLines("Client >> connectionLost >> no answer to \"login\" within 15 s"), 1);
    EXPECT_EQ(countLines("plain login as hush"), 2) << "the one immediate retry";
    EXPECT_EQ(connectionLostShown, 0);
    // The retry went out at about 15000 ms, so its own limit falls near 30000; the clock now
    // reaches about 30200.
    app.advance(bound);
    EXPECT_EQ(connectionLostShown, 1) << "the second silence shows the lost-connection alert";
    // Five more answer times pass without a third login, so the alert really ends the automatic
    // attempts.
    app.advance(5 * bound);
    EXPECT_EQ(countLines("plain login as hush"), 2) << "the alert's OK is the player's";
    EXPECT_EQ(connectionLostShown, 1);
}

TEST_F(LobbyFlowTest, AServerThatBreaksEverySessionSeesBackedOffReconnections) {
    registerAndReachLobby("broken");
    app.clientLog.clear();
    constexpr std::int64_t stepMs = 100;
    for (std::int64_t t = 0; t < 300'000; t += stepMs) {
        // The user is missing while the client waits to reconnect, and may have no peer. A session
        // is closed at the first step that finds both.
        if (auto* user = app.server->zone().findUserByName("broken"); user != nullptr && user->peer()) {
            user->peer()->close("breaks every session");
        }
        app.advance(stepMs);
    }
    const auto logins = countLines("plain login as broken");
    // With the longest waits the first six losses take 63 s and each later one 60 s, about nine
    // logins in 300 s; with the shortest waits it is about fourteen. The limits leave some room on
    // both sides.
    EXPECT_GE(logins, 8);
    EXPECT_LE(logins, 20) << "a broken server is never hammered";
    const auto waits = app.clientLines("SrvLobbyBusiness >> reconnect >> after loss ");
    ASSERT_GE(waits.size(), 6u);
    // The ceiling doubles with each loss: 1000, 2000, 4000, 8000, 16000, 32000, then 60000 instead
    // of 64000. Each wait lies in the upper half, so the fourth is 4000 to 8000 ms. A login that
    // succeeds must not set the ceiling back, since every round here logs in before it is broken.
    std::int64_t ceiling = 1000;
    for (const auto& line : waits) {
        SCOPED_TRACE(line);
        const auto ms = std::stoll(line.substr(line.rfind(" in ") + 4));
        EXPECT_GE(ms, ceiling / 2);
        EXPECT_LE(ms, ceiling);
        ceiling = std::min<std::int64_t>(ceiling * 2, 60000);
    }
    EXPECT_EQ(connectionLostShown, 0) << "it keeps trying by itself from the lobby";
}

TEST_F(LobbyFlowTest, TwoPlayersSeeEachOtherAndBecomeFriends) {
    registerAndReachLobby("alpha");
    // The second player through the client library alone.
    netclient::Client other(app.dataRoot / "data");
    // The runtime has to poll this client too; otherwise it would make no progress while the app
    // is advanced.
    app.runtime->addPollable(&other);
    other.loadConfig("srv-config.xml", true);
    ASSERT_TRUE(app.runUntil([&] { return other.isConnected(); }));
    // These are the parameters the app sends when registering. As in the app, the nickname is
    // saved next and a second, plain login follows without newUser.
    netclient::TypedObject newUser;
    newUser.putText("password", "pw-beta");
    netclient::TypedObject params;
    params.putText("pl", "ORVEX");
    params.putObject("newUser", newUser);
    params.putBool("plLogin", true);
    other.login("betaplayer", "pw-beta", "", &params);
    ASSERT_TRUE(app.runUntil([&] { return other.mySelf() != nullptr; }));
    netclient::TypedObject nick;
    nick.putText("nickname", "betaplayer");
    other.sendExtension("lobby.savenewuser", &nick);
    app.advance(500);
    other.logout();
    app.advance(500);
    netclient::TypedObject plain;
    plain.putText("pl", "ORVEX");
    plain.putBool("plLogin", true);
    other.login("betaplayer", "pw-beta", "", &plain);
    auto listed = [&](const std::string& name) {
        return std::any_of(usersListed.begin(), usersListed.end(),
                           [&](const UserLobbyObject& u) { return u.name == name; });
    };
    ASSERT_TRUE(app.runUntil([&] { return listed("betaplayer"); }));
    EXPECT_TRUE(listed("alpha"));
    app.root()._srv->addFriend("betaplayer");
    // A reference and not a copy, so the same list is seen filling after addFriend and emptying
    // after logOut.
    auto& friends = SrvController::rootLink.LIST_FRIENDS;
    ASSERT_TRUE(app.runUntil([&] { return !friends.empty(); }));
    EXPECT_EQ(friends.front().nickname, "betaplayer");
    EXPECT_TRUE(friends.front().online);
    app.root()._srv->logOut();
    EXPECT_TRUE(friends.empty()) << "the next account must not see them";
    // The runtime was given a pointer to a local object, so it is taken out before that object
    // goes out of scope.
    app.runtime->removePollable(&other);
}

TEST_F(LobbyFlowTest, RankingAndAchievementAnswersReachTheirRecords) {
    registerAndReachLobby("ranked");
    // There is no wait here: the first ranking has to be in by the time the lobby is ready.
    ASSERT_FALSE(rankings.empty());
    EXPECT_EQ(rankings.front().first, "total");
    app.root()._srv->getCompletedAchievements();
    ASSERT_TRUE(
        app.runUntil([&] { return app.clientLogged("onExtensionResponse >> lobby.completedAchievements"); }));
    // The player may have completed nothing, in which case the loop has nothing to check; the
    // logged response above shows that the answer came.
    for (const auto& achievement : completed) {
        EXPECT_EQ(achievement.id.find("scenario"), std::string::npos);
        EXPECT_EQ(achievement.id.find("buyskin"), std::string::npos);
    }
    EXPECT_TRUE(app.clientLogged("onExtensionResponse >> lobby.unreadAchievements"));
}

} // namespace
} // namespace orvex::test
