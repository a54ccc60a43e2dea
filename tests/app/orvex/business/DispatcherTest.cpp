/*
 * Pushes server commands through a logged-in client and reads the client log to see which handler
 * each one reached. A table pairs every command with its log line and a well-formed answer, and
 * the main test sends each command with that answer, with nothing and with values of the wrong
 * kind. All tests go through push, which renews the session if needed, clears the log, sends,
 * waits for the dispatcher's line and then picks up a replaced controller. The log therefore holds
 * what followed the latest push, and checks belong directly after it.
 */
#include "ServerAppFixture.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using netclient::TypedObject;

// One command as the server sends it, the answer the handler expects, and
// the log line that shows which handler it reached.
struct Route {
    // Matched by exact spelling, so two spellings that both have to work need two rows, as the
    // pair of ping responses does.
    const char* command;
    const char* reached;
    // Serves twice: sent as it stands, and used as the pattern for the mistyped answer. A key left
    // out here is therefore not tried with a wrong kind either.
    TypedObject expected;
    // The line for an empty or mistyped answer, when it is not the same.
    const char* reachedOtherwise = nullptr;
};

// Text can be given as a plain literal, while numbers and booleans go through an explicit factory
// such as ofByte or ofLong, so that the row fixes the exact kind sent.
TypedObject with(std::initializer_list<std::pair<const char*, netclient::TypedValue>> entries) {
    TypedObject out;
    for (const auto& [key, value] : entries) {
        out.put(key, value);
    }
    return out;
}

