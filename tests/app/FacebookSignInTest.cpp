/*
 * Drives the login box with a scripted social network and checks what a sign-in asks for, what it
 * leaves on the root object and what the player is told when it fails. Most tests go through
 * startApp(), which builds a fresh fake for each start, then tap the button and advance the clock
 * so that the scripted answers can arrive. Results are read from the fake's records, the root's
 * fields and the number of controllers made.
 */
#include "FacebookSignIn.h"

#include "FakeSocialNetwork.h"
#include "orvex/views/AppFixture.h"
#include "runtime/store/CredentialStore.h"
#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

// Serves both as the default graph answer and as the input to the expected password, so the two
// always agree.
const nlohmann::json profile{{"id", "1017"},
                             {"locale", "es_ES"},
                             {"updated_time", "2026-12-01T10:00:00+0000"},
                             {"email", "ana@example.org"}};

// The login box of a first start, with a social network that the test scripts.
class FacebookSignInTest : public AppFixture {
protected:
    // The network must go before the clock it schedules on.
    void TearDown() override {
        facebook.reset();
        AppFixture::TearDown();
    }

    // Can be called again within a test: it drops the old fake and stops the running app first.
    // Flags are seeded while the app is stopped, so the new start finds them in its store.
    void startApp(bool sessionOpen = false, bool offline = false,
                  const std::vector<std::pair<std::string, bool>>& flags = {}) {
        facebook.reset();
        stop();
        if (!flags.empty()) {
            seedStore({}, flags);
        }
        Options options;
        options.offline = offline;
        // Runs during start() and copies graphAnswers into the new fake, so a test has to set its
        // answers before calling startApp(). Settings made on the fake itself have to come after
        // it.
        options.makeFacebook = [this, sessionOpen](runtime::Scheduler& scheduler) {
            facebook = std::make_shared<FakeSocialNetwork>(scheduler);
            facebook->sessionOpen = sessionOpen;
            facebook->graphAnswers = graphAnswers;
            return facebook;
        };
        start(options);
        // A failed ASSERT in this helper returns from the helper only; the calling test goes on.
        ASSERT_GE(untilMatchScreen(), 0);
        ASSERT_GE(advanceUntil([this] { return laidOut(); }, 10000), 0);
        advance(200);
    }

    void tapFacebook() { tap(root()._loginBox->findPath("btnFacebook")); }

    bool alertSays(const std::string& text) {
        const auto alert = topAlert();
        return alert && textOf(alert, "txt") == text;
    }

    std::deque<nlohmann::json> graphAnswers{profile};
    std::shared_ptr<FakeSocialNetwork> facebook;
};

// Uses plain start() rather than startApp(), so no fake network is installed.
TEST_F(FacebookSignInTest, WithoutSupportTheDeviceSaysSoAndNothingLogsIn) {
    start();
    ASSERT_GE(untilMatchScreen(), 0);
    ASSERT_GE(advanceUntil([this] { return laidOut() && root()._loginBox->visible(); }, 10000), 0);
    tapFacebook();
    EXPECT_TRUE(alertSays("We can't open your Facebook user from this device."));
    EXPECT_EQ(controllersMade_, 0);
}

TEST_F(FacebookSignInTest, ATapOpensASessionReadsTheProfileAndLogsInOnTheSocialPlatform) {
    startApp();
    // Puts the root in the middle of a registration, so that the check below shows the sign-in
    // clearing it.
    root().registerMode = true;
    root().registerModeProccess = true;
    tapFacebook();
    advance(100);
    EXPECT_EQ(facebook->askedPermissions, (std::vector<std::string>{"email", "user_friends"}));
    EXPECT_EQ(facebook->graphPaths, (std::vector<std::string>{"GET /v2.2/me"}));
    EXPECT_EQ(controllersMade_, 1);
    EXPECT_EQ(root().platform, "FACEBOOK");
    EXPECT_TRUE(root().loginFacebookMode);
    EXPECT_FALSE(root().registerMode) << "the sign-in ends a registration that was begun";
    EXPECT_EQ(root().par_userName, "1017");
    EXPECT_EQ(root().par_email, "ana@example.org");
    EXPECT_EQ(root().par_lang, "es_ES");
    EXPECT_EQ(root().par_zone, "rizarazAvad");
    EXPECT_EQ(root().par_pwd, FacebookSignIn::loginPassword(profile));
    EXPECT_EQ(root().par_accessToken, "token-of-the-session");
    EXPECT_EQ(root().par_tokenExpires, 1893456000);
    EXPECT_FALSE(root()._loginBox->visible());
    EXPECT_TRUE(root()._loadingText->visible());
    // This is the flag that AStoredLinkLogsInByItselfOnlyWithAnOpenSession seeds to get a login
    // without a tap.
    EXPECT_EQ(root().SO->getBool("facebookLink"), true);
    EXPECT_FALSE(root().IS_LOGGED) << "only the server's login logs the player in";
    runtime::CredentialStore credentials(home_);
    EXPECT_FALSE(credentials.get("zibos001", "p")) << "the profile's password stays in memory";
}

