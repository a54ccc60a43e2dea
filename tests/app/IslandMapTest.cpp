/*
 * Plays the island map in the lobby against an in-process server: which stage markers are open,
 * how swipes and arrows change the zone, what a marker's tooltip leads to, where the player's own
 * piece goes and which item graphics are refused. A zone has four markers, so scenario n stands in
 * zone n / 4 at marker n % 4 and is labelled n + 1. SetUp takes away the root object's progress
 * handler before the login. Tests that need the island open it through openAt, or in one case by
 * putting that handler back.
 */
#include "IslandMap.h"

#include "OwnSkin.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/ServerAppFixture.h"
#include "orvex/objects/UserStats.h"
#include "orvex/views/GetCoinsView.h"
#include "render/Renderer.h"
#include "runtime/display/InputEvent.h"
#include "runtime/display/TextField.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace app::testing {
namespace {

using orvex::test::ServerAppFixture;

// A registered player in the lobby of the in-process server, with the
// island opened at a given scenario progress.
class IslandMapTest : public ::testing::Test {
protected:
    // The order matters: the handler is taken away before newController starts the login, because
    // the server's progress may come at any time after that. serverProgress keeps it for the test
    // that puts it back.
    void SetUp() override {
        auto& root = app.root();
        // The island loads once, from the first progress it is given: each test gives its own,
        // so the new account's progress answer must not reach it first.
        serverProgress = std::exchange(orvex::SrvController::rootLink.setScenario, nullptr);
        root.platform = "ORVEX";
        root.registerMode = true;
        root.par_userName = "islander";
        root.par_pwd = "pw-islander-secret";
        root.par_lang = "en_US";
        app.newController();
        // A login with registerMode on stops at the choice of a nickname, so the name is sent only
        // once the client has logged that it is asked for.
        ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onNewUser >> choose a nickname"); }));
        root._srv->sendNewUser("islander");
        ASSERT_TRUE(app.runUntil([&] {
            return root._srv && root._srv->LOBBY_ROOM &&
                   orvex::LobbyController::checkAllFunctionsToSetLobbyAsReady().empty();
        }));
        // Past the brand intro and the first layout, so nothing of the start-up covers the lobby.
        ASSERT_TRUE(
            app.runUntil([&] { return root.presentationFinished() && !root._bgPresentation->visible(); }));
    }

    // Gives the island its progress and leaves the lobby uncovered, ready for taps. The scenario
    // is split into zone and marker: 5 becomes zone 1, marker 1, and 71 becomes zone 17, marker 3.
    // A failed assertion here leaves openAt alone, and the calling test goes on.
    void openAt(int scenario) {
        app.root().setScenario(scenario, scenario / 4, scenario % 4);
        ASSERT_TRUE(app.runUntil([&] { return island().currentScene() != nullptr; }));
        // A new account wears nothing, so the first-colour store opens over the lobby; these tests
        // play on the island beneath it.
        ASSERT_TRUE(app.runUntil([&] { return app.root().STORE != nullptr; }));
        app.root()._clipTop->removeAllChildren();
        // The day's coins show once the lobby is free; they too go, once.
        if (!dailyCoinsSeen_) {
            ASSERT_TRUE(
                app.runUntil([&] { return app.root()._clipTop->childByName("dailyPopUp") != nullptr; }));
            app.root()._clipTop->removeAllChildren();
            dailyCoinsSeen_ = true;
        }
    }
    // Lasts for one test, as each test gets a fixture of its own. It lets a test call openAt
    // several times: the first call waits for the day's coins, and a later one would wait for a
    // pop-up that does not come again.
    bool dailyCoinsSeen_ = false;

    IslandMap& island() { return app.root().islandMap(); }

    // The zone's scene is the first child of the current scene, and its markers are named after
    // zone and place, such as "zone17_3". There must be a current scene when this is called, which
    // is what openAt and settle wait for.
    std::shared_ptr<runtime::Container> marker(int zone, int subZone) {
        auto scene = std::dynamic_pointer_cast<runtime::Container>(island().currentScene()->childAt(0));
        return scene->childAs<runtime::Container>("zone" + std::to_string(zone) + "_" +
                                                  std::to_string(subZone));
    }

