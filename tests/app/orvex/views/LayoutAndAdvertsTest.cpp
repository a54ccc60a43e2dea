/*
 * Checks when and how the lobby is laid out, and how banner, interstitial and network state affect
 * it. Most tests start the app with chosen options, run to the match screen and advance the app's
 * time past the steps of interest; the times below count from that screen. Layouts are observed
 * through log lines and through the positions of nodes. Flags such as IS_LOGGED are set directly
 * on the root, so they must be in place before the step that reads them.
 */
#include "AppFixture.h"
#include "extensions/AdNetwork.h"
#include "orvex/views/GameView.h"

namespace app::testing {
namespace {

using LayoutAndAdvertsTest = AppFixture;

// Baseline for the advert tests, which override single fields such as bannerFails or bannerHeight.
// The Android ids are also searched for in the log by the interstitial test, so keep them the same
// in both places.
extensions::AdNetworkSettings supportedAdverts() {
    extensions::AdNetworkSettings settings;
    settings.supported = true;
    settings.androidBannerId = "android-banner";
    settings.androidInterstitialId = "android-interstitial";
    settings.iosBannerId = "ios-banner";
    settings.iosInterstitialId = "ios-interstitial";
    settings.bannerWidth = 320;
    settings.bannerHeight = 50;
    settings.bannerDelayMs = 500;
    return settings;
}

// Counts layouts by their log line, so a change to that message makes every count here 0.
int layoutsLogged(const std::vector<std::string>& lines) {
    int count = 0;
    for (const auto& line : lines) {
        count += line.find("ZiboMobileiOS >> handleResize") != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST_F(LayoutAndAdvertsTest, FailedBannerAtOneSecondLaysOutAtThreeAndTheFourSecondStepDoesNothing) {
    Options options;
    options.adverts = supportedAdverts();
    options.adverts->bannerFails = true;
    start(options);
    const auto made = untilMatchScreen();
    const auto layout = advanceUntil([this] { return laidOut(); }, 6000);
    EXPECT_NEAR(static_cast<double>(layout - made), 3000, 20);
    EXPECT_TRUE(root().advertSettled());
    // Runs on to about six seconds, well past the four-second step; a second layout would make the
    // count 2.
    advance(3000);
    EXPECT_EQ(layoutsLogged(lines_), 1);
    EXPECT_TRUE(root()._loginBox->visible());
}

// One banner arrival: reported is the height handed to the advert settings, strip the height drawn
// on the stage and adHeight the one the root keeps. On iOS a reported 50 becomes 100 for both, on
// Android it stays 50.
struct BannerCase {
    const char* what;
    const char* os;
    double reported;
    double strip;
    double adHeight;

    // Lets GoogleTest print the case by name in place of the raw bytes of the struct.
    friend void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.what; }
};

class BannerTest : public AppFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, ArrivalLaysOutAndDrawsTheStripOfItsHeight) {
    const auto& param = GetParam();
    Options options;
    options.os = param.os;
    options.adverts = supportedAdverts();
    options.adverts->bannerHeight = param.reported;
    start(options);
    const auto made = untilMatchScreen();
    const auto layout = advanceUntil([this] { return laidOut(); }, 6000);
    // The banner is asked for 0.5 s after the match screen and arrives 0.5 s later.
    EXPECT_NEAR(static_cast<double>(layout - made), 1000, 20);
    EXPECT_DOUBLE_EQ(root().adSize.height, param.adHeight);
    auto strip = root().clipLoader->childByName("adBg");
    // Fatal, because the next lines dereference the strip.
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(strip->height(), param.strip, 0.01);
    // The strip sits on the bottom edge of the 800-high stage: y is 750 for the Android case and
    // 700 for the iOS one.
    EXPECT_NEAR(strip->y(), 800 - param.strip, 0.01);
    EXPECT_FALSE(root()._loadingText->visible());
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerTest,
                         ::testing::Values(BannerCase{"AndroidTakesTheReportedHeight", "android", 50, 50, 50},
                                           BannerCase{"iOSDoublesItToTheReservedHundred", "iOS", 50, 100,
                                                      100}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LayoutAndAdvertsTest, BannerArrivingDuringTheMatchGetsNoStrip) {
    Options options;
    options.adverts = supportedAdverts();
    start(options);
    untilMatchScreen();
    // Has to happen before the banner arrives at about one second, so that the arrival finds the
    // match on show.
    root().GAME->_art->setVisible(true);
    advance(1100);
    // The advert still counts as settled, though neither the strip nor the skin positions are set.
    EXPECT_TRUE(root().advertSettled());
    EXPECT_EQ(root().clipLoader->childByName("adBg"), nullptr);
    EXPECT_FALSE(root().GAME->ALREADY_SET_SKIN_POSITIONS);
}

TEST_F(LayoutAndAdvertsTest, HidingTheBannerRemovesItsStrip) {
    Options options;
    options.adverts = supportedAdverts();
    start(options);
    untilMatchScreen();
    // Just past the arrival at 1000 ms, so the strip exists before it is taken away.
    advance(1100);
    ASSERT_NE(root().clipLoader->childByName("adBg"), nullptr);
    root().hideAds();
    EXPECT_EQ(root().clipLoader->childByName("adBg"), nullptr);
    EXPECT_FALSE(root().adnet.bannerShowing());
}

TEST_F(LayoutAndAdvertsTest, WideStageIsLaidOutAgainAtEveryResizeInPortrait) {
    start();
    untilMatchScreen();
    advance(4100);
    // The start-up layout is over and counted once, so later counts can be read against 1.
    ASSERT_EQ(layoutsLogged(lines_), 1);
    rt().stage().resize(800, 450);
    advance(50);
    // One pixel more is enough for another layout: 1 from the start plus 2 wide resizes gives 3.
    rt().stage().resize(801, 450);
    advance(50);
    EXPECT_EQ(layoutsLogged(lines_), 3);
    EXPECT_FALSE(root().horizontal);
    EXPECT_DOUBLE_EQ(root().deviceSize->width, 801);
    // Back to a tall stage with the sea drawn: nothing to do.
    rt().stage().resize(450, 800);
    advance(50);
    EXPECT_EQ(layoutsLogged(lines_), 3);
}

TEST_F(LayoutAndAdvertsTest, LobbyTopBarAndCountersFollowTheDevice) {
    start();
    untilMatchScreen();
    advance(4100);
    auto& lobby = *root()._clipLobby;
    // A fourteenth of the stage height, about 57.14 for 800. The counters share that height and
    // end 80 above the bottom edge, so their y is about 662.86.
    const double bar = 800.0 / 14;
    EXPECT_NEAR(lobby.findPath("topMenu.bg")->height(), bar, 0.01);
    EXPECT_NEAR(lobby.findPath("topMenu.bg")->width(), 450, 0.01);
    EXPECT_NEAR(lobby.findPath("topMenu.btnMenu")->x(), 450, 0.01);
    auto coins = lobby.childByName("userCoins");
    EXPECT_NEAR(coins->height(), bar, 0.01);
    EXPECT_NEAR(coins->y(), 800 - 80 - coins->height(), 0.01);
    // The closed menu waits hidden with its x at the right edge of the 450-wide stage.
    EXPECT_NEAR(root()._menuMobile->x(), 450, 0.01);
    EXPECT_FALSE(root()._menuMobile->visible());
    EXPECT_DOUBLE_EQ(root().GLOBAL_SCALE, 1);
    EXPECT_NEAR(root()._logo->height(), root()._loginBox->height() / 4, 0.01);
    EXPECT_NEAR(root().screenCoe, 450 / root().device().screenDpi(), 1e-9);
}

TEST_F(LayoutAndAdvertsTest, UserPanelStandsJustUnderTheTopBarOnEveryScreen) {
    for (const auto& [width, height] : {std::pair{450, 800}, {720, 1280}, {1080, 1920}}) {
        Options options;
        options.stageWidth = width;
        options.stageHeight = height;
        // Each size gets a start of its own, so the layout is made for that stage and not reached
        // by resizing.
        start(options);
        untilMatchScreen();
        advance(4100);
        const auto& lobby = *root()._clipLobby;
        const double barBottom = lobby.findPath("topMenu.bg")->y();
        const double panelTop = lobby.childByName("infoUser")->y();
        EXPECT_GE(panelTop, barBottom) << width << "x" << height;
        // The allowance grows with the stage: with the bar ending at 100, the panel must start
        // from 100 up to just under 120.
        EXPECT_LT(panelTop, barBottom * 1.2) << width << "x" << height;
    }
}

TEST_F(LayoutAndAdvertsTest, LoggedInPlayerGetsNoLoginBoxAndTheLogoKeepsItsPlace) {
    start();
    untilMatchScreen();
    // Set after the match screen but before the layout, which is the step that would show the
    // login box; the logo's place is noted at the same point for comparison.
    root().IS_LOGGED = true;
    const double logoY = root()._logo->y();
    advance(4100);
    ASSERT_TRUE(laidOut());
    EXPECT_FALSE(root()._loginBox->visible());
    EXPECT_DOUBLE_EQ(root()._logo->y(), logoY);
}

TEST_F(LayoutAndAdvertsTest, InterstitialIsDroppedWhileTheLoginBoxShowsAndShownOnceItIsGone) {
    Options options;
    options.adverts = supportedAdverts();
    options.adverts->bannerFails = true;
    start(options);
    untilMatchScreen();
    advance(4100);
    ASSERT_TRUE(root()._loginBox->visible());
    root().showInterstitialAds();
    advance(2000);
    // Still ready after two seconds, so the refused request did not use up the loaded
    // interstitial.
    EXPECT_TRUE(root().adnet.isInterstitialReady());
    EXPECT_FALSE(loggedContains("AdNetwork >> showInterstitial"));
    root()._loginBox->setVisible(false);
    root().IS_LOGGED = true;
    root().adnet.setLogging(true);
    // The earlier request is not kept for later; with the box gone it is made again.
    root().showInterstitialAds();
    advance(2000);
    EXPECT_TRUE(loggedContains("AdNetwork >> showInterstitial"));
    // The unit ids are the advertiser's: never in a log line.
    for (const auto& line : lines_) {
        EXPECT_EQ(line.find("android-interstitial"), std::string::npos) << line;
        EXPECT_EQ(line.find("android-banner"), std::string::npos) << line;
    }
}

TEST_F(LayoutAndAdvertsTest, ALoginDuringARegistrationShowsNoInterstitial) {
    Options options;
    options.adverts = supportedAdverts();
    options.adverts->bannerFails = true;
    start(options);
    untilMatchScreen();
    advance(4100);
    root().adnet.setLogging(true);
    for (bool registering : {true, false}) {
        SCOPED_TRACE(registering ? "registering" : "plain login");
        // Both rounds run in one app, so the log, the login box and the pop-ups are reset to keep
        // the first round from deciding the second.
        lines_.clear();
        root()._loginBox->setVisible(false);
        root()._clipTop->removeAllChildren();
        root().registerModeProccess = registering;
        root().onLogin();
        advance(2000);
        // The log is read after two logins: the registering round must stay quiet through both,
        // while the plain round needs at least one interstitial.
        root().onLogin();
        advance(2000);
        EXPECT_EQ(loggedContains("AdNetwork >> showInterstitial"), !registering);
    }
}

TEST_F(LayoutAndAdvertsTest, NetworkTestAcceptsOnlyTheNamedInterfaces) {
    start();
    struct Case {
        std::vector<runtime::NetworkInterface> interfaces;
        bool present;
    };
    // One active interface with an accepted name is enough, as with "lo" beside "en1". An accepted
    // name that is inactive does not count, pdp_ip3 is already outside the accepted names, and an
    // empty list means no connection.
    const Case cases[] = {
        {{{"en0", true}}, true},
        {{{"en1", true}}, true},
        {{{"WiFi", true}}, true},
        {{{"pdp_ip0", true}}, true},
        {{{"pdp_ip2", true}}, true},
        {{{"Mobile", true}}, true},
        {{{"eth0", true}}, false},
        {{{"lo", true}}, false},
        {{{"pdp_ip3", true}}, false},
        {{{"en0", false}}, false},
        {{{"wifi", false}, {"eth0", true}}, false},
        {{{"lo", true}, {"en1", true}}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        std::string names;
        for (const auto& net : c.interfaces) {
            // Builds a trace such as "lo+ en1+ ", with + for active and - for inactive.
            names += net.name + (net.active ? "+ " : "- ");
        }
        SCOPED_TRACE(names);
        device().setNetworkInterfaces(c.interfaces);
        // No time is advanced after the list changes, so the check has to read the interfaces at
        // the moment of the call.
        EXPECT_EQ(root().checkConnection(), c.present);
    }
    // The table above shows eth0 alone being refused, so a true result here comes from
    // LOCAL_DEBUG_MODE.
    device().setNetworkInterfaces({{"eth0", true}});
    root().LOCAL_DEBUG_MODE = true;
    EXPECT_TRUE(root().checkConnection());
}

} // namespace
} // namespace app::testing
