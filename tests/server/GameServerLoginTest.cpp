#include "ServerHarness.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>

namespace server {
namespace {

namespace msg = netclient::msg;
namespace key = netclient::key;

class GameServerLoginTest : public ::testing::Test {
protected:
    // Facebook tokens are believed here: these tests are about what follows.
    ServerHarness harness{[](GameServer::Config& config) { config.trustFacebookTokens = true; }};
};

TEST_F(GameServerLoginTest, NewAccountChoosesANicknameBeforeItEntersTheLobby) {
    auto& client = harness.connect();
    client.send(Frames::login("Newbie", "pw-1234", Frames::registrationParams("pw-1234")));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::extension, "lobby.newuser"); }));

    const auto loginOk = client.take(msg::loginOk);
    ASSERT_TRUE(loginOk);
    const auto& user = loginOk->getObject(key::user);
    EXPECT_EQ(user.getText(key::name), "Newbie");
    EXPECT_EQ(loginOk->getObject(key::data).getInt("mc", -1), 0);
    for (std::string_view var : {"u", "uc", "ben", "userId", "r"}) {
        EXPECT_TRUE(user.getObject(key::vars).has(var)) << var;
    }
    EXPECT_EQ(user.getObject(key::vars).typeOf("userId"), netclient::ValueType::Double);
    const auto newUser = client.take(msg::extension, "lobby.newuser");
    EXPECT_EQ(newUser->getObject(key::params).getText("recommendedName"), "newbie");
    harness.settle();
    EXPECT_FALSE(client.has(msg::roomJoined)) << "kept out of the lobby without a nickname";

    netclient::TypedObject nick;
    nick.putText("nickname", "newbie");
    client.send(Frames::extension("lobby.savenewuser", nick));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::extension, "lobby.savenewuser"); }));
    const auto saved = client.take(msg::extension, "lobby.savenewuser")->getObject(key::params);
    EXPECT_FALSE(saved.getBool("error", true));
    EXPECT_EQ(saved.getText("nick"), "newbie");

    client.send(Frames::named(msg::logout));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::logoutOk); }));
    client.send(Frames::login("Newbie", "pw-1234", Frames::plainParams()));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::roomJoined) && client.has(msg::userVars); }));
    EXPECT_EQ(client.take(msg::loginOk)->getObject(key::user).getText(key::name), "newbie")
        << "the server user name is the nickname";
    const auto room = client.take(msg::roomJoined)->getObject(key::room);
    EXPECT_EQ(room.getInt(key::id), 1);
    EXPECT_FALSE(room.getBool(key::isGame, true));
    EXPECT_FALSE(client.closed());
}

TEST_F(GameServerLoginTest, RefusedLoginsGiveTheirCodeAndKeepTheConnection) {
    harness.lobbyUser("taken1", "right-pw");
    netclient::TypedObject google;
    google.putText("pl", "GOOGLE");
    google.putText("signed", "code");
    struct Case {
        const char* what;
        netclient::TypedObject frame;
        int code;
    };
    const Case cases[] = {
        {"wrong password", Frames::login("taken1", "wrong-pw", Frames::plainParams()), 31},
        {"unknown user", Frames::login("nobody", "pw", Frames::plainParams()), 28},
        {"another zone", Frames::login("taken1", "right-pw", Frames::plainParams(), "otherZone"), 32},
        {"google", Frames::login("", "", google), 33},
        {"registration of a taken name, other case",
         Frames::login("TAKEN1", "pw", Frames::registrationParams("pw")), 0},
        {"registration of a too short name", Frames::login("abc", "pw", Frames::registrationParams("pw")),
         30},
        {"registration of a too long name",
         Frames::login("abcdefghijklmnopqrst", "pw", Frames::registrationParams("pw")), 30},
    };
    for (const auto& c : cases) {
        auto& client = harness.connect();
        client.send(c.frame);
        ASSERT_TRUE(harness.until([&] { return client.has(msg::loginError); })) << c.what;
        EXPECT_EQ(client.take(msg::loginError)->getInt(key::code, -1), c.code) << c.what;
        EXPECT_FALSE(client.has(msg::loginOk)) << c.what;
        EXPECT_FALSE(client.closed()) << c.what;
    }
}

