/*
 * Checks how user variables, friend pushes, achievement lists and announcements end up in the
 * lobby's records and on screen. The record, friend and achievement tests build messages by hand
 * and call the business functions directly, while the handler tests first log a controller in
 * through the fixture. Friends and achievement callbacks are reached through the static
 * SrvController::rootLink, so the tests that fill it reset it before and after.
 */
#include "ServerAppFixture.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/business/SrvAchievementBusiness.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "orvex/business/SrvSocialBusiness.h"
#include "orvex/controllers/LobbyController.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using netclient::TypedArray;
using netclient::TypedObject;

// p holds points, level and percent in that order, a the achievements, and i inside r the room.
// Without a value for uc the key is left out altogether, which lets a case test the reader's
// fallback.
TypedObject playerVars(std::optional<TypedObject> uc, int roomId) {
    TypedObject u;
    u.putInt("c", 120);
    u.putInt("cr", 7);
    u.putText("n", "zed");
    u.putIntArray("a", {4, 1});
    u.putIntArray("p", {300, 3, 45});
    u.putInt("gp", 9);
    u.putInt("gw", 5);
    u.putInt("rk", 2);
    TypedObject r;
    r.putInt("i", roomId);
    TypedObject vars;
    vars.putObject("u", u);
    vars.putDouble("userId", 77);
    vars.putObject("r", r);
    if (uc) {
        vars.putObject("uc", *uc);
    }
    return vars;
}

// f takes a ready-made value, so a case can send the same key as a number or as text.
TypedObject ucWith(std::optional<netclient::TypedValue> f, std::int16_t af) {
    TypedObject uc;
    if (f) {
        uc.put("f", *f);
    }
    uc.putShort("af", af);
    return uc;
}

TEST(UserRecordsTest, VariablesReadIntoTheLobbyRecords) {
    struct Case {
        const char* label;
        std::optional<TypedObject> uc;
        int roomId;
        double facebookID;
        const char* socialText;
        const char* partner;
        bool playing;
    };
    // Without uc, or with f as text, the numeric id is -1, yet the text form still returns fb-9.
    // An af of 1 gives velmora; 0, 2 and a missing uc give quandrix. The 13-digit id does not fit
    // in 32 bits, and its text must come out without exponent or fraction.
    const Case cases[] = {
        {"no uc", std::nullopt, 1, -1, "-1", "quandrix", false},
        {"af 1", ucWith(netclient::TypedValue::ofDouble(1234567890123.0), 1), 1, 1234567890123.0,
         "1234567890123", "velmora", false},
        {"af 2", ucWith(netclient::TypedValue::ofDouble(5), 2), 4, 5, "5", "quandrix", true},
        {"f as text", ucWith(netclient::TypedValue("fb-9"), 0), 0, -1, "fb-9", "quandrix", false},
    };
    for (const auto& c : cases) {
        netclient::User user(3, "zed", 1, false);
        user.updateVariables(playerVars(c.uc, c.roomId), {});
        const auto info = SrvLobbyBusiness::getUserInfoLobby(user);
        EXPECT_EQ(info.facebookID, c.facebookID) << c.label;
        EXPECT_EQ(SrvLobbyBusiness::getSocialIdText(user), c.socialText) << c.label;
        EXPECT_EQ(info.crossPromotion, c.partner) << c.label;
        EXPECT_EQ(info.imPlaying, c.playing) << c.label << ": the lobby counts as room 1 before a join";
        EXPECT_EQ(info.nickName, "zed");
        EXPECT_EQ(info.points, 300);
        EXPECT_EQ(info.level, 3);
        EXPECT_EQ(info.percent, 45);
        EXPECT_EQ(info.achievements, (std::vector<int>{4, 1}));
    }
}

// A user with no variables still gives a record: the numbers are 0, and the missing room must not
// be taken for one other than room 1, which would mean playing.
TEST(UserRecordsTest, AUserWithoutVariablesReadsAsZerosAndTheLobbyObjectCopiesTheInfo) {
    netclient::User bare(8, "bare", 1, false);
    const auto info = SrvLobbyBusiness::getUserInfoLobby(bare);
    EXPECT_EQ(info.coins, 0);
    EXPECT_EQ(info.level, 0);
    EXPECT_FALSE(info.imPlaying);
    EXPECT_EQ(SrvLobbyBusiness::getLocalId(bare), 0);
    netclient::User zed(3, "zed", 2, false);
    zed.updateVariables(playerVars(std::nullopt, 5), {});
    UserLobbyObject lobbyEntry;
    lobbyEntry.getInfoSrv(zed, false);
    EXPECT_EQ(lobbyEntry.name, "zed");
    EXPECT_EQ(lobbyEntry.coins, 120);
    EXPECT_EQ(lobbyEntry.privilegeId, 2);
    EXPECT_TRUE(lobbyEntry.imPlaying);
    EXPECT_FALSE(lobbyEntry.online);
}

