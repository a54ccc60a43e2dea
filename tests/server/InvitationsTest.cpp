#include "NetHarness.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using netclient::TypedObject;

class InvitationsTest : public ::testing::Test {
protected:
    static TypedObject challenge(const std::string& nick, int zone, int coins, int zibs) {
        TypedObject params;
        params.putTextArray("invitees", {nick});
        params.putInt("ty", zone);
        params.putInt("coins", coins);
        params.putInt("zibs", zibs);
        return params;
    }
    static TypedObject reply(const std::string& inviter, bool yes) {
        TypedObject params;
        params.putText("inviter", inviter);
        params.putBool("response", yes);
        return params;
    }
    bool inGameRoom(NetPlayer& p) { return p.room() && p.room()->isGame(); }
    std::size_t heard(NetPlayer& p, const char* command) { return p.answers(command).size(); }
    // The next answer with this command, after `before` of them.
    TypedObject next(NetPlayer& p, const char* command, std::size_t before) {
        EXPECT_TRUE(h.until([&] { return heard(p, command) > before; })) << command;
        return heard(p, command) > before ? p.answers(command).at(before) : TypedObject();
    }
    TypedObject invite(NetPlayer& from, const std::string& nick, int zone = 3, int coins = 150,
                       int zibs = 20) {
        const auto before = heard(*invitee(nick), "room.invite");
        from.ext("room.invite", challenge(nick, zone, coins, zibs));
        return next(*invitee(nick), "room.invite", before);
    }
    NetPlayer* invitee(const std::string& nick) { return nick == "carlplayer" ? &carl : &bob; }
    TypedObject refusal(NetPlayer& from, const TypedObject& params) {
        const auto before = heard(from, "room.inviteresponse");
        from.ext("room.invite", params);
        return next(from, "room.inviteresponse", before);
    }

    NetHarness h;
    NetPlayer& ana = h.lobbyPlayer("anaplayer");
    NetPlayer& bob = h.lobbyPlayer("bobplayer");
    NetPlayer& carl = h.lobbyPlayer("carlplayer");
};

TEST_F(InvitationsTest, AcceptedChallengeSeatsBothInOnePrivateRoomWithItsSettings) {
    const auto push = invite(ana, "bobplayer");
    EXPECT_EQ(push.getText("inviter"), "anaplayer");
    EXPECT_EQ(push.getInt("coins"), 150);
    EXPECT_EQ(push.getInt("ty"), 3);
    EXPECT_EQ(push.getInt("players"), 2);
    ASSERT_TRUE(inGameRoom(ana)) << "the inviter waits in the challenge's room";
    EXPECT_FALSE(ana.lastAnswer("room.invite")) << "the inviter is never sent the invitation itself";

    const auto before = heard(ana, "room.inviteresponse");
    bob.ext("room.inviteResponse", reply("anaplayer", true));
    const auto answer = next(ana, "room.inviteresponse", before);
    EXPECT_FALSE(answer.has("error"));
    EXPECT_EQ(answer.getText("invitee"), "bobplayer");
    EXPECT_TRUE(answer.getBool("response"));
    ASSERT_TRUE(h.until([&] { return inGameRoom(bob); }));
    EXPECT_EQ(bob.room()->id(), ana.room()->id());
    const auto& r = bob.room()->variables().getObject("r");
    EXPECT_EQ(r.getInt("be"), 150);
    EXPECT_EQ(r.getInt("ty"), 3);
    EXPECT_EQ(r.getInt("zibs"), 20);
    EXPECT_TRUE(r.getBool("c"));
    EXPECT_EQ(h.server->modules().rooms().gameRoom(bob.room()->id())->match().config().piecesToWin, 20);
}

