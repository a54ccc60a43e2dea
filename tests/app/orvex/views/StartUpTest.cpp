/*
 * Launches the app on a prepared home and data root, steps time forward and checks what is on
 * screen at given moments. Stored data and options have to be in place before start, since the
 * start-up acts on them. The waiting helpers give the time in milliseconds at which a condition
 * came true, so a delay is the difference between two results, and a result above zero means the
 * wait succeeded. The path runs from the presentation to the match screen, then to either a login
 * or the first layout with the login box.
 */
#include "AppFixture.h"
#include "orvex/views/GameView.h"
#include "runtime/art/LoadQueue.h"
#include "runtime/art/Loader.h"
#include "runtime/store/CredentialStore.h"
#include "runtime/store/LocalStore.h"

#include <fstream>
#include <iterator>

namespace app::testing {
namespace {

using StartUpTest = AppFixture;

TEST_F(StartUpTest, BuildsTheSevenLayersInOrderWithTheLobbyHidden) {
    start();
    auto& r = root();
    // This has to stop the test on failure, because the loop below reads childAt(0) to childAt(6).
    ASSERT_EQ(r.numChildren(), 7u);
    const std::vector<std::shared_ptr<runtime::Node>> expected = {
        r.clipBg, r._clipLobby, r._menuMobile, r._clipTutorial, r.clipGame, r.clipLoader, r._clipTop};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.childAt(i), expected[i]) << "layer " << i;
    }
    EXPECT_FALSE(r._clipLobby->visible());
    EXPECT_FALSE(r._menuMobile->visible());
    EXPECT_FALSE(r._clipTutorial->visible());
    EXPECT_FALSE(r._loginBox->visible());
    const std::vector<std::shared_ptr<runtime::Node>> startup = {
        r._initBrands, r._bgPresentation, r._logo, r._ncPresentation, r._loginBox, r._loadingText};
    // Only the first six places are compared, so further clips behind them in the loader layer
    // would not fail the test.
    for (std::size_t i = 0; i < startup.size(); ++i) {
        EXPECT_EQ(r.clipLoader->childAt(i), startup[i]) << "start-up clip " << i;
    }
    // The nullptr default turns a missing ROOT field into a failed comparison.
    EXPECT_EQ(r._clipLobby->fieldOr<ZiboMobileiOS*>("ROOT", nullptr), &r);
    EXPECT_EQ(r.OS, "android");
}

TEST_F(StartUpTest, MatchScreenWaitsForThePresentationThenComesWithinHalfASecond) {
    start();
    const auto finished = advanceUntil([this] { return root().presentationFinished(); }, 20000, 1);
    ASSERT_GT(finished, 0);
    EXPECT_EQ(root().GAME, nullptr);
    const auto made = untilMatchScreen();
    // Strictly later: with the presentation over at 9000, the match screen may be made from 9001
    // to 9500.
    EXPECT_GT(made, finished);
    EXPECT_LE(made - finished, 500);
    EXPECT_FALSE(root().GAME->_art->visible());
    EXPECT_NE(root()._assetsQueue->content("bg17"), nullptr);
}

TEST_F(StartUpTest, ThePromotionStandsAcrossTheFootOfTheScreen) {
    start();
    // Declared outside the wait because the condition fills it in on each poll and the checks
    // below go on using it.
    std::shared_ptr<runtime::Loader> promo;
    ASSERT_GT(advanceUntil(
                  [&] {
                      promo = root()._ncPresentation->childAs<runtime::Loader>("generic");
                      return promo && promo->visible();
                  },
                  5000),
              0)
        << "the promotion's art loads";
    auto art = std::dynamic_pointer_cast<runtime::Container>(promo->content());
    ASSERT_NE(art, nullptr);
    const auto& stage = rt().stage();
    // The lowest twentieth of the art hangs below the screen. On a stage 800 high, art 200 tall
    // belongs at y 610, since 610 + 190 = 800, and its last 10 units fall past the edge.
    EXPECT_NEAR(art->y() + 0.95 * art->height(), stage.fullScreenHeight(), 0.5);
    // The child's width is in the art's own units, so the art's scale has to be applied before
    // comparing it with the stage. The tolerance is a hundredth of the stage width plus half a
    // unit: 8.5 on a stage 800 wide.
    const double bgWidth = art->childByName("bg")->width() * art->scaleX();
    EXPECT_NEAR(bgWidth, stage.fullScreenWidth(), stage.fullScreenWidth() / 100 + 0.5);
}

TEST_F(StartUpTest, FailedBoardSkinsAreLoggedAndTheStartUpGoesOn) {
    Options options;
    options.dataRoot = dataRootWithout({"assets/skins"});
    start(options);
    // A failed skin has to count as dealt with; if the start-up waited for it to succeed, the
    // match screen would not be reached.
    EXPECT_GT(untilMatchScreen(), 0);
    EXPECT_TRUE(loggedContains("error occured with bg0"));
    EXPECT_TRUE(loggedContains("error occured with bg17"));
    EXPECT_GT(advanceUntil([this] { return laidOut(); }, 6000), 0);
}