// Two entries share a nick and differ in level, so a test can tell whether a change reached one of
// them or both.
class FriendPushTest : public ::testing::Test {
protected:
    void SetUp() override {
        SrvController::rootLink = {};
        MyFriendObject first;
        first.init("bo", 10, 20, 0, false, "", "", 6, 3, false, "skins/red");
        MyFriendObject second = first;
        second.level = 9;
        SrvController::rootLink.LIST_FRIENDS = {first, second};
    }
    void TearDown() override { SrvController::rootLink = {}; }
    std::vector<MyFriendObject>& friends() { return SrvController::rootLink.LIST_FRIENDS; }
};

TEST_F(FriendPushTest, APushKeepsWhatItDoesNotCarryAndReplacesOnlyTheFirstMatch) {
    // The push leaves out level, achievement and skin, so the entry must keep 6, 3 and skins/red
    // from SetUp.
    TypedObject push;
    push.putText("nickname", "bo");
    push.putInt("points", 55);
    push.putInt("coins", 66);
    push.putBool("online", true);
    push.putBool("isPlaying", true);
    push.putLong("f", 0);
    push.putText("i", "");
    SrvAchievementBusiness::setParams(nullptr);
    SrvSocialBusiness::onUpdateFriends(push);
    EXPECT_EQ(friends()[0].score, 55);
    EXPECT_TRUE(friends()[0].online);
    EXPECT_TRUE(friends()[0].isPlaying);
    EXPECT_EQ(friends()[0].level, 6);
    EXPECT_EQ(friends()[0].achievement, 3);
    EXPECT_EQ(friends()[0].zibSkin, "skins/red");
    EXPECT_EQ(friends()[1].score, 10) << "only the first entry of that nick";
    push.putText("nickname", "stranger");
    const auto before = friends().size();
    SrvSocialBusiness::onUpdateFriends(push);
    EXPECT_EQ(friends().size(), before);
}

// Unlike onUpdateFriends, which stops at the first match, a presence change reaches both entries.
// The skin is the graph of the benefit whose desc is zib.skin.
TEST_F(FriendPushTest, PresenceChangesEveryEntryOfThatNickWithTheSkinCarried) {
    netclient::User bo(4, "bo", 1, false);
    TypedObject skin;
    skin.putText("desc", "zib.skin");
    skin.putText("graph", "skins/blue");
    TypedArray benefits;
    benefits.add(skin);
    TypedObject vars;
    vars.putArray("ben", benefits);
    bo.updateVariables(vars, {});
    SrvSocialBusiness::updateFriendOnLobby(bo, false);
    for (const auto& entry : friends()) {
        EXPECT_FALSE(entry.online);
        EXPECT_EQ(entry.zibSkin, "skins/blue");
    }
    // A user without benefits clears the skin instead of leaving skins/blue in place.
    netclient::User bare(4, "bo", 1, false);
    SrvSocialBusiness::updateFriendOnLobby(bare, true);
    EXPECT_TRUE(friends()[1].online);
    EXPECT_EQ(friends()[1].zibSkin, "");
}

// The key is a parameter because the lists arrive under different names, ca for completed and ua
// for unread. Texts derive from the id, so wins.10 gets the description d-wins.10.
TypedObject achievementList(const char* key, const std::vector<std::string>& ids) {
    TypedArray list;
    for (const auto& id : ids) {
        TypedObject entry;
        entry.putText("id", id);
        entry.putBool("achieved", true);
        entry.putInt("points", 5);
        entry.putText("title", "t-" + id);
        entry.putText("desc", "d-" + id);
        list.add(entry);
    }
    TypedObject params;
    params.putArray(key, list);
    return params;
}

TEST(AchievementsTest, TheProfileListDropsScenarioAndSkinIdsTheUnreadListKeepsThem) {
    SrvController::rootLink = {};
    std::vector<Achievement> shown;
    SrvController::rootLink.onAllAchievements = [&](const std::vector<Achievement>& l) { shown = l; };
    SrvController::rootLink.onUnreadAchievements = [&](const std::vector<Achievement>& l) { shown = l; };
    // win.scenario.x shows that scenario counts inside an id too, not just at its start. Of the
    // four, wins.10 alone passes the profile list's filter.
    const std::vector<std::string> ids = {"scenario.1_2", "win.scenario.x", "buyskin.red", "wins.10"};
    SrvAchievementBusiness::onCompletedAchievements(achievementList("ca", ids));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, "wins.10");
    EXPECT_EQ(shown[0].desc, "d-wins.10");
    EXPECT_FALSE(shown[0].image) << "no picture stays absent";
    SrvAchievementBusiness::onUnreadAchievements(achievementList("ua", ids));
    EXPECT_EQ(shown.size(), 4u);
    LobbyController::setFunctionsToSetLobbyAsReady({"onUnreadAchievements"});
    // An answer without the ua list still has to report an empty list and mark its step as done,
    // or the readiness check would keep it open.
    SrvAchievementBusiness::onUnreadAchievements(TypedObject());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(LobbyController::checkIfFunctionIsDone("onUnreadAchievements"));
    // The callbacks refer to the local vector, so they are dropped before it goes out of scope.
    SrvController::rootLink = {};
}

