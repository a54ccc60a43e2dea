/*
 * Plays the Google sign-in against a scripted client and checks what the app asks for, what it
 * logs and what stays off the disk. startApp writes the account's settings, then starts the app
 * with a factory that leaves the fake client in the oauth field. A test scripts the fake's answer
 * before it calls init and reads the recorded requests after advancing the clock. The last test
 * skips the sign-in and hands a code straight to the two login methods.
 */
#include "OAuth2Google.h"

#include "FakeOAuthClient.h"
#include "orvex/views/AppFixture.h"
#include "runtime/core/Runtime.h"
#include "runtime/store/LocalStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace app::testing {
namespace {

constexpr const char* clientSecret = "Zq8Rk2Lm5Np7Tv9Wx3Yb6Cd1";
constexpr const char* theCode = "4/0AbCdEf-code-of-the-player";

// The app on its start-up with the Google account in the player's folder
// and an OAuth 2.0 client that the test scripts.
class OAuth2GoogleTest : public AppFixture {
protected:
    // The fake was built on the app's scheduler, so the fixture lets go of its share before the
    // base class takes the app down.
    void TearDown() override {
        oauth.reset();
        AppFixture::TearDown();
    }

    void startApp() {
        // The stream is a temporary that closes at the end of this statement, so the settings are
        // complete on disk before start reads the folder.
        std::ofstream(home_ / "social-config.xml")
            << "<SocialConfig><google><authorizationEndpoint>https://auth.example/o</authorizationEndpoint>"
               "<tokenEndpoint>https://auth.example/token</tokenEndpoint>"
               "<scope>https://auth.example/profile</scope><clientId>zibos-client.example</clientId>"
               "<clientSecret>"
            << clientSecret << "</clientSecret></google></SocialConfig>";
        Options options;
        // The oauth field is null until the app calls this factory. The app and the test then
        // share one fake.
        options.makeOAuthClient = [this](runtime::Scheduler& scheduler) {
            oauth = std::make_shared<FakeOAuthClient>(scheduler);
            return oauth;
        };
        start(options);
        ASSERT_GE(untilMatchScreen(), 0);
    }

    // No log line, nor any file of the player's folder, holds the text.
    void expectNowhere(const std::string& secret) {
        EXPECT_FALSE(loggedContains(secret)) << secret;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
            // startApp itself writes the client secret into this settings file, so searching it
            // would fail every time.
            if (entry.is_regular_file() && entry.path().filename() != "social-config.xml") {
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
            }
        }
    }

    std::shared_ptr<FakeOAuthClient> oauth;
};

TEST_F(OAuth2GoogleTest, TheSignInAsksTheTokenOverTheDeviceAndOnlyLogsItsOutcome) {
    struct Case {
        const char* name;
        extensions::OAuthClient::TokenResult answer;
        const char* logged;
    };
    const Case cases[] = {
        {"granted", {true, "ya29.token-of-the-player", "", ""}, "OAuth2Google >> onAccessToken >> signed in"},
        {"refused",
         {false, "", "access_denied", "The player said no."},
         "access_denied: The player said no."},
    };
    startApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fake serves both cases. Its records are emptied here so that the counts of one below
        // belong to the current case.
        oauth->answer = c.answer;
        oauth->webViews.clear();
        oauth->grants.clear();
        bool calledBack = false;
        root().newOAuth2Google().init(root()._clipTop, runtime::Rect::of(30, 40, 450, 800),
                                      [&calledBack](const std::string&) { calledBack = true; });
        advance(100);
        ASSERT_EQ(oauth->webViews.size(), 1u);
        // The web view keeps the size it was given but not the position: (30, 40, 450, 800)
        // becomes (0, 0, 450, 800).
        EXPECT_EQ(oauth->webViews[0], runtime::Rect::of(0, 0, 450, 800));
        ASSERT_EQ(oauth->grants.size(), 1u);
        const auto& grant = oauth->grants[0];
        EXPECT_EQ(grant.account.authorizationEndpoint, "https://auth.example/o");
        EXPECT_EQ(grant.account.tokenEndpoint, "https://auth.example/token");
        EXPECT_EQ(grant.account.scope, "https://auth.example/profile");
        EXPECT_EQ(grant.account.clientId, "zibos-client.example");
        EXPECT_EQ(grant.account.clientSecret, clientSecret);
        EXPECT_EQ(grant.redirectUri, "urn:ietf:wg:oauth:2.0:oob");
        EXPECT_TRUE(loggedContains(c.logged));
        EXPECT_FALSE(calledBack) << "no authorisation code comes back from the sign-in";
        EXPECT_EQ(controllersMade_, 0);
    }
    expectNowhere("ya29.token-of-the-player");
    expectNowhere(clientSecret);
}

TEST_F(OAuth2GoogleTest, TheDesktopsStandInHasNoClientAndAsksNothing) {
    start();
    ASSERT_GE(untilMatchScreen(), 0);
    root().newOAuth2Google().init(root()._clipTop, root().deviceRect());
    advance(100);
    EXPECT_TRUE(loggedContains("no OAuth 2.0 client on this device"));
    // The missing line shows that init gave up before it asked for a token.
    EXPECT_FALSE(loggedContains("OAuthClient >> getAccessToken"));

    extensions::OAuthClient standIn(rt().scheduler());
    EXPECT_FALSE(standIn.isSupported());
    // An empty optional means no answer yet, which a failed result could not express. The callback
    // writes to it by reference, so it has to outlive the advance below.
    std::optional<extensions::OAuthClient::TokenResult> result;
    standIn.getAccessToken({}, [&result](const auto& answer) { result = answer; });
    EXPECT_FALSE(result) << "the answer comes on a later tick";
    advance(50);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(result->errorCode, "unsupported");
}

TEST_F(OAuth2GoogleTest, AGoogleCodeLogsInOnTheGooglePlatformWithAnEmptyName) {
    struct Case {
        const char* name;
        void (ZiboMobileiOS::*login)(const std::string&);
        bool remembered;
    };
    const Case cases[] = {
        {"first time", &ZiboMobileiOS::onLoginForTheFirstTimeWithGoogle, true},
        {"again", &ZiboMobileiOS::onGooglePlusEnter, false},
    };
    startApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves googleCred in the store. Without this clearing the second case
        // would find it and fail.
        root().SO->clear();
        root().platform = "GOOGLE";
        // Both fields start filled, so finding them empty afterwards proves that the login cleared
        // them.
        root().par_userName = "someone";
        root().par_pwd = "their-password";
        const int before = controllersMade_;
        (root().*c.login)(theCode);
        EXPECT_EQ(controllersMade_, before + 1);
        EXPECT_EQ(root().platform, "GOOGLE");
        EXPECT_EQ(root().par_code, theCode);
        EXPECT_EQ(root().par_zone, "rizarazAvad");
        EXPECT_EQ(root().par_userName, "");
        EXPECT_EQ(root().par_pwd, "");
        EXPECT_EQ(root().SO->has("googleCred"), c.remembered);
    }
    root().platform.clear();
    root().onGooglePlusEnter(theCode);
    EXPECT_EQ(root().platform, "GOOGLE") << "entering with a code chooses the platform";
    expectNowhere(theCode);
}

} // namespace
} // namespace app::testing