// Add a row here for each new command the dispatcher handles. Several commands may share one
// handler, as "w" and "game.win" do, and then their rows name the same log line.
std::vector<Route> catalogue() {
    using V = netclient::TypedValue;
    // For rows where the answer carries nothing but the error flag. Its mistyped form turns that
    // flag into text.
    const auto envelope = with({{"error", V::ofBool(false)}});
    return {
        {"lobby.achievedAchievements", "SrvAchievementBusiness >> setAchievementOk",
         with({{"a", netclient::TypedArray()}})},
        {"lobby.achievement", "SrvAchievementBusiness >> onAchievement",
         with({{"id", "a1"}, {"points", V::ofInt(5)}})},
        {"lobby.window", "SrvLobbyBusiness >> onLobbyWindow",
         with({{"daily", V(V::Storage(std::vector<std::string>{"0", "50", "1"}))}})},
        {"lobby.newuser", "SrvLobbyBusiness >> onNewUser",
         with({{"recommendedName", "ana"}, {"ic", V::ofInt(500)}})},
        {"lobby.savenewuser", "SrvLobbyBusiness >> onSaveNewUser",
         with({{"error", V::ofBool(false)}, {"nick", "ana"}})},
        {"lobby.roomusers", "SrvLobbyBusiness >> onGetUsersRoom", envelope},
        {"lobby.rankingusers", "SrvLobbyBusiness >> requestRankingInfo", with({{"type", "total"}})},
        {"lobby.rankingusersbyweek", "SrvLobbyBusiness >> requestRankingInfo", with({{"type", "previous"}})},
        {"lobby.pong", "SrvLobbyBusiness >> onTotalCountUser",
         with({{"u", V::ofInt(3)}, {"r", V::ofInt(1)}})},
        {"lobby.listFriends", "SrvSocialBusiness >> onGetListFriends", envelope},
        {"lobby.updateFriends", "SrvSocialBusiness >> onUpdateFriends",
         with({{"nickname", "bo"}, {"online", V::ofBool(true)}})},
        {"lobby.levelup", "SrvLobbyBusiness >> onLevelUp",
         with({{"lvl", V::ofInt(2)}, {"title", "t"}, {"desc", "d"}})},
        {"lobby.completedAchievements", "SrvAchievementBusiness >> onCompletedAchievements",
         with({{"ca", netclient::TypedArray()}})},
        {"lobby.unreadAchievements", "SrvAchievementBusiness >> onUnreadAchievements",
         with({{"ua", netclient::TypedArray()}})},
        {"lobby.pingresponse", "SrvLobbyBusiness >> onPingResponse", with({{"users", V::ofInt(2)}})},
        {"lobby.pingResponse", "SrvLobbyBusiness >> onPingResponse", with({{"users", V::ofInt(2)}})},
        {"lobby.firedActions", "SrvLobbyBusiness >> onFiredActions", with({{"ty", "scenario"}})},
        {"lobby.actionCompleted", "SrvLobbyBusiness >> onActionCompleted", with({{"desc", "scenario.0_1"}})},
        {"lobby.addFriend", "SrvLobbyBusiness >> onAddFriend", TypedObject()},
        {"lobby.removeFriends", "SrvLobbyBusiness >> onRemoveFriends", TypedObject()},
        {"social.fired", "SrvSocialBusiness >> onSocialFired",
         with({{"id", V::ofLong(3)}, {"amount", V::ofLong(1)}})},
        {"social.unfireds", "SrvSocialBusiness >> onSocialUnfireds", envelope},
        {"social.unfired", "SrvSocialBusiness >> onSocialUnfireds", envelope},
        {"version", "SrvController >> onServerVersion >> VersionServer:2.0", with({{"version", "2.0"}}),
         "SrvController >> onServerVersion >> VersionServer:"},
        {"message", "SrvGameBusiness >> onMessage", with({{"id", V::ofInt(1)}, {"message", "hi"}})},
        {"newPlayer", "SrvGameBusiness >> onNewPlayer",
         with({{"color", V::ofByte(1)}, {"player", V::ofByte(4)}})},
        {"playerStatus", "SrvGameBusiness >> onPlayerStatus", with({{"g", V::ofBool(false)}})},
        {"addSpectator", "SrvGameBusiness >> onPlayerStatus", with({{"g", V::ofBool(true)}})},
        {"game.start", "SrvGameBusiness >> onGameStart", envelope},
        {"game.startcancel", "SrvGameBusiness >> onGameStartCancel", envelope},
        {"killPlayer", "SrvGameBusiness >> onKillPlayer", TypedObject()},
        {"w", "SrvController >> onGameWin", TypedObject()},
        {"game.win", "SrvController >> onGameWin", TypedObject()},
        {"room.new", "SrvLobbyBusiness >> onNewRoom", envelope},
        {"room.play", "SrvLobbyBusiness >> onPlayDirectly", envelope},
        {"room.playScenario", "SrvLobbyBusiness >> onPlayScenario", envelope},
        {"room.join", "SrvLobbyBusiness >> onJoinRoom", envelope},
        {"room.invite", "SrvController >> onRoomInvite",
         with({{"inviter", "bo"}, {"coins", V::ofInt(50)}, {"ty", V::ofInt(0)}})},
        {"room.inviteresponse", "SrvController >> onRoomInviteResponse",
         with({{"invitee", "bo"}, {"response", V::ofBool(true)}})},
        {"room.rematch", "SrvLobbyBusiness >> onRoomRematch", envelope},
        {"step.start", "SrvGameBusiness >> onStepStart", envelope},
        {"step.drop", "SrvGameBusiness >> onStepDrop", with({{"c", V::ofInt(3)}, {"p", V::ofInt(1)}})},
        {"step.turn", "SrvGameBusiness >> onStepTurn", with({{"p", V::ofByte(0)}, {"r", V::ofInt(0)}})},
        {"step.score", "SrvGameBusiness >> onStepScore", with({{"reset", V::ofBool(true)}})},
        {"step.scorec", "SrvGameBusiness >> onStepScoreCompose", with({{"u", TypedObject()}})},
        {"step.end", "SrvGameBusiness >> onStepEnd", with({{"winner", V::ofInt(0)}})},
        {"sync.mouseMove", "SrvGameBusiness >> onMouseMove", with({{"e", "move"}}),
         "sync.mouseMove without a text \"e\"; ignored"},
        {"sync.ready", "SrvGameBusiness >> onSyncReady", TypedObject()},
        {"special.check", "SrvGameBusiness >> onSpecialSelected", with({{"u", V::ofBool(true)}})},
        {"special.refill", "SrvGameBusiness >> onSpecialRefill",
         with({{"v", V::ofBool(false)}, {"err", "CANT_REFILL_TWICE"}})},
        {"special.energy", "SrvGameBusiness >> onSpecialEnergy",
         with({{"e", V::ofInt(3)}, {"p", V::ofInt(0)}})},
        {"special.bags", "SrvGameBusiness >> onSpecialBags", with({{"i", netclient::TypedArray()}})},
        {"store.findStoreItems", "SrvStoreBusiness >> onStoreItems", with({{"date", V::ofLong(1)}})},
        {"store.inventory", "SrvStoreBusiness >> onInventory", with({{"date", V::ofLong(1)}})},
        {"store.inventoryByType", "SrvStoreBusiness >> onInventoryByType", with({{"date", V::ofLong(1)}})},
        {"store.equipped", "SrvStoreBusiness >> onInventoryEquipped", with({{"date", V::ofLong(1)}})},
        {"store.buyGift", "SrvStoreBusiness >> onBuyGift", with({{"idMessage", V::ofInt(19)}})},
        {"store.sendGift", "SrvStoreBusiness >> onSentGift", TypedObject()},
        {"store.buy", "SrvStoreBusiness >> onBuyStatus", with({{"item", TypedObject()}})},
        {"offer.complete", "SrvCurrencyBusiness >> onOfferComplete",
         with({{"p", "rewardo"}, {"c", V::ofInt(50)}})},
    };
}