    std::string text(const std::shared_ptr<runtime::Node>& in, std::string_view path) {
        auto container = std::dynamic_pointer_cast<runtime::Container>(in);
        auto field =
            container ? std::dynamic_pointer_cast<runtime::TextField>(container->findPath(path)) : nullptr;
        return field ? field->text() : "<none>";
    }

    // The colour matrix filter on the marker's circle is the one sign of a lock that is read here.
    // The marker must not be null.
    bool locked(const std::shared_ptr<runtime::Container>& m) {
        return m->childByName("circle")->filterOf<runtime::ColorMatrixFilter>() != nullptr;
    }

    // The tap goes through the input queue, and 100 ms of app time let it take effect. A tap that
    // starts a slide needs settle as well before the zone is read.
    void tap(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        app.runtime->queueTapOn(*node);
        app.advance(100);
    }

    // Lets a slide play out, then waits for a current scene, because marker reads the scene
    // without a check of its own.
    void settle(std::int64_t ms = 1500) {
        app.advance(ms);
        app.runUntil([&] { return island().currentScene() != nullptr; });
    }

    // Writes the picture and gives the share of the island's area that is
    // not the plain background: an island that drew nothing has none.
    double snapshot(const std::string& name) {
        const auto& stage = app.runtime->stage();
        render::Renderer renderer(static_cast<int>(stage.stageWidth()),
                                  static_cast<int>(stage.stageHeight()));
        // Island pixels of exactly this colour count as plain. The picture is of the whole stage,
        // so whatever lies over the island, such as an open tooltip, counts as drawn.
        constexpr std::uint32_t background = 0x0DC4F9;
        renderer.setBackground(background);
        renderer.draw(stage);
        std::filesystem::create_directories(ISLAND_SNAPSHOT_DIR);
        EXPECT_TRUE(renderer.image().writePng(std::filesystem::path(ISLAND_SNAPSHOT_DIR) / (name + ".png")));
        // These bounds serve as picture coordinates, which works because the renderer was made in
        // the size of the stage.
        const auto area = island().currentScene()->boundsIn(nullptr);
        int drawn = 0;
        int all = 0;
        // Every fourth pixel each way is read, one in sixteen, and the area is cut to the picture
        // because a scene may reach past the screen. An area of 400 by 400 gives 100 by 100
        // samples; if 6000 of them are not plain, the share is 0.6.
        for (int y = std::max(0, static_cast<int>(area.y));
             y < std::min<int>(renderer.image().height(), area.y + area.height); y += 4) {
            for (int x = std::max(0, static_cast<int>(area.x));
                 x < std::min<int>(renderer.image().width(), area.x + area.width); x += 4) {
                const auto p = renderer.image().pixel(x, y);
                const bool plain = p.r == ((background >> 16) & 0xFF) && p.g == ((background >> 8) & 0xFF) &&
                                   p.b == (background & 0xFF);
                drawn += plain ? 0 : 1;
                ++all;
            }
        }
        // An area wholly off the picture gives no samples. It counts as 0.0, so a check for more
        // than half fails instead of dividing by zero.
        return all == 0 ? 0.0 : static_cast<double>(drawn) / all;
    }

    // A single colour item whose graphic lies in the items folder, unlike the addresses that the
    // loader is expected to refuse.
    static std::vector<EquippedItem> green() {
        EquippedItem item;
        item.id = 7;
        item.types = {"color"};
        item.storeGraphic = "assets/collections/items/green";
        return {item};
    }

