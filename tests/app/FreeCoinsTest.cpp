/*
 * Drives the free-coins screen from the lobby: its texts, the connect request that each tap makes
 * to the offer wall, and the reward shown when an offer completes. The fixture replaces the offer
 * wall's factory in the app's settings and keeps a pointer to the fake, through which the tests
 * read connects and showings. Operator commands go straight to the in-process server, and app time
 * must then pass before the client shows their effect.
 */
#include "FakeOfferWall.h"
#include "orvex/controllers/ServerAppFixture.h"
#include "orvex/views/GetCoinsView.h"
#include "runtime/display/TextField.h"
#include "server/AdminCommand.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace app::testing {
namespace {

using orvex::test::ServerAppFixture;

// A path that leads to no text field gives an empty string, so a match with a non-empty text also
// proves that the field is there.
std::string textAt(const runtime::Container& in, std::string_view path) {
    auto field = std::dynamic_pointer_cast<runtime::TextField>(in.findPath(path));
    return field ? field->text() : std::string();
}

// A player in the lobby of the in-process server, with an offer wall that
// plays the service's part.
class FreeCoinsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.reachLobby("earner")); }

    std::int64_t account() { return app.server->accounts().findByName("earner")->id; }
    void tap(const std::shared_ptr<runtime::Node>& node) {
        // A fatal assertion leaves only this helper: with a null node the failure is recorded, but
        // the calling test goes on.
        ASSERT_TRUE(node);
        app.runtime->queueTapOn(*node);
        app.advance(100);
    }
    // A line that does not parse gives the parser's error instead of the server's reply, so a
    // failed check for "ok" shows the reason.
    std::string operatorSays(const std::string& line) {
        std::string error;
        const auto command = server::AdminCommand::parse(line, error);
        return command ? app.server->execute(*command) : error;
    }
    bool shows(const std::string& text) {
        const auto texts = app.topTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Must stay above app: the factory in app's initialiser writes this pointer, and an
    // initialiser that ran after it could set it back to null. It does not own the wall; the
    // shared pointer returned by the factory does.
    FakeOfferWall* wall = nullptr;
    ServerAppFixture app{
        480, 800, [this](AppHost::Settings& settings) {
            // The path is worked out here and captured by value, because the factory is given
            // nothing but a scheduler when it is called.
            settings.makeOfferWall = [this, keys = settings.dataRoot / "data" /
                                                   "offerwall-config.xml"](runtime::Scheduler& scheduler) {
                auto made =
                    std::make_shared<FakeOfferWall>(scheduler, extensions::OfferWallSettings::load(keys));
                wall = made.get();
                return made;
            };
        }};
};

TEST_F(FreeCoinsTest, EachTapOnThePanelOpensTheOfferWallForThePlayer) {
    app.root().onBtnCoinClick();
    auto& screen = *app.root().GETCOINS->art();
    EXPECT_EQ(textAt(screen, "titleMc.txt"), app.root().lang("GET_MORE_COINS"));
    EXPECT_EQ(textAt(screen, "supplier.txt0"), app.root().lang("FREE_COINS"));
    EXPECT_EQ(textAt(screen, "supplier.txt1"), app.root().lang("GET_THEM_FOR_FREE"));
    tap(screen.findPath("supplier"));
    tap(screen.findPath("supplier"));
    ASSERT_EQ(wall->connects.size(), 2u);
    EXPECT_EQ(wall->showings, 2);
    const auto& connect = wall->connects.back();
    EXPECT_EQ(connect.options.userId, std::to_string(account()));
    EXPECT_EQ(wall->connection().userId(), std::to_string(account()));
    EXPECT_EQ(connect.applicationId, wall->settings().android.applicationId)
        << "the desktop plays an android";
    EXPECT_EQ(connect.secretKey, wall->settings().android.secretKey);
    EXPECT_FALSE(connect.secretKey.empty());
    EXPECT_TRUE(connect.options.logging);
    EXPECT_FALSE(connect.options.collectMacAddress);
    for (const auto& line : app.clientLog) {
        EXPECT_EQ(line.find(connect.secretKey), std::string::npos) << line;
    }
    tap(screen.findPath("btnClose"));
    EXPECT_FALSE(screen.stage());
}

TEST_F(FreeCoinsTest, WithoutThePlayersIdTheWallStaysShut) {
    // The id is cleared after SetUp has reached the lobby, so the rest of the player's state is in
    // place and only the id is missing.
    app.root().LOCAL_ID = 0;
    app.root().onBtnCoinClick();
    tap(app.root().GETCOINS->art()->findPath("supplier"));
    EXPECT_TRUE(wall->connects.empty()) << "coins earned for player 0 would be lost";
    EXPECT_TRUE(shows(app.root().lang("CANT_CONNECT")));
}

TEST_F(FreeCoinsTest, ACompletedOfferIsCongratulatedOnceAndTheCoinsShow) {
    const auto id = std::to_string(account());
    EXPECT_EQ(operatorSays("offer " + id + " first 10"), "ok");
    app.advance(500);
    EXPECT_FALSE(shows(app.root().lang("CONGRATULATIONS"))) << "no free-coins screen yet: nothing shows";

    app.root().onBtnCoinClick();
    app.root().GETCOINS->onBtnClose();
    // Read after the first offer was accepted, so the sums below measure the second one alone:
    // with 100 coins here, the lobby must come to show 125.
    const auto before = app.server->accounts().findById(account())->coins;
    EXPECT_EQ(operatorSays("offer " + id + " second 25"), "ok");
    const auto text = app.root().lang("YOU_HAVE_RECEIVED") + " 25 " + app.root().lang("COINS");
    ASSERT_TRUE(app.runUntil([&] { return shows(text); }))
        << "the closed screen of the latest opening serves";
    EXPECT_TRUE(shows(app.root().lang("CONGRATULATIONS")));
    ASSERT_TRUE(app.runUntil(
        [&] { return textAt(*app.root()._clipLobby, "userCoins.txt") == std::to_string(before + 25); }));
    // The pop-up of the accepted offer has to go first, or its text would still be found below.
    // The same offer id is then sent again, and the server must refuse it and leave the balance as
    // it is.
    app.root().onRemoveTopPopup();
    EXPECT_NE(operatorSays("offer " + id + " second 25"), "ok");
    app.advance(500);
    EXPECT_FALSE(shows(app.root().lang("CONGRATULATIONS"))) << "a replayed offer is no second reward";
    EXPECT_EQ(app.server->accounts().findById(account())->coins, before + 25);
}

} // namespace
} // namespace app::testing