TEST_F(GameServerLoginTest, DuplicateNicknameIsRefusedWhateverItsCase) {
    harness.lobbyUser("holder");
    auto& client = harness.connect();
    client.send(Frames::login("second", "pw", Frames::registrationParams("pw")));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::extension, "lobby.newuser"); }));
    netclient::TypedObject nick;
    nick.putText("nickname", "HOLDER");
    client.send(Frames::extension("lobby.savenewuser", nick));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::extension, "lobby.savenewuser"); }));
    const auto answer = client.take(msg::extension, "lobby.savenewuser")->getObject(key::params);
    EXPECT_TRUE(answer.getBool("error"));
    EXPECT_EQ(answer.getInt("idmessage", -1), 0);
    EXPECT_EQ(answer.getText("recommendednick"), "holder1");
}

TEST_F(GameServerLoginTest, FacebookAccountIsMadeOnFirstSightWithItsSocialId) {
    netclient::TypedObject params;
    params.putText("pl", "FACEBOOK");
    params.putText("accessToken", "token-abc");
    params.putLong("tokenExpires", 1234);
    auto& client = harness.connect();
    client.send(Frames::login("100200300", "profile-pw", params));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::extension, "lobby.newuser"); }));
    const auto vars = client.take(msg::loginOk)->getObject(key::user).getObject(key::vars);
    EXPECT_EQ(vars.getObject("uc").getText("f"), "100200300");
}

TEST(GameServerFacebookTest, RefusedByDefaultSinceNoTokenCanBeChecked) {
    ServerHarness harness;
    netclient::TypedObject params;
    params.putText("pl", "FACEBOOK");
    params.putText("accessToken", "any-token");
    auto& client = harness.connect();
    client.send(Frames::login("100200300", "profile-pw", params));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::loginError); }));
    const auto error = client.take(msg::loginError);
    EXPECT_EQ(error->getInt(key::code, -1), 33);
    EXPECT_EQ(error->getText(key::text), "Facebook sign-in cannot be checked on this server");
    EXPECT_FALSE(harness.server->accounts().findByLogin("100200300")) << "no account was made";
}

TEST_F(GameServerLoginTest, SecondLoginOfAnAccountReplacesTheFirstSession) {
    auto& watcher = harness.lobbyUser("watcher");
    auto& first = harness.lobbyUser("twice", "pw-twice");
    ASSERT_TRUE(harness.until([&] { return watcher.has(msg::userEnter); }));
    watcher.inbox.clear();

    auto& second = harness.connect();
    second.send(Frames::login("twice", "pw-twice", Frames::plainParams()));
    ASSERT_TRUE(harness.until([&] { return second.has(msg::roomJoined) && first.closed(); }));
    ASSERT_TRUE(harness.until([&] { return watcher.has(msg::userLeave) && watcher.has(msg::userEnter); }));
    EXPECT_EQ(harness.server->zone().userCount(), 2);
}

TEST_F(GameServerLoginTest, NoSecretReachesTheLog) {
    netclient::TypedObject params;
    params.putText("pl", "FACEBOOK");
    params.putText("accessToken", "token-XYZZY");
    auto& fb = harness.connect();
    fb.send(Frames::login("555", "fb-pass-QWERTY", params));
    harness.lobbyUser("logcheck", "pw-PLUGH");
    auto& wrong = harness.connect();
    wrong.send(Frames::login("logcheck", "pw-FROTZ", Frames::plainParams()));
    ASSERT_TRUE(harness.until([&] { return wrong.has(msg::loginError) && fb.has(msg::loginOk); }));
    for (const auto& line : harness.logLines()) {
        for (std::string_view secret : {"XYZZY", "QWERTY", "PLUGH", "FROTZ"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(harness.logged("recv #1 login")) << "requests are logged at debug level";
}

} // namespace
} // namespace server