// Every key of the expected answer, each carrying a value of another kind.
TypedObject mistyped(const TypedObject& expected) {
    // Text becomes the number 1.5 and any other kind becomes text, so no key keeps its kind:
    // {error: false, nick: "ana"} turns into {error: "wrong kind", nick: 1.5}. An empty answer
    // stays empty, so for such a row the mistyped push equals the empty one.
    TypedObject out;
    for (const auto& key : expected.keys()) {
        if (expected.typeOf(key) == netclient::ValueType::Text) {
            out.putDouble(key, 1.5);
        } else {
            out.putText(key, "wrong kind");
        }
    }
    return out;
}

// Keeps one player logged in across many pushes, although some of the commands end the session or
// replace the controller on the way.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture keeps the controller and the server's zone keeps the user; both are held
        // here as plain pointers and looked up again when they may have changed.
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "routed"));
        user = app.server->zone().findUserByName("routed");
        ASSERT_NE(user, nullptr);
    }

    // Pushes one command and waits until the dispatcher has logged it.
    void push(const std::string& command, const TypedObject& params) {
        // The session comes first, because the send needs a user and because clearing the log
        // afterwards drops the lines a new login wrote. Without the clearing, a second push of the
        // same command would find the first one's line and stop waiting at once.
        ASSERT_NO_FATAL_FAILURE(stayLoggedIn());
        app.clientLog.clear();
        app.server->zone().sendExtension(*user, command, params);
        ASSERT_TRUE(app.runUntil([&] {
            return app.clientLogged("SrvController >> onExtensionResponse >> " + command);
        })) << command;
        // The dispatcher's line shows only that the command arrived. The extra time lets its
        // handler and any new login it starts get on before the caller checks the log.
        app.advance(100);
        followLiveController();
    }

    // A saved nickname makes the root object log in again through a new
    // controller, which retires this one.
    void followLiveController() {
        // While the root holds no controller, the old pointer is kept. Otherwise the newest one is
        // taken, so that later checks and logins do not go through the retired one.
        if (app.root()._srv && app.root()._srv.get() != controller) {
            controller = app.root()._srv.get();
        }
    }

    // A saved nickname logs the player out on purpose; the next push needs a session again.
    void stayLoggedIn() {
        // Asked of the zone afresh on each push, since a pointer kept from before a logout would
        // no longer stand for a user in the zone.
        user = app.server->zone().findUserByName("routed");
        if (user != nullptr) {
            return;
        }
        TypedObject plain;
        plain.putText("pl", "ORVEX");
        plain.putBool("plLogin", true);
        // Logs in directly through the current controller's connection, then waits until the zone
        // knows the name again. If that never happens, the fatal failure here also ends the push
        // that called it.
        controller->srv->login("routed", "pw-routed-secret", "", &plain);
        ASSERT_TRUE(app.runUntil([&] { return app.server->zone().findUserByName("routed") != nullptr; }));
        user = app.server->zone().findUserByName("routed");
    }

    // Declared above the two pointers, which refer to objects reached through it and own nothing.
    ServerAppFixture app;
    SrvController* controller = nullptr;
    server::User* user = nullptr;
};