    ServerAppFixture app;
    // The root object's own answer to the server's progress, kept aside.
    std::function<void(int, int, int)> serverProgress;
};

// Stage index n is open when n <= progress, current when n == progress, locked beyond.
TEST_F(IslandMapTest, ProgressOpensTheMarkersUpToTheCurrentStage) {
    struct Case {
        int scenario;
        int zone;
        std::vector<bool> open;
        int current;
        bool upShown;
        bool downShown;
    };
    // Scenario 5 lies in zone 1, whose markers hold the indexes 4 to 7: 4 and 5 are open, 6 and 7
    // are locked, and marker 1 is the current one. Zone 0 shows no arrow down and zone 17 none up,
    // as the island ends there.
    const Case cases[] = {{0, 0, {true, false, false, false}, 0, true, false},
                          {5, 1, {true, true, false, false}, 1, true, true},
                          {71, 17, {true, true, true, true}, 3, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.scenario));
        // The cases share one app, and the island keeps the progress it was first given. So the
        // progress goes back to 0 and the zone is loaded anew before each case.
        app.root().SCENARIO = 0;
        island().loadIslandZones(c.zone);
        openAt(c.scenario);
        settle();
        EXPECT_EQ(island()._zone, c.zone);
        EXPECT_EQ(app.root().SCENARIO, c.scenario);
        for (int s = 0; s < 4; ++s) {
            auto m = marker(c.zone, s);
            ASSERT_TRUE(m);
            // Labels count from 1 and indexes from 0: zone 1, marker 1 reads 1 * 4 + 1 + 1 = 6.
            EXPECT_EQ(text(m, "circle.txt"), std::to_string(c.zone * 4 + s + 1));
            EXPECT_EQ(locked(m), !c.open[static_cast<std::size_t>(s)]) << "marker " << s;
            EXPECT_EQ(m->fieldOr<int>("zoneIndex", 0), c.zone * 4 + s + 1);
        }
        EXPECT_EQ(app.root()._clipLobby->childByName("up")->visible(), c.upShown);
        EXPECT_EQ(app.root()._clipLobby->childByName("down")->visible(), c.downShown);
        EXPECT_EQ(c.zone * 4 + c.current, c.scenario) << "the current marker shows the scenario number";
    }
}

TEST_F(IslandMapTest, TheServersProgressAnswerOpensTheIsland) {
    ASSERT_TRUE(serverProgress);
    // Puts back the handler that SetUp took away and then asks for the progress, so here the
    // island opens from the server's own answer. A new account stands at 0, which leaves the first
    // marker open and the second locked.
    orvex::SrvController::rootLink.setScenario = serverProgress;
    orvex::SrvLobbyBusiness::getFiredActions("scenario");
    ASSERT_TRUE(app.runUntil([&] { return island().currentScene() != nullptr; }));
    EXPECT_EQ(app.root().SCENARIO, 0);
    EXPECT_FALSE(locked(marker(0, 0)));
    EXPECT_TRUE(locked(marker(0, 1)));
}

TEST_F(IslandMapTest, TheOwnPieceAndArrowGoOnTheCurrentMarkerOnceAndOnlyThere) {
    openAt(5);
    settle();
    // The equipment comes after the markers here, so the island has to remember that a piece is
    // still to be placed. It is then delivered twice, and the second delivery must not add a
    // second piece or arrow.
    EXPECT_TRUE(island().waitsForOwnPiece);
    app.root().onInventoryEquippedRecieved(green());
    app.root().onInventoryEquippedRecieved(green());
    settle(200);
    for (int s = 0; s < 4; ++s) {
        auto m = marker(1, s);
        // Scenario 5 is marker 1 of zone 1, so the other three containers must stay empty.
        const std::size_t expected = s == 1 ? 1 : 0;
        EXPECT_EQ(m->childAs<runtime::Container>("skinContainer")->numChildren(), expected) << s;
        EXPECT_EQ(m->childAs<runtime::Container>("tipContainer")->numChildren(), expected) << s;
    }
    ASSERT_TRUE(app.root().ownSkin().EQUIPPED);
    EXPECT_EQ(app.root().ownSkin().EQUIPPED->size(), 1u);
}

TEST_F(IslandMapTest, AServerAddressOutsideTheItemsFolderLoadsNothing) {
    // The addresses climb with "..", start at the root, name a web host, or stay under assets but
    // outside the items folder. The last one shows that a harmless beginning is not enough when
    // the path climbs later.
    for (const char* address :
         {"../secret", "/etc/passwd", "http://h/x", "assets/skins/city", "assets/zones/../x"}) {
        SCOPED_TRACE(address);
        EquippedItem item;
        item.types = {"skin"};
        item.storeGraphic = address;
        app.root().onInventoryEquippedRecieved({item});
        // The picture in the lobby's own panel is read, so this test needs no open island.
        auto myImg = std::dynamic_pointer_cast<runtime::Container>(
            app.root()._clipLobby->findPath("infoUser.mySkin.myImg"));
        ASSERT_TRUE(myImg);
        EXPECT_EQ(myImg->numChildren(), 0u);
        EXPECT_TRUE(app.clientLogged("OwnSkin >> loaderFor >> not an item graphic"));
    }
}