TEST(AchievementsTest, APushedAchievementTakesItsDescriptionFromDescription) {
    TypedObject push;
    push.putText("id", "a1");
    push.putText("desc", "wrong key");
    // A push carries its text under description, whereas the lists use desc, so desc alone reads
    // as empty here.
    EXPECT_EQ(SrvAchievementBusiness::read(push, SrvAchievementBusiness::Form::Pushed).desc, "");
    push.putText("description", "right key");
    EXPECT_EQ(SrvAchievementBusiness::read(push, SrvAchievementBusiness::Form::Pushed).desc, "right key");
}

// Handlers on a logged-in controller of the real app.
class LobbyHandlersTest : public ::testing::Test {
protected:
    // The extra second lets what follows the login arrive. Closing the popup and clearing the
    // server log then keep those leftovers out of the tests' counts.
    void SetUp() override {
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "handled"));
        app.advance(1000);
        app.root().onRemoveTopPopup();
        app.serverLog.clear();
    }
    std::size_t topCount() { return app.root()._clipTop->numChildren(); }

    ServerAppFixture app;
    SrvController* controller = nullptr;
};

TEST_F(LobbyHandlersTest, FriendAnswersFailOnlyWhenErrorIsTrue) {
    struct Case {
        std::optional<bool> error;
        bool alert;
    };
    // Absent and false both mean success: no alert, and the friend list is requested again. With
    // true the alert appears and no request goes out, hence the same flag in both checks.
    for (const auto& c : {Case{std::nullopt, false}, Case{false, false}, Case{true, true}}) {
        TypedObject answer;
        if (c.error) {
            answer.putBool("error", *c.error);
            answer.putInt("idMessage", 28);
        }
        app.serverLog.clear();
        SrvLobbyBusiness::onAddFriend(answer);
        app.advance(200);
        EXPECT_EQ(topCount() > 0, c.alert) << (c.error ? (*c.error ? "true" : "false") : "absent");
        EXPECT_EQ(app.serverLines("recv handled lobby.listFriends").empty(), c.alert);
        app.root().onRemoveTopPopup();
    }
}

TEST_F(LobbyHandlersTest, AnnouncementsOnlyFromTheServerOrAModeratorAndAsPlainText) {
    netclient::ClientEvent event;
    event.type = netclient::EventType::ModeratorMessage;
    event.text = "<b>behave</b>";
    // An ordinary player as sender must be ignored, while a null user stands for the server
    // itself.
    event.user = std::make_shared<netclient::User>(9, "player", 1, false);
    controller->onModeratorMessage(event);
    EXPECT_EQ(topCount(), 0u) << "a player may not announce";
    event.user = nullptr;
    controller->onModeratorMessage(event);
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<b>behave</b>"), texts.end());
}

TEST_F(LobbyHandlersTest, ALossThatStartsNoAttemptShowsTheAlertAndAListenerLossIsUndoneOnReconnect) {
    int shown = 0;
    SrvController::rootLink.showConnectionLost = [&] { ++shown; };
    // The fixture logs in by hand after the controller's own login with no name was refused.
    controller->loginRefused = false;
    // With this off the loss starts no attempt of its own, which is the case where the alert is
    // due.
    controller->reConnect = false;
    app.root()._clipLobby->setVisible(false);
    app.root()._loginBox->setVisible(true);
    netclient::ClientEvent lost;
    lost.type = netclient::EventType::ConnectionLost;
    SrvLobbyBusiness::srvOnConnectionLost(lost);
    EXPECT_EQ(shown, 1) << "also with the network present";
    EXPECT_FALSE(controller->srv->hasEventListener(netclient::EventType::RoomJoin, controller));
    // No frame runs between the two clicks, so the first attempt is still open and the second
    // click is turned away.
    controller->onPanelConnectClick();
    controller->onPanelConnectClick();
    EXPECT_TRUE(app.clientLogged("an attempt is under way; ignored"));
    // A success event made by hand brings back the listeners the loss removed, without waiting for
    // a real connection.
    netclient::ClientEvent connected;
    connected.type = netclient::EventType::Connection;
    connected.success = true;
    SrvLobbyBusiness::srvOnConnection(connected);
    EXPECT_TRUE(controller->srv->hasEventListener(netclient::EventType::RoomJoin, controller));
    EXPECT_TRUE(controller->srv->hasEventListener(netclient::EventType::UserVariablesUpdate, controller));
}

} // namespace
} // namespace orvex::test