TEST_F(DispatcherTest, EveryCatalogueCommandReachesItsHandlerWhateverItCarries) {
    for (const auto& route : catalogue()) {
        // The label picks the expected log line below and names the variant when a check fails.
        for (const auto& [label, params] :
             {std::pair{"expected", route.expected}, std::pair{"empty", TypedObject()},
              std::pair{"mistyped", mistyped(route.expected)}}) {
            push(route.command, params);
            // The label is a character pointer, so it is made a string to compare its text and not
            // its address. Only the rows with a second line use it: "version" logs 2.0 for the
            // good answer and just the prefix for the other two.
            const std::string reached = route.reachedOtherwise && std::string(label) != "expected"
                                            ? route.reachedOtherwise
                                            : route.reached;
            EXPECT_TRUE(app.clientLogged(reached)) << route.command << " (" << label << ")";
            EXPECT_FALSE(app.clientLogged("not in the catalogue")) << route.command;
            // Neither a bad answer nor a new login may leave the player without a working
            // controller. After a saved nickname this looks at the new controller, because push
            // has already followed it.
            EXPECT_TRUE(controller->isLive());
        }
    }
}

TEST_F(DispatcherTest, MouseSyncGoesByItsKindAndIgnoresOthers) {
    // A null handler means that none of the three may be reached: the kind is an unlisted word, is
    // not text, or is absent.
    const std::pair<TypedObject, const char*> cases[] = {
        {with({{"e", "move"}}), "onMouseMove"},
        {with({{"e", "up"}}), "onMouseUp"},
        {with({{"e", "down"}}), "onMouseDown"},
        {with({{"e", "drag"}}), nullptr},
        {with({{"e", netclient::TypedValue::ofInt(1)}}), nullptr},
        {TypedObject(), nullptr},
    };
    for (const auto& [params, handler] : cases) {
        push("sync.mouseMove", params);
        for (const char* any : {"onMouseMove", "onMouseUp", "onMouseDown"}) {
            // Checks all three handlers in each case, so "up" must log onMouseUp and must not log
            // the other two. The null test comes first because a string cannot be built from a
            // null pointer.
            EXPECT_EQ(app.clientLogged(std::string("SrvGameBusiness >> ") + any),
                      handler && std::string(handler) == any);
        }
    }
}

TEST_F(DispatcherTest, IgnoredCommandsReachNoHandlerAndUnknownOnesAreLogged) {
    // These are known and deliberately dropped, so they must leave neither the line for a missing
    // handler nor the one for an unknown command.
    for (const char* ignored : {"lobby.changenickname", "sync.shot"}) {
        push(ignored, TypedObject());
        EXPECT_FALSE(app.clientLogged("not handled yet")) << ignored;
        EXPECT_FALSE(app.clientLogged("not in the catalogue")) << ignored;
    }
    // Two of these differ from catalogue rows by letter case alone, such as "room.inviteResponse"
    // against "room.inviteresponse", which shows that lookup respects case.
    for (const char* unknown : {"room.inviteResponse", "store.findstoreitems", "lobby.PING", "nonsense"}) {
        // The answer carries an error and a message number on purpose: even so, an unknown command
        // may not put any text in front of the player.
        push(unknown, with({{"error", netclient::TypedValue::ofBool(true)},
                            {"idMessage", netclient::TypedValue::ofInt(3)}}));
        EXPECT_TRUE(app.clientLogged(std::string(unknown) + ": not in the catalogue, ignored")) << unknown;
        EXPECT_FALSE(app.clientLogged("not handled yet")) << unknown;
        EXPECT_TRUE(app.topTexts().empty()) << unknown;
    }
}

TEST_F(DispatcherTest, ForcedExitShowsTheKickWarning) {
    // The warning's words come from the language data, so the push has to wait until that has
    // loaded.
    ASSERT_TRUE(app.runUntil([&] { return app.root().XMLLang != nullptr; }));
    push("lobby.forcedexituser", TypedObject());
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), app.root().lang("userKickGame")), texts.end());
    // Guards the check above, which an empty text on the screen could otherwise satisfy if the key
    // had no words.
    EXPECT_FALSE(app.root().lang("userKickGame").empty());
}

} // namespace
} // namespace orvex::test