TEST_F(StartUpTest, IntroShowsTheLogoAtFrame128AndFinishesTwoSecondsLater) {
    start();
    auto& r = root();
    EXPECT_EQ(r._initBrands->currentFrame(), 2);
    // The delay below is measured from this moment, so the length of the brands clip may change,
    // within the 10 s limit, without upsetting it.
    const auto logo = advanceUntil([&r] { return r._logo->visible(); }, 10000, 1);
    ASSERT_GT(logo, 0);
    EXPECT_FALSE(r._initBrands->visible());
    EXPECT_TRUE(r._bgPresentation->visible());
    EXPECT_FALSE(r.presentationFinished());
    const auto finished = advanceUntil([&r] { return r.presentationFinished(); }, 3000, 1);
    EXPECT_NEAR(static_cast<double>(finished - logo), 2000, 20);
}

TEST_F(StartUpTest, EmptyStoreShowsTheLoginBoxFourSecondsAfterTheMatchScreen) {
    start();
    const auto made = untilMatchScreen();
    const auto layout = advanceUntil([this] { return laidOut(); }, 6000);
    // A wait that timed out needs no check of its own here, as the difference would then fall far
    // outside 3980 to 4020.
    EXPECT_NEAR(static_cast<double>(layout - made), 4000, 20);
    auto& r = root();
    EXPECT_TRUE(r._loginBox->visible());
    EXPECT_EQ(r._loginBox->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(r._loginBox->alpha(), 1);
    EXPECT_NEAR(r._loginBox->width(), 225, 0.5);
    EXPECT_EQ(textOf(r._loginBox, "btnLogin.txt"), "LOG IN");
    EXPECT_EQ(controllersMade_, 0);
    // The presentation goes 1.5 s after the layout; the logo stays beside the box.
    advance(1600);
    EXPECT_FALSE(r._bgPresentation->visible());
    EXPECT_FALSE(r._loadingText->visible());
    EXPECT_TRUE(r._logo->visible());
}

TEST_F(StartUpTest, StoredNickLogsInOneSecondAfterTheLanguageStepWithTheStoredPassword) {
    // The nick goes in with the settings while the password is handed over separately, because the
    // two are kept in different stores.
    seedStore({{"u", "pepe"}}, {}, "s3cret-pass");
    start();
    const auto made = untilMatchScreen();
    // The language file arrived long before: the login starts within 100 ms of the match screen.
    const auto fading = advanceUntil([this] { return root()._loginBox->alpha() == 0; }, 500, 1);
    ASSERT_GT(fading, 0);
    EXPECT_LE(fading - made, 100);
    const auto connected = advanceUntil([this] { return controllersMade_ == 1; }, 1500, 1);
    // An alpha of 0 marks the start of the login, and the first controller marks the connection,
    // so this is the pause between them.
    EXPECT_NEAR(static_cast<double>(connected - fading), 1000, 20);
    EXPECT_EQ(root().par_userName, "pepe");
    EXPECT_EQ(root().par_pwd, "s3cret-pass");
    EXPECT_EQ(root().platform, "ORVEX");
    EXPECT_FALSE(root()._loginBox->visible());
    // While the login runs, the layout waits for the player's name.
    advance(6000);
    // Six seconds is longer than the four after which an empty store gets its layout, so the
    // running login is what holds it back.
    EXPECT_FALSE(laidOut());
    EXPECT_FALSE(loggedContains("s3cret-pass"));
}

TEST_F(StartUpTest, FacebookLinkTakesPrecedenceOverAStoredNick) {
    seedStore({{"u", "pepe"}}, {{"facebookLink", true}}, "s3cret-pass");
    start();
    untilMatchScreen();
    // Long enough to expose a login by nick, which would have made its controller about 1100 ms
    // after the match screen: up to 100 to start and 1000 to connect.
    advance(3000);
    EXPECT_EQ(root().platform, "FACEBOOK");
    // This desktop's social network is not supported, and the player is told.
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(textOf(topAlert(), "txt"), "We can't open your Facebook user from this device.");
    EXPECT_EQ(controllersMade_, 0);
}

// One start where no login takes place: the stored nick, whether the network is missing, and
// whether the player is to see an alert. The field what becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct UnsettledStart {
    const char* what;
    const char* nick;
    bool offline;
    bool warns;

    // GoogleTest finds this by argument lookup and prints the case by name; without it a failure
    // would show the struct's raw bytes.
    friend void PrintTo(const UnsettledStart& c, std::ostream* out) { *out << c.what; }
};

// AppFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UnsettledStartTest : public AppFixture, public ::testing::WithParamInterface<UnsettledStart> {};