TEST_F(InvitationsTest, RefusalsReachTheInviterAsTheAnswerWithTheirCode) {
    bob.client.logout();
    ASSERT_TRUE(h.until([&] { return h.server->zone().findUserByName("bobplayer") == nullptr; }));
    carl.ext("room.playScenario", [] {
        TypedObject params;
        params.putInt("coins", 10);
        params.putInt("type", 0);
        params.putInt("stype", 0);
        return params;
    }());
    ASSERT_TRUE(h.until([&] { return inGameRoom(carl); }));
    h.advance(GameRoom::kBotWaitMs + 500);
    ASSERT_TRUE(h.until([&] { return h.server->zone().findUserByName("zibbot") != nullptr; }));
    struct Case {
        TypedObject params;
        int code;
    };
    const Case cases[] = {
        {challenge("nobodyhere", 0, 50, 10), 28},  {challenge("anaplayer", 0, 50, 10), 10},
        {challenge("bobplayer", 0, 50, 10), 10},   {challenge("carlplayer", 0, 50, 10), 10},
        {challenge("zibbot", 0, 50, 10), 10},      {challenge("bobplayer", 18, 50, 10), 6},
        {challenge("carlplayer", 0, 5000, 10), 6}, {TypedObject(), 6},
    };
    for (const auto& c : cases) {
        const auto answer = refusal(ana, c.params);
        EXPECT_TRUE(answer.getBool("error"));
        EXPECT_EQ(answer.getInt("idMessage"), c.code);
        EXPECT_FALSE(inGameRoom(ana)) << "a refused challenge opens no room";
    }
    carl.ext("room.lobby");
    ASSERT_TRUE(h.until([&] { return !inGameRoom(carl); }));
    const auto answer = refusal(ana, challenge("carlplayer", 0, 1000, 10));
    EXPECT_EQ(answer.getInt("idMessage"), 4) << "a stake beyond the purse";
}

TEST_F(InvitationsTest, DeclineWithdrawalAndDepartureEachEndTheInvitationOnce) {
    invite(ana, "bobplayer");
    auto before = heard(ana, "room.inviteresponse");
    bob.ext("room.inviteResponse", reply("anaplayer", false));
    EXPECT_FALSE(next(ana, "room.inviteresponse", before).getBool("response"));
    const auto late = heard(bob, "room.inviteresponse");
    bob.ext("room.inviteResponse", reply("anaplayer", true));
    EXPECT_EQ(next(bob, "room.inviteresponse", late).getInt("idMessage"), 15) << "answered already";

    ana.ext("room.lobby");
    ASSERT_TRUE(h.until([&] { return !inGameRoom(ana); }));
    invite(ana, "bobplayer");
    ana.ext("room.lobby");
    ASSERT_TRUE(h.until([&] { return !inGameRoom(ana); }));
    before = heard(bob, "room.inviteresponse");
    bob.ext("room.inviteResponse", reply("anaplayer", true));
    EXPECT_EQ(next(bob, "room.inviteresponse", before).getInt("idMessage"), 15) << "withdrawn";
    EXPECT_FALSE(inGameRoom(bob));

    invite(ana, "bobplayer");
    before = heard(ana, "room.inviteresponse");
    bob.client.disconnect();
    const auto gone = next(ana, "room.inviteresponse", before);
    EXPECT_EQ(gone.getText("invitee"), "bobplayer");
    EXPECT_FALSE(gone.getBool("response")) << "the inviter is not left waiting";
}

TEST_F(InvitationsTest, EachInviterHearsTheAnswerMeantForThem) {
    invite(ana, "bobplayer");
    invite(carl, "bobplayer");
    const auto anaBefore = heard(ana, "room.inviteresponse");
    const auto carlBefore = heard(carl, "room.inviteresponse");
    bob.ext("room.inviteResponse", reply("anaplayer", true));
    EXPECT_TRUE(next(ana, "room.inviteresponse", anaBefore).getBool("response"));
    EXPECT_FALSE(next(carl, "room.inviteresponse", carlBefore).getBool("response"))
        << "taking one challenge declines the other";
    ASSERT_TRUE(h.until([&] { return inGameRoom(bob); }));
    EXPECT_EQ(bob.room()->id(), ana.room()->id());
}

TEST_F(InvitationsTest, RevengeReplaysTheLastMatchZoneAndStake) {
    for (auto* p : {&ana, &bob}) {
        p->ext("room.playScenario", [] {
            TypedObject params;
            params.putInt("coins", 40);
            params.putInt("type", 5);
            params.putInt("stype", 2);
            return params;
        }());
        ASSERT_TRUE(h.until([&] { return inGameRoom(*p); }));
    }
    for (auto* p : {&ana, &bob}) {
        p->ext("room.lobby");
        ASSERT_TRUE(h.until([&] { return !inGameRoom(*p); }));
    }
    const auto push = invite(ana, "bobplayer", -1, 0, 0);
    EXPECT_EQ(push.getInt("ty"), 5);
    EXPECT_EQ(push.getInt("coins"), 40);
}

} // namespace
} // namespace server
