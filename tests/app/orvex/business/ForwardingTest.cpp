/*
 * Checks that the controller's operations turn into the right extension commands, sent either to
 * the zone or to the current room. The fixture logs a player in, puts it in the lobby on the
 * server side and hands that room to the controller, since room commands need one. The tests then
 * call operations and read the client's and the server's logs, which are cleared before each call
 * so that a line found there belongs to that call. Two tests also change static state and put it
 * back before they end.
 */
#include "ServerAppFixture.h"
#include "orvex/business/SrvSocialBusiness.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// One forwarding operation, the command it leads to, and whether it goes to
// the current room (else to the zone).
struct Forward {
    const char* command;
    bool toRoom;
    std::function<void(SrvController&)> call;
};

// The table is built once and its calls run in this order on one logged-in controller, so an entry
// meets whatever the earlier ones left on the server. Some operations appear twice because their
// arguments choose the command: getRankingInfo with a week and a year leads to
// lobby.rankingusersbyweek, and onBuyItem with a list of receivers, even an empty one, leads to
// store.buyGift.
const std::vector<Forward>& forwards() {
    static const std::vector<Forward> table = {
        {"lobby.savenewuser", false, [](SrvController& c) { c.sendNewUser("ana"); }},
        {"room.new", false, [](SrvController& c) { c.newRoom("Zone 7", {}, 50, 2, true, false, 0, 1); }},
        {"room.playScenario", false, [](SrvController& c) { c.onPlayNowScenarioClick(0, 1, 50); }},
        {"room.lobby", false, [](SrvController& c) { c.joinLobbyRoom(true); }},
        {"lobby.ping", false, [](SrvController& c) { c.sendPing(); }},
        {"lobby.rankingusers", false, [](SrvController& c) { c.getRankingInfo("current"); }},
        {"lobby.rankingusersbyweek", false, [](SrvController& c) { c.getRankingInfo("current", 12, 2026); }},
        {"lobby.addFriend", false, [](SrvController& c) { c.addFriend("bo"); }},
        {"lobby.removeFriends", false,
         [](SrvController& c) {
             c.removeFriends({"bo", "cy"});
         }},
        {"lobby.completedAchievements", false, [](SrvController& c) { c.getCompletedAchievements(); }},
        {"lobby.unreadAchievements", false, [](SrvController& c) { c.getUnreadAchievements(); }},
        {"lobby.listFriends", false, [](SrvController& c) { c.getListFriends({"ignored"}); }},
        {"social.unfired", false, [](SrvController& c) { c.getSocialUnfired(); }},
        {"step.drop", true, [](SrvController& c) { c.sendStepDrop(3, 0); }},
        {"special.check", true, [](SrvController& c) { c.sendSpecialSelected(0, 4); }},
        {"special.refill", true, [](SrvController& c) { c.sendEnergyRefill(); }},
        {"step.timeout", true, [](SrvController& c) { c.sendStepTimeout(); }},
        {"special.bags", true, [](SrvController& c) { c.getSpecialBags(); }},
        {"store.findstoreitems", false, [](SrvController& c) { c.getStore(2); }},
        {"store.buy", false, [](SrvController& c) { c.onBuyItem(5, 1, 0); }},
        {"store.buyGift", false, [](SrvController& c) { c.onBuyItem(5, 0, 1, std::vector<std::int64_t>{}); }},
        {"store.sendGift", false,
         [](SrvController& c) {
             c.onSendItem(9999, 1, 0, {11, 12});
         }},
        {"store.inventory", false, [](SrvController& c) { c.getInventory(); }},
        {"store.inventoryByType", false, [](SrvController& c) { c.getInventoryByType("skin"); }},
        {"store.equipped", false, [](SrvController& c) { c.getInventoryEquipped(); }},
        {"store.use", false, [](SrvController& c) { c.onUse(8); }},
        {"store.unUse", false, [](SrvController& c) { c.onUnUse(8); }},
    };
    return table;
}

class ForwardingTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "sender"));
        // A new account waits for its nickname outside every room; the lobby will do.
        app.server->zone().join(*app.server->zone().findUserByName("sender"), app.server->zone().lobby());
        // The join was made on the server, so the client learns of it only when the message
        // arrives. ROOM is set by hand below and must not be null for the commands that go to a
        // room.
        ASSERT_TRUE(app.runUntil([&] { return controller->srv->lastJoinedRoom() != nullptr; }));
        controller->ROOM = controller->srv->lastJoinedRoom();
    }

    ServerAppFixture app;
    SrvController* controller = nullptr;
};