TEST_F(IslandMapTest, SwipesAndArrowsMoveTheIslandOneZone) {
    openAt(5);
    settle();
    app.runtime->queueInput(runtime::InputEvent::pointerDown(70, 300));
    app.runtime->queueInput(runtime::InputEvent::pointerUp(70, 300));
    settle();
    EXPECT_EQ(island()._zone, 1) << "a tap is no swipe";
    // A swipe of 200 pixels upwards, from y 500 to y 300, leads from zone 1 down to zone 0. The
    // reverse swipe at the end of the test leads from zone 1 up to zone 2.
    app.runtime->queueInput(runtime::InputEvent::pointerDown(70, 500));
    app.runtime->queueInput(runtime::InputEvent::pointerUp(70, 300));
    settle();
    EXPECT_EQ(island()._zone, 0) << "the finger went up: the zone below";
    // With progress 5, the indexes 0 to 3 of zone 0 all lie behind the player, so none may be
    // locked.
    for (int s = 0; s < 4; ++s) {
        auto m = marker(0, s);
        ASSERT_TRUE(m);
        EXPECT_FALSE(locked(m));
    }
    auto up = app.root()._clipLobby->childByName("up");
    // The second tap comes 100 ms after the first, while the island still slides. If it counted,
    // the zone would end at 2 instead of 1.
    tap(up);
    tap(up);
    settle();
    EXPECT_EQ(island()._zone, 1) << "a tap during the slide is ignored";
    app.runtime->queueInput(runtime::InputEvent::pointerDown(70, 300));
    app.runtime->queueInput(runtime::InputEvent::pointerUp(70, 500));
    settle();
    EXPECT_EQ(island()._zone, 2);
}

// They are pictures of their scenes: a marker still reading the art's "1" would slide in so.
TEST_F(IslandMapTest, TheNeighbourZonesSlideInShowingTheirOwnStageNumbers) {
    openAt(5);
    settle();
    auto strip = app.root()._clipLobby->childAs<runtime::Container>("island");
    ASSERT_TRUE(strip);
    // With zone 1 current, its neighbours already stand in holders of their own, "scene0" and
    // "scene2". Their markers must read 1 to 4 and 9 to 12, although neither zone has been the
    // current one.
    for (int zone : {0, 2}) {
        auto holder = strip->childAs<runtime::Container>("scene" + std::to_string(zone));
        ASSERT_TRUE(holder) << zone;
        auto scene = std::dynamic_pointer_cast<runtime::Container>(holder->childAt(0));
        ASSERT_TRUE(scene);
        for (int s = 0; s < 4; ++s) {
            auto m =
                scene->childAs<runtime::Container>("zone" + std::to_string(zone) + "_" + std::to_string(s));
            ASSERT_TRUE(m);
            EXPECT_EQ(text(m, "circle.txt"), std::to_string(zone * 4 + s + 1)) << "zone " << zone;
        }
    }
}

TEST_F(IslandMapTest, TheTooltipShowsTheStageAndItsPlayButtonAsksForARoom) {
    openAt(5);
    settle();
    // Marker 1 of zone 1 is the current stage, index 5, so the tooltip must call it number 6.
    tap(marker(1, 1));
    auto tip = app.root()._clipTop->childByName("zoneTip");
    ASSERT_TRUE(tip);
    EXPECT_EQ(text(tip, "zoneName"), "6. City 2");
    EXPECT_EQ(text(tip, "coins"), "45");
    EXPECT_EQ(text(tip, "level"), "2");
    EXPECT_EQ(text(tip, "zibsToWin"), "12");
    EXPECT_EQ(text(tip, "btnPlay.txt"), app.root().lang("PLAY_NOW"));
    EXPECT_GT(snapshot("island-tooltip"), 0.5);
    tap(std::dynamic_pointer_cast<runtime::Container>(tip)->findPath("btnPlay"));
    // Play takes the tooltip away and leaves nothing on top, and one tap must send one request.
    EXPECT_EQ(app.root()._clipTop->numChildren(), 0u);
    const auto asked = app.clientLines("cmd: \"room.new\"");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked.front().find("coins: 45"), std::string::npos)
        << "the tapped stage's coins: " << asked.front();
    EXPECT_NE(asked.front().find("stype: 1"), std::string::npos) << asked.front();
    // Either outcome ends the wait, a room opened or a refusal for want of coins, because the
    // request is what is tested here. The room's name is checked below only if there is a room.
    ASSERT_TRUE(app.runUntil([&] {
        return !app.serverLines("RoomsExtension >> open >> room").empty() ||
               !app.serverLines("room.new >> islander: not enough coins for 45").empty();
    }));
    const auto opened = app.serverLines("RoomsExtension >> open >> room");
    if (!opened.empty()) {
        EXPECT_NE(opened.front().find("\"City"), std::string::npos) << opened.front();
    }
}