TEST_F(FacebookSignInTest, AnErroneousProfileIsAskedOnceMoreThenThePlayerIsTold) {
    // The first answer is an error, so the profile is asked for again, this time on the path
    // without a version; the second answer is good and the login goes ahead.
    graphAnswers = {{{"error", "first"}}, profile};
    startApp(true);
    tapFacebook();
    advance(100);
    EXPECT_EQ(facebook->graphPaths, (std::vector<std::string>{"GET /v2.2/me", "GET /me"}));
    EXPECT_EQ(controllersMade_, 1);

    // Now both answers are errors. There is no third request, and the message inside the last
    // error is what the alert shows.
    graphAnswers = {{{"error", "first"}}, {{"error", {{"message", "Session expired"}}}}};
    startApp(true);
    // Taken after the restart, so only a controller made by the tap could change the count.
    const int before = controllersMade_;
    tapFacebook();
    advance(100);
    EXPECT_EQ(facebook->graphPaths.size(), 2u);
    EXPECT_EQ(controllersMade_, before);
    EXPECT_TRUE(alertSays("Session expired"));
    EXPECT_TRUE(root()._loginBox->visible());
}

TEST_F(FacebookSignInTest, ARefusedSessionShowsTheNetworksWordsAndTheBoxStays) {
    startApp();
    // Set after startApp(), because the fake exists only from then on, and before the tap that
    // uses it.
    facebook->sessionAnswer = {false, true, "The player said no."};
    tapFacebook();
    advance(100);
    EXPECT_TRUE(alertSays("The player said no."));
    EXPECT_TRUE(facebook->graphPaths.empty());
    EXPECT_EQ(controllersMade_, 0);
}

TEST_F(FacebookSignInTest, AStoredLinkLogsInByItselfOnlyWithAnOpenSession) {
    // Neither start in this test is followed by a tap. The first has the stored link but no open
    // session and stays at the login box; the second has both and logs in.
    startApp(false, false, {{"facebookLink", true}});
    EXPECT_TRUE(facebook->askedPermissions.empty()) << "no session is opened without a tap";
    EXPECT_EQ(controllersMade_, 0);
    EXPECT_TRUE(root()._loginBox->visible());

    startApp(true, false, {{"facebookLink", true}});
    EXPECT_EQ(controllersMade_, 1);
    EXPECT_EQ(root().platform, "FACEBOOK");
}

TEST_F(FacebookSignInTest, WithoutANetworkNothingHappens) {
    // The second argument starts the app offline; the fake is still installed, so its empty list
    // shows that the tap never reached it.
    startApp(false, true);
    tapFacebook();
    advance(100);
    EXPECT_TRUE(facebook->askedPermissions.empty());
    EXPECT_EQ(controllersMade_, 0);
}

TEST(FacebookSignInPassword, JoinsIdLocaleUpdateTimeAndEmailAndSkipsWhatIsMissing) {
    EXPECT_EQ(FacebookSignIn::loginPassword(profile), "1017es_ES2026-12-01T10:00:00+0000ana@example.org");
    // A locale that is a number is skipped like a missing field, which leaves only the id.
    EXPECT_EQ(FacebookSignIn::loginPassword({{"id", "7"}, {"locale", 5}}), "7");
}

} // namespace
} // namespace app::testing