TEST_F(ForwardingTest, EachOperationSendsItsCommandToTheZoneOrTheCurrentRoom) {
    // A send to a room names the room's id in its log line, and a send to the zone does not; that
    // is how the two are told apart.
    const std::string room = "room: " + std::to_string(controller->ROOM->id());
    for (const auto& forward : forwards()) {
        app.clientLog.clear();
        app.serverLog.clear();
        forward.call(*controller);
        // The closing quote belongs to the search: without it "store.buy" would also match the
        // lines of "store.buyGift".
        const std::string cmd = std::string("cmd: \"") + forward.command + "\"";
        // Waiting for the server's own line proves that the command arrived, not only that the
        // client logged a send.
        ASSERT_TRUE(app.runUntil([&] {
            return !app.serverLines(std::string("recv sender ") + forward.command).empty();
        })) << forward.command;
        // Other log lines may quote the same command, so only the client's send lines count, and
        // there must be exactly one.
        std::vector<std::string> sent;
        for (const auto& line : app.clientLines(cmd)) {
            if (line.find("Client >> send") != std::string::npos) {
                sent.push_back(line);
            }
        }
        ASSERT_EQ(sent.size(), 1u) << forward.command;
        // Compares both ways: a zone command that names the room fails just as a room command that
        // does not.
        EXPECT_EQ(sent[0].find(room) != std::string::npos, forward.toRoom) << sent[0];
    }
}

TEST_F(ForwardingTest, ArgumentsTravelAsTheCommandsKeys) {
    // The braces in the fragments matter. "{m: \"ext\", cmd: \"room.lobby\"}" shows that no params
    // are sent at all, and "params: {}" that the list given to getListFriends is dropped. In the
    // last case the two empty optionals leave no key behind, while the row 0 is still sent.
    const std::pair<std::function<void(SrvController&)>, const char*> cases[] = {
        {[](SrvController& c) { c.joinLobbyRoom(false); }, "{m: \"ext\", cmd: \"room.lobby\"}"},
        {[](SrvController& c) { c.getListFriends({"x"}); }, "cmd: \"lobby.listFriends\", params: {}"},
        {[](SrvController& c) { c.getRankingInfo("total", 3, 2026); }, "params: {w: 3, y: 2026}"},
        {[](SrvController& c) { c.onBuyItem(5, 0, 1); }, "params: {id: 5, type: 1}"},
        {[](SrvController& c) { c.onUse(8, "head"); }, "ea: \"head\""},
        {[](SrvController& c) {
             SrvGameBusiness::SpecialData data{4, 0, std::nullopt, 2, std::nullopt};
             c.sendStepDrop(-1, 1, true, data);
         },
         "params: {c: -1, p: 1, type: 4, r: 0, nc: 2}"},
    };
    for (const auto& [call, fragment] : cases) {
        app.clientLog.clear();
        call(*controller);
        // There is no wait here: the send is logged during the call itself.
        EXPECT_TRUE(app.clientLogged(fragment)) << fragment << "\n" << testing::PrintToString(app.clientLog);
    }
}

TEST_F(ForwardingTest, MatchRequestsWithoutACurrentRoomAreNotSent) {
    // With no room the operation logs why and sends nothing; it must not fall back to the zone.
    controller->ROOM = nullptr;
    app.clientLog.clear();
    controller->sendStepTimeout();
    EXPECT_TRUE(app.clientLogged("step.timeout: no current room; not sent"));
    EXPECT_FALSE(app.clientLogged("Client >> send"));
}

TEST_F(ForwardingTest, SocialActionsNotYetKnownSendNothing) {
    app.clientLog.clear();
    controller->updateUserFriendsInvited(5);
    controller->fireLikeAction();
    controller->fireShareAction();
    EXPECT_FALSE(app.clientLogged("Client >> send"));
    // The action's id decides whether anything is sent: unset, the same call was silent; with 42
    // it sends that id and the amount. SOCIAL_INVITE is static and outlives the test, so it is
    // reset before the check.
    SrvSocialBusiness::SOCIAL_INVITE = SrvSocialBusiness::SocialAction{.id = 42};
    controller->updateUserFriendsInvited(5);
    SrvSocialBusiness::SOCIAL_INVITE.reset();
    EXPECT_TRUE(app.clientLogged("cmd: \"social.fired\", params: {id: 42, amount: 5}"));
}

TEST_F(ForwardingTest, AFriendIsFoundByItsSocialIdAndAnUnknownIdGivesAnEmptyRecord) {
    MyFriendObject listed;
    // The last argument, 77, is the social id the lookup goes by. The list is static, so it is
    // emptied at the end for the tests that follow.
    listed.init("bo", 10, 0, 77);
    SrvController::rootLink.LIST_FRIENDS = {listed};
    EXPECT_EQ(controller->getDataFriendFromListFriends(77).nickname, "bo");
    EXPECT_EQ(controller->getDataFriendFromListFriends(78).nickname, "");
    SrvController::rootLink.LIST_FRIENDS.clear();
}

} // namespace
} // namespace orvex::test
