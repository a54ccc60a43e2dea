/*
 * Checks the client's debug trace of sent and received frames: ordinary values stay readable,
 * secrets are masked, and with debug off there is no trace. The tests send recognisable secret
 * values over a real connection and then search all captured log lines for them.
 */
#include "ClientFixture.h"
#include "netclient/SystemMessages.h"

namespace netclient::test {
namespace {

class ClientDebugLog : public ClientFixture {
protected:
    // Looks only at lines logged so far, so call it after the traffic has been traced. The list
    // must contain each secret used in the tests; one left out would go unchecked.
    void expectNoSecretLogged() {
        for (const std::string& line : logLines) {
            for (const char* secret : {"login-pw", "register-pw", "EAAB-token", "4/auth-code"}) {
                EXPECT_EQ(line.find(secret), std::string::npos) << secret << " leaked: " << line;
            }
        }
    }
};

// The login modes of the app: registration, social network and sign-in code.
TEST_F(ClientDebugLog, LoginsOfEveryModeAreTracedWithSecretsMasked) {
    connectToPeer(true);
    TypedObject newUser;
    // This password sits two objects deep, so the masking has to descend into nested objects.
    newUser.putText("password", "register-pw");
    newUser.putText("email", "");
    TypedObject registration;
    registration.putText("pl", "ORVEX");
    registration.putObject("newUser", newUser);
    registration.putBool("plLogin", true);
    TypedObject social;
    social.putText("pl", "FACEBOOK");
    social.putText("accessToken", "EAAB-token");
    social.putLong("tokenExpires", 1700000000000);
    TypedObject google;
    google.putText("pl", "GOOGLE");
    google.putText("signed", "4/auth-code");

    client.login("ana", "login-pw", "", &registration);
    client.login("1234", "login-pw", "", &social);
    client.login("", "login-pw", "", &google);
    ASSERT_TRUE(waitForReceived(3));

    EXPECT_TRUE(logContains(R"(Client >> send >> {m: "login", user: "ana", password: <redacted>)"))
        << testing::PrintToString(logLines);
    // The expiry time is no secret and must survive, although its key also contains "token".
    EXPECT_TRUE(logContains("tokenExpires: 1700000000000"));
    expectNoSecretLogged();
    // Masking applies to the log alone: the peer still receives the real password.
    EXPECT_EQ(peer.received()[0].getObject(key::params).getObject("newUser").getText("password"),
              "register-pw");
}

TEST_F(ClientDebugLog, ReceivedFramesAreTracedWithSecretsMasked) {
    connectToPeer(true);
    TypedObject params;
    params.putText("accessToken", "EAAB-token");
    params.putInt("users", 3);
    TypedObject frame = serverFrame(msg::extension);
    frame.putText(key::command, "echo");
    frame.putObject(key::params, params);
    peer.send(frame);
    // Waits for the trace itself, since a received frame raises no other condition here.
    ASSERT_TRUE(runUntil([&] { return logContains("Client >> receive >> "); }));
    EXPECT_TRUE(logContains("users: 3"));
    expectNoSecretLogged();
}

TEST_F(ClientDebugLog, TrafficIsNotTracedWhenDebugIsOff) {
    connectToPeer(false);
    client.sendExtension("lobby.ping");
    // Once the peer has the frame it was certainly sent, so a missing trace line is not a matter
    // of timing.
    ASSERT_TRUE(waitForReceived(1));
    EXPECT_FALSE(logContains("Client >> send >> "));
}

} // namespace
} // namespace netclient::test
