/*
 * Sends notices from the server to a player in the lobby and checks when they show: a level-up
 * after a delay whatever is open, extra coins once nothing covers the lobby, and each achieved
 * achievement in a pop-up of its own. The pop-ups are children of _clipTop, where the tests find
 * them by name and count them. SetUp therefore has to clear that container first, or its leftovers
 * would hold notices back and upset the counts.
 */
#include "orvex/controllers/ServerAppFixture.h"
#include "orvex/views/StoreView.h"
#include "runtime/display/TextField.h"
#include "server/AdminCommand.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

using orvex::test::ServerAppFixture;

std::string textAt(const runtime::Container& in, std::string_view path) {
    auto field = std::dynamic_pointer_cast<runtime::TextField>(in.findPath(path));
    return field ? field->text() : std::string();
}

// A player in the lobby of the in-process server, past the first-colour
// choice, with the server's pushes sent through the operator's commands.
class LobbyNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.reachLobby("notified"));
        // The store must exist before its flag can be cleared, and the flag is cleared before the
        // store is removed. The day's coins are waited for after that, since they too show only in
        // a free lobby.
        ASSERT_TRUE(app.runUntil([&] { return app.root().STORE != nullptr; }));
        // Out of the way: the notices wait for a free lobby.
        app.root().STORE->initColorSelection = false;
        app.root().onRemoveTopPopup();
        ASSERT_TRUE(app.runUntil([&] { return top().childByName("dailyPopUp") != nullptr; }));
        app.root().onRemoveTopPopup();
    }
    // The player's name is fixed in the command and must match the one that SetUp logs in with. A
    // failed assertion ends push, not the test that called it.
    void push(const std::string& command, const std::string& json) {
        std::string error;
        const auto line = server::AdminCommand::parse("ext notified " + command + " " + json, error);
        ASSERT_TRUE(line) << error;
        ASSERT_EQ(app.server->execute(*line), "ok");
    }
    void tap(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        app.runtime->queueTapOn(*node);
        app.advance(100);
    }
    runtime::Container& top() { return *app.root()._clipTop; }

    ServerAppFixture app;
};

TEST_F(LobbyNoticesTest, ALevelUpShowsTwoSecondsLaterAndItsOkRemovesItAlone) {
    push("lobby.levelup", R"({"lvl": 4, "title": "", "desc": ""})");
    // 1800 ms stay just short of the two seconds, and the 400 ms below lead past them, to 2200.
    // The alert is opened in between, so the level-up has to appear over something else.
    app.advance(1800);
    EXPECT_FALSE(top().childByName("starsPopUp"));
    app.root().showAlert("beneath");
    app.advance(400);
    auto stars = std::dynamic_pointer_cast<runtime::Container>(top().childByName("starsPopUp"));
    ASSERT_TRUE(stars) << "whatever else is open";
    EXPECT_EQ(textAt(*stars, "level"), "4");
    // Counts the alert beneath as well: if those two are all there is, the tap on OK must turn 2
    // into 1.
    const auto before = top().numChildren();
    tap(stars->findPath("btnOk"));
    EXPECT_FALSE(top().childByName("starsPopUp"));
    EXPECT_EQ(top().numChildren(), before - 1) << "only the level-up goes";
}

TEST_F(LobbyNoticesTest, ExtraCoinsWaitForAFreeLobbyAndTheirCloseWorks) {
    app.root().showAlert("busy");
    push("lobby.window", R"({"extra": ["video", "40"]})");
    // Two seconds under the open alert must bring nothing. The notice is held back and not
    // dropped, for it shows once the alert is gone.
    app.advance(2000);
    EXPECT_FALSE(top().childByName("coinsPopUp")) << "not over an open alert";
    app.root().onRemoveTopPopup();
    ASSERT_TRUE(app.runUntil([&] { return top().childByName("coinsPopUp") != nullptr; }));
    auto coins = std::dynamic_pointer_cast<runtime::Container>(top().childByName("coinsPopUp"));
    tap(coins->findPath("btnClose"));
    EXPECT_EQ(top().numChildren(), 0u);
    app.advance(2000);
    EXPECT_EQ(top().numChildren(), 0u) << "shown once";
}

TEST_F(LobbyNoticesTest, EachAchievedUnreadAchievementGetsItsOwnPopUp) {
    push("lobby.unreadAchievements",
         R"({"ua": [{"id": "a", "achieved": true, "image": "", "points:int": 10, "title": "One", "desc": ""},
                    {"id": "b", "achieved": false, "image": "", "points:int": 20, "title": "Two", "desc": ""},
                    {"id": "c", "achieved": true, "image": "", "points:int": 30, "title": "Three", "desc": ""}]})");
    // The names follow the place in the list and are no running count: entries 0 and 2 are
    // achieved, so popup0 and popup2 appear and popup1 does not. Entry 2 is the last, so the wait
    // covers the whole list.
    ASSERT_TRUE(app.runUntil([&] { return top().childByName("popup2") != nullptr; }));
    EXPECT_TRUE(top().childByName("popup0"));
    EXPECT_FALSE(top().childByName("popup1"));
    EXPECT_GT(top().indexOf(top().childByName("popup2").get()),
              top().indexOf(top().childByName("popup0").get()))
        << "a later one above an earlier one";
}

} // namespace
} // namespace app::testing