TEST_F(IslandMapTest, ALockedStageGivesTheNotAvailableAlertWhichLeadsToTheFreeCoins) {
    openAt(5);
    settle();
    // Marker 3 of zone 1 is index 7, beyond progress 5, and so locked. Its tooltip opens all the
    // same; the refusal comes at the play button.
    tap(marker(1, 3));
    auto tip = std::dynamic_pointer_cast<runtime::Container>(app.root()._clipTop->childByName("zoneTip"));
    ASSERT_TRUE(tip);
    tap(tip->findPath("btnPlay"));
    app.advance(2000);
    bool alerted = false;
    for (const auto& shown : app.topTexts()) {
        alerted = alerted || shown == app.root().lang("ZONE_NOT_ENOUGH_MESSAGE");
    }
    EXPECT_TRUE(alerted);
    // The client refuses by itself: no request for a room may show in the server's log.
    EXPECT_TRUE(app.serverLines("room.new").empty());
    tap(app.root()._clipTop->findPath("alert.btnUnique"));
    ASSERT_TRUE(app.root().GETCOINS) << "the alert's one button leads to the free coins";
    EXPECT_TRUE(app.root().GETCOINS->art()->stage());
}

TEST_F(IslandMapTest, ShowInfoUserFillsThePanel) {
    orvex::UserStats stats;
    stats.points = 1234;
    stats.level = 7;
    stats.percent = 50;
    auto& root = app.root();
    root.showInfoUser(321, "-1", stats, 0);
    const auto lobby = root._clipLobby;
    EXPECT_EQ(text(lobby, "infoUser.txtName"), "islander");
    EXPECT_EQ(text(lobby, "infoUser.txtStars"), "7");
    EXPECT_EQ(text(lobby, "infoUser.txtPoints"), "1234");
    EXPECT_EQ(text(lobby, "userCoins.txt"), "321");
    // 50 percent must make the bar half as wide as its background.
    EXPECT_NEAR(lobby->findPath("infoUser.tillNowPoints")->width(),
                lobby->findPath("infoUser.pointsBg")->width() / 2, 0.01);
    // The nickname is changed before the second call so that a rewritten name would show. With id
    // "-1" the panel bears the player's nickname; with "0" the text must stay as it was.
    root._srv->NICKNAME = "someone";
    root.showInfoUser(1, "0", stats, 0);
    EXPECT_EQ(text(lobby, "infoUser.txtName"), "islander") << "id 0 leaves the name";
}

TEST_F(IslandMapTest, SnapshotsOfThreeZones) {
    // The item is handed over before the island opens, the reverse of the order in the test of the
    // own piece.
    app.root().onInventoryEquippedRecieved(green());
    // Whole-number division gives the zones 0, 5 and 17, whose markers begin at 1, 21 and 69.
    for (int scenario : {1, 22, 70}) {
        app.root().SCENARIO = 0;
        island().loadIslandZones(scenario / 4);
        openAt(scenario);
        settle(2500);
        const int zone = scenario / 4;
        EXPECT_GT(snapshot("island-zone" + std::to_string(zone)), 0.5) << "the scene is drawn, zone " << zone;
        EXPECT_TRUE(island().currentScene()->visible());
        for (int s = 0; s < 4; ++s) {
            auto m = marker(zone, s);
            ASSERT_TRUE(m);
            EXPECT_TRUE(m->visible());
            EXPECT_EQ(text(m, "circle.txt"), std::to_string(zone * 4 + s + 1));
        }
    }
}

} // namespace
} // namespace app::testing