// A stored nick whose login never comes must not leave the player on the presentation.
TEST_P(UnsettledStartTest, LaysTheLoginBoxOutAtTheFirstLayout) {
    const auto& param = GetParam();
    seedStore({{"u", param.nick}}, {}, "s3cret-pass");
    Options options;
    options.offline = param.offline;
    start(options);
    const auto made = untilMatchScreen();
    const auto layout = advanceUntil([this] { return laidOut(); }, 6000);
    ASSERT_GT(layout, 0);
    // Only an upper limit, 4 s plus 20 ms of tolerance, so an earlier layout passes too.
    EXPECT_LE(layout - made, 4020);
    auto& r = root();
    EXPECT_TRUE(r._loginBox->visible());
    EXPECT_DOUBLE_EQ(r._loginBox->alpha(), 1);
    EXPECT_EQ(controllersMade_, 0);
    auto alert = topAlert();
    EXPECT_EQ(alert != nullptr, param.warns);
    if (alert) {
        EXPECT_EQ(textOf(alert, "title"), r.lang("ERROR_TITLE"));
        EXPECT_EQ(textOf(alert, "txt"), r.lang("CANT_CONNECT"));
    }
}

// The first two nicks count as no user at all, so there is no login and no alert even with a
// password stored. The third is a usable nick that fails for want of a network, and is the one
// case that warns.
INSTANTIATE_TEST_SUITE_P(Cases, UnsettledStartTest,
                         ::testing::Values(UnsettledStart{"TuNick", "TU NICK", false, false},
                                           UnsettledStart{"YourNick", "YOUR NICK", false, false},
                                           UnsettledStart{"NoNetwork", "pepe", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(StartUpTest, MissingLanguageFileLeavesAnAlertThatClosesAndNoBackdrop) {
    // A data root with the art and sounds but without the language files.
    const auto data = home_ / "data-root";
    // Made first because the links below need their parent directory. It stays empty, which is
    // what makes the language file fail to load, while the links supply the real art and sounds
    // without copying them.
    std::filesystem::create_directories(data / "data");
    std::filesystem::create_directory_symlink(std::filesystem::path(ZIBOS_DATA_ROOT) / "assets",
                                              data / "assets");
    std::filesystem::create_directory_symlink(std::filesystem::path(ZIBOS_DATA_ROOT) / "sounds",
                                              data / "sounds");
    // With this nick and password a login would normally follow, which gives the check for no
    // controllers its meaning.
    seedStore({{"u", "pepe"}}, {}, "s3cret-pass");
    Options options;
    options.dataRoot = data;
    start(options);
    advance(100);
    auto alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(textOf(alert, "txt"), "onXMLLoadError >> 8");
    EXPECT_EQ(textOf(alert, "btnUnique.txt"), "OK");
    tap(alert->childByName("btnUnique"));
    // An empty top layer proves that the backdrop went together with the alert.
    EXPECT_EQ(root()._clipTop->numChildren(), 0u);
    // No language, so no automatic login; the login box comes at the first layout.
    untilMatchScreen();
    EXPECT_GT(advanceUntil([this] { return laidOut(); }, 6000), 0);
    EXPECT_TRUE(root()._loginBox->visible());
    EXPECT_EQ(controllersMade_, 0);
}

TEST_F(StartUpTest, PlaceholderPasswordClearsTheWholeStoreAtStart) {
    // This password alone triggers the clearing; the nick and both settings are there to show that
    // everything goes with it.
    seedStore({{"u", "pepe"}}, {{"musicOn", false}, {"helpRound1", true}}, "Contraseña");
    start();
    EXPECT_FALSE(root().SO->has("u"));
    EXPECT_FALSE(root().SO->has("helpRound1"));
    // The saved false was wiped, so the default of true is back.
    EXPECT_TRUE(root().MUSIC_ON);
    // A separate store opened on the same home, so the check does not go through the app's own
    // objects.
    runtime::CredentialStore credentials(home_);
    EXPECT_FALSE(credentials.get("zibos001", "p").has_value());
}

TEST_F(StartUpTest, RealPasswordKeepsTheStoreAndNeverReachesTheSettingsFile) {
    seedStore({{"u", "pepe"}}, {{"musicOn", false}}, "s3cret-pass");
    start();
    EXPECT_EQ(root().SO->getText("u"), "pepe");
    EXPECT_FALSE(root().MUSIC_ON);
    // Never seeded, so it shows the default beside the saved musicOn.
    EXPECT_TRUE(root().EFFECTS_ON);
    EXPECT_FALSE(root().SO->has("p"));
    // Searches the bytes of every regular file under the home, not just the settings. The
    // credential store is opened on this same directory, so anything it keeps here must not hold
    // the password as plain text either.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("s3cret-pass"), std::string::npos) << entry.path();
    }
}

TEST_F(StartUpTest, LanguageFileComesFromTheDeviceLanguage) {
    Options options;
    options.language = "es-ES";
    start(options);
    advance(200);
    ASSERT_NE(root().XMLLang, nullptr);
    EXPECT_EQ(root().LANGUAGE, "es-ES");
    // The Spanish wording is not fixed here; it only has to exist and differ from the English.
    EXPECT_NE(root().lang("LOGIN"), "LOG IN");
    EXPECT_FALSE(root().lang("LOGIN").empty());
}

} // namespace
} // namespace app::testing
