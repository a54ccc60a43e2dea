/*
 * Checks the Google sign-in from both ends: the code given to the root object goes out in one
 * login message that the server logs, and a lost connection opens the sign-in again in a web view.
 * The fixture puts a fake OAuth client into the app's settings, and the tests read its recorded
 * calls along with the client's and the server's logs.
 */
#include "FakeOAuthClient.h"
#include "orvex/controllers/ServerAppFixture.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

using orvex::test::ServerAppFixture;

constexpr const char* theCode = "4/0AbCdEf-code-of-the-player";

// The app against the in-process server, with an OAuth 2.0 client that
// plays the provider's part.
class GoogleLoginTest : public ::testing::Test {
protected:
    // Both logs are searched, since the code passes through the client and the server alike.
    bool loggedAnywhere(const std::string& text) {
        return app.clientLogged(text) || !app.serverLines(text).empty();
    }

    // Must stay above app, whose factory writes it; initialised later, it could be set back to
    // null.
    FakeOAuthClient* oauth = nullptr;
    ServerAppFixture app{480, 800, [this](AppHost::Settings& settings) {
                             settings.makeOAuthClient = [this](runtime::Scheduler& scheduler) {
                                 auto made = std::make_shared<FakeOAuthClient>(scheduler);
                                 oauth = made.get();
                                 return made;
                             };
                         }};
};

TEST_F(GoogleLoginTest, TheCodeReachesTheServerAsTheSignedProofAndNoLogShowsIt) {
    auto& root = app.root();
    root.platform = "GOOGLE";
    root.onLoginForTheFirstTimeWithGoogle(theCode);
    ASSERT_TRUE(app.runUntil([&] { return !app.serverLines("Sign-in with GOOGLE").empty(); }));
    // The server has already logged the sign-in, so the login message must be in the client's log
    // by now.
    const auto sent = app.clientLines("Client >> send >> {m: \"login\"");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"(pl: "GOOGLE")"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("signed: <redacted>"), std::string::npos) << sent[0];
    EXPECT_TRUE(app.clientLogged("Google login as "));
    EXPECT_FALSE(loggedAnywhere(theCode));
}

TEST_F(GoogleLoginTest, ALostConnectionOfAGoogleLoginSignsInAgainOverTheDevice) {
    ASSERT_TRUE(app.reachLobby("gplayer"));
    // The platform changes only once the lobby is reached, so it is the loss of the connection
    // that is handled as a Google login.
    app.root().platform = "GOOGLE";
    app.stopServer();
    app.advance(500);
    ASSERT_EQ(oauth->webViews.size(), 1u);
    const auto device = app.root().deviceRect();
    EXPECT_EQ(oauth->webViews[0], runtime::Rect::of(0, 0, device.width, device.height));
    ASSERT_EQ(oauth->grants.size(), 1u);
    EXPECT_EQ(oauth->grants[0].redirectUri, "urn:ietf:wg:oauth:2.0:oob");
}

} // namespace
} // namespace app::testing
