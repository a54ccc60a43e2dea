#include "ServerHarness.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>

namespace server {
namespace {

namespace msg = netclient::msg;
namespace key = netclient::key;

class GameServerLobbyTest : public ::testing::Test {
protected:
    ServerHarness harness;
};

TEST_F(GameServerLobbyTest, LobbyUsersSeeOthersEnterAndLeaveWithTheirVariables) {
    auto& first = harness.lobbyUser("first");
    auto& second = harness.lobbyUser("second");
    ASSERT_TRUE(harness.until([&] { return first.has(msg::userEnter); }));
    const auto enter = first.take(msg::userEnter);
    EXPECT_EQ(enter->getInt(key::room), 1);
    const auto& record = enter->getObject(key::user);
    EXPECT_EQ(record.getText(key::name), "second");
    EXPECT_EQ(record.getObject(key::vars).getObject("u").getText("n"), "second");
    EXPECT_EQ(record.getObject(key::vars).getObject("r").getInt("i"), 1);

    const auto joined = second.take(msg::roomJoined)->getObject(key::room);
    const auto& users = joined.getArray(key::users);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users.at(0)->as<netclient::TypedObject>()->getText(key::name), "first") << "join order";

    const int secondId = record.getInt(key::id);
    second.send(Frames::named(msg::logout));
    ASSERT_TRUE(harness.until([&] { return first.has(msg::userLeave); }));
    EXPECT_EQ(first.take(msg::userLeave)->getInt(key::user), secondId);
}

TEST_F(GameServerLobbyTest, PingCountsUsersPlayersAndGameRooms) {
    auto& client = harness.lobbyUser("pinger");
    harness.lobbyUser("other");
    client.send(Frames::extension("lobby.ping"));
    ASSERT_TRUE(harness.until([&] { return client.has(msg::extension, "lobby.pingResponse"); }));
    const auto answer = client.take(msg::extension, "lobby.pingResponse")->getObject(key::params);
    EXPECT_EQ(answer.getInt("users", -1), 2);
    EXPECT_EQ(answer.getInt("playing", -1), 0);
    EXPECT_EQ(answer.getInt("game", -1), 0);
    EXPECT_FALSE(answer.has("error"));
}

TEST_F(GameServerLobbyTest, ServerSetVariablesReachTheUserAndItsRoomMates) {
    auto& mate = harness.lobbyUser("mate");
    auto& target = harness.lobbyUser("target");
    ASSERT_TRUE(harness.until([&] { return mate.has(msg::userEnter); }));
    target.inbox.clear();
    mate.inbox.clear();
    auto* user = harness.server->zone().findUserByName("target");
    ASSERT_NE(user, nullptr);
    netclient::TypedObject u = user->variables().getObject("u");
    u.putInt("c", 750);
    netclient::TypedObject change;
    change.putObject("u", u);
    harness.server->zone().setUserVariables(*user, change);
    harness.server->zone().setUserVariables(*user, change); // no change, no message
    ASSERT_TRUE(harness.until([&] { return target.has(msg::userVars) && mate.has(msg::userVars); }));
    const auto update = mate.take(msg::userVars);
    EXPECT_EQ(update->getInt(key::user), user->id());
    EXPECT_EQ(update->getObject(key::vars).keys(), std::vector<std::string>{"u"});
    EXPECT_EQ(update->getObject(key::vars).getObject("u").getInt("c"), 750);
    harness.settle();
    EXPECT_FALSE(mate.has(msg::userVars));
}

TEST_F(GameServerLobbyTest, ClientsMaySetOnlyTheCapacityNudge) {
    auto& client = harness.lobbyUser("nudger");
    client.inbox.clear();
    netclient::TypedObject vars;
    vars.putInt("maxUsers", 2);
    vars.putText("$GS", "FINISHED");
    auto frame = Frames::named(msg::setRoomVars);
    frame.putInt(key::room, 1);
    frame.putObject(key::vars, vars);
    client.send(frame);
    ASSERT_TRUE(harness.until([&] { return client.has(msg::roomVars); }));
    const auto update = client.take(msg::roomVars)->getObject(key::vars);
    EXPECT_EQ(update.getInt("maxUsers"), 2);
    EXPECT_FALSE(update.has("$GS"));
    EXPECT_TRUE(harness.logged("\"$GS\" is not the client's to set"));
}

TEST_F(GameServerLobbyTest, PublicMessageGoesToTheWholeRoomSenderIncluded) {
    auto& listener = harness.lobbyUser("listener");
    auto& speaker = harness.lobbyUser("speaker");
    auto frame = Frames::named(msg::publicMessage);
    frame.putInt(key::room, 1);
    frame.putText(key::text, "hello all");
    speaker.send(frame);
    ASSERT_TRUE(
        harness.until([&] { return listener.has(msg::publicMessage) && speaker.has(msg::publicMessage); }));
    EXPECT_EQ(listener.take(msg::publicMessage)->getText(key::text), "hello all");
}

TEST_F(GameServerLobbyTest, GameRoomJoinMovesTheUserOutOfTheLobbyAndMarksItPlaying) {
    auto& stayer = harness.lobbyUser("stayer");
    auto& player = harness.lobbyUser("player");
    ASSERT_TRUE(harness.until([&] { return stayer.has(msg::userEnter); }));
    stayer.inbox.clear();
    player.inbox.clear();
    auto& zone = harness.server->zone();
    auto& room = zone.createRoom("table", std::string(Zone::gameGroup), true, 2);
    EXPECT_EQ(room.id(), 2);
    zone.join(*zone.findUserByName("player"), room, 1);
    ASSERT_TRUE(harness.until([&] { return player.has(msg::roomJoined); }));
    EXPECT_EQ(player.take(msg::roomJoined)->getObject(key::room).getInt(key::id), 2);
    ASSERT_TRUE(harness.until([&] { return stayer.has(msg::userLeave); }));
    EXPECT_EQ(zone.playingCount(), 1);
    EXPECT_EQ(zone.gameRoomCount(), 1);
    EXPECT_FALSE(zone.lobby().contains(zone.findUserByName("player")->id()));
    EXPECT_EQ(zone.findUserByName("player")->variables().getObject("r").getInt("i"), 2);
}

} // namespace
} // namespace server
