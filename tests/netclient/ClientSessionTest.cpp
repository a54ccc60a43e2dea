/*
 * Drives a logged-in client with frames from the loopback peer and checks the events, the users
 * and rooms it keeps, and the requests it writes. SetUp connects, logs in and joins room 1, then
 * clears the events, so a test starts with no events but with one frame, the login, already
 * received by the peer. Most tests build a frame, pass it to exchange and look at what it left in
 * events. A table of frames that must be refused follows, and the last tests end the connection
 * from the peer's side.
 */
#include "ClientFixture.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

namespace netclient::test {
namespace {

// The login answer and the room records must use the same id, since that is how the client finds
// itself among a room's users.
constexpr int myId = 5;

// The user gets two variables, so that a test can change u and see that userId stays. The data
// object is separate from the user and comes back as the params of the Login event.
TypedObject loginOk() {
    TypedObject vars;
    TypedObject u;
    u.putInt("c", 100);
    vars.putObject("u", u);
    vars.putDouble("userId", 42);
    TypedObject frame = serverFrame(msg::loginOk);
    frame.putObject(key::user, userRecord(myId, "ana", 1, vars));
    TypedObject data;
    data.putInt("mc", 3);
    frame.putObject(key::data, data);
    return frame;
}

TypedObject joined(TypedObject room) {
    TypedObject frame = serverFrame(msg::roomJoined);
    frame.putObject(key::room, std::move(room));
    return frame;
}

TypedObject lobby() {
    // Both members have the default privilege 1, and neither is marked as player or spectator.
    return roomRecord(1, "lobby", false, 500, {memberRecord(myId, "ana"), memberRecord(7, "bea")});
}

// A client logged in and placed in the lobby by the peer.
class ClientSession : public ClientFixture {
protected:
    void SetUp() override {
        connectToPeer();
        // Recording starts after the connection is up, so only the answers to the login are
        // counted below.
        recordAllEvents();
        client.login("ana", "pw", "");
        // The peer answers only after the login has arrived, as a server would.
        ASSERT_TRUE(waitForReceived(1));
        peer.send(loginOk());
        peer.send(joined(lobby()));
        // One event for the login and one for the room join.
        ASSERT_TRUE(waitForEvents(2));
        events.clear();
    }

    // Sends one frame and waits until it has been taken (an event, or a
    // log line for a refused one) by sending a marker after it.
    void exchange(const TypedObject& frame) {
        // Frames on one connection are handled in order, so once the marker's event is there, the
        // frame before it has been dealt with. Waiting for an event of the frame itself would not
        // work for a refused one, which raises none.
        peer.send(frame);
        TypedObject marker = serverFrame(msg::extension);
        marker.putText(key::command, "marker");
        peer.send(marker);
        ASSERT_TRUE(runUntil([&] { return !events.empty() && events.back().command == "marker"; }));
        // With the marker taken off, events holds only what the tested frame caused, after
        // whatever earlier exchanges left.
        events.pop_back();
    }
};

TEST_F(ClientSession, LoginFrameCarriesTheSettingsZoneAndTheParams) {
    TypedObject params;
    params.putText("pl", "ORVEX");
    params.putBool("plLogin", true);
    client.login("bea", "pw2", "", &params);
    client.login("bea", "pw2", "otherZone");
    // SetUp's login is frame 0, so the two sent here are frames 1 and 2.
    ASSERT_TRUE(waitForReceived(3));
    const TypedObject& sent = peer.received()[1];
    EXPECT_EQ(sent.getText(msg::kind), msg::login);
    EXPECT_EQ(sent.getText(key::user), "bea");
    EXPECT_EQ(sent.getText(key::password), "pw2");
    // An empty zone argument falls back to the zone in the settings file, while a zone that is
    // given goes out as it stands.
    EXPECT_EQ(sent.getText(key::zone), "rizarazAvad");
    EXPECT_EQ(sent.getObject(key::params), params);
    EXPECT_EQ(peer.received()[2].getText(key::zone), "otherZone");
    // Without params the key is left out, not sent as an empty object.
    EXPECT_FALSE(peer.received()[2].has(key::params));
}

TEST_F(ClientSession, LoginUserIsTheLiveOwnUserInEveryRoom) {
    ASSERT_NE(client.mySelf(), nullptr);
    EXPECT_EQ(client.state(), ClientState::LoggedIn);
    EXPECT_TRUE(client.mySelf()->isItMe());
    EXPECT_EQ(client.mySelf()->name(), "ana");
    std::shared_ptr<Room> room = client.lastJoinedRoom();
    ASSERT_NE(room, nullptr);
    // This compares pointers: the room holds the very object that mySelf returns, so a change made
    // through one is seen through the other.
    EXPECT_EQ(room->user(myId), client.mySelf());
    EXPECT_FALSE(room->user(7)->isItMe());
    EXPECT_EQ(client.userByName("bea"), room->user(7));

    TypedObject u;
    u.putInt("c", 150);
    TypedObject vars;
    vars.putObject("u", u);
    // The update names only u. Variables are merged by name, so u goes from 100 to 150 and userId
    // keeps its 42.
    TypedObject update = serverFrame(msg::userVars);
    update.putInt(key::user, myId);
    update.putObject(key::vars, vars);
    exchange(update);

    ASSERT_EQ(eventTypes(), std::vector<EventType>{EventType::UserVariablesUpdate});
    EXPECT_EQ(events[0].user, client.mySelf());
    EXPECT_EQ(events[0].changedVars, std::vector<std::string>{"u"});
    EXPECT_EQ(room->user(myId)->variables().getObject("u").getInt("c"), 150);
    EXPECT_EQ(client.mySelf()->variables().getDouble("userId"), 42);
}

TEST_F(ClientSession, LoginEventCarriesUserAndData) {
    // The SetUp's events were cleared; log in again on the same connection.
    peer.send(loginOk());
    // One event is enough here because the list was empty and only the login answer was sent.
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].type, EventType::Login);
    EXPECT_EQ(events[0].user, client.mySelf());
    EXPECT_EQ(events[0].params.getInt("mc"), 3);
}

TEST_F(ClientSession, UsersEnterAndLeaveTheLobby) {
    TypedObject enter = serverFrame(msg::userEnter);
    enter.putInt(key::room, 1);
    enter.putObject(key::user, memberRecord(9, "cai"));
    exchange(enter);
    std::shared_ptr<Room> room = client.roomById(1);
    ASSERT_EQ(eventTypes(), std::vector<EventType>{EventType::UserEnterRoom});
    EXPECT_EQ(events[0].room, room);
    EXPECT_EQ(events[0].user->name(), "cai");
    // A newcomer goes to the end of the room's user list, after the two from SetUp.
    EXPECT_EQ(room->users().back()->id(), 9);

    TypedObject leave = serverFrame(msg::userLeave);
    leave.putInt(key::room, 1);
    leave.putInt(key::user, 9);
    exchange(leave);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, EventType::UserExitRoom);
    // The event still carries the user, although the room has already dropped it, so a listener
    // can show who left.
    EXPECT_EQ(events[1].user->name(), "cai");
    EXPECT_FALSE(room->contains(9));
    // User 9 was in no other room, so the client forgets it altogether once it leaves this one.
    EXPECT_EQ(client.userById(9), nullptr);
}

TEST_F(ClientSession, GameRoomJoinLeavesTheLobbyAndCountsPlayersOnly) {
    TypedObject r;
    r.putInt("o", myId);
    TypedObject game = roomRecord(4, "island", true, 2,
                                  {memberRecord(myId, "ana", 1, true), memberRecord(8, "dan", 0, true),
                                   memberRecord(7, "bea", 0, false, true)});
    TypedObject vars;
    vars.putObject("r", r);
    // Replaces the empty vars object that roomRecord put under the same key.
    game.putObject(key::vars, vars);
    exchange(joined(game));

    std::shared_ptr<Room> room = client.lastJoinedRoom();
    ASSERT_EQ(eventTypes(), std::vector<EventType>{EventType::RoomJoin});
    EXPECT_EQ(events[0].room, room);
    EXPECT_TRUE(room->isGame());
    EXPECT_EQ(room->capacity(), 2);
    // Of the three members, ana and dan are players and bea is a spectator, so the count is 2 and
    // matches the capacity even though three users are present.
    EXPECT_EQ(room->userCount(), 2);
    EXPECT_EQ(room->players().size(), 2u);
    EXPECT_EQ(room->spectators().size(), 1u);
    ASSERT_NE(room->member(myId), nullptr);
    EXPECT_EQ(room->member(myId)->playerId, 1);
    EXPECT_TRUE(room->member(myId)->isPlayer);
    EXPECT_EQ(room->variables().getObject("r").getInt("o"), myId);
    // No leave frame was sent for the lobby: joining the game room is what removes it from the
    // joined rooms.
    ASSERT_EQ(client.joinedRooms().size(), 1u);
    EXPECT_EQ(client.joinedRooms()[0], room);
}

TEST_F(ClientSession, RoomVariablesReportSetAndDeletedNames) {
    TypedObject first = serverFrame(msg::roomVars);
    first.putInt(key::room, 1);
    TypedObject vars;
    vars.putText("$GS", "RUNNING");
    first.putObject(key::vars, vars);
    exchange(first);

    TypedObject second = serverFrame(msg::roomVars);
    second.putInt(key::room, 1);
    TypedObject more;
    more.putInt("maxUsers", 2);
    second.putObject(key::vars, more);
    // Only $GS exists at this point, set by the first frame. Deleting neverSet changes nothing, so
    // it must not be reported.
    second.putTextArray(key::removed, {"$GS", "neverSet"});
    exchange(second);

    ASSERT_EQ(events.size(), 2u);
    // Names that were set come first, then those that were really deleted.
    EXPECT_EQ(events[1].changedVars, (std::vector<std::string>{"maxUsers", "$GS"}));
    EXPECT_FALSE(client.roomById(1)->hasVariable("$GS"));
    EXPECT_EQ(client.roomById(1)->variables().getInt("maxUsers"), 2);
}

TEST_F(ClientSession, RequestsCarryTheirFields) {
    std::shared_ptr<Room> room = client.lastJoinedRoom();
    TypedObject params;
    params.putInt("c", 3);
    client.sendExtension("step.drop", &params, room.get());
    // With neither params nor room given, the frame must lack both keys, which is checked on frame
    // 2.
    client.sendExtension("lobby.ping");
    TypedObject vars;
    vars.putInt("maxUsers", 2);
    client.setRoomVariables(*room, vars);
    client.unsubscribeRoomGroup("game");
    client.sendPublicMessage("hola");
    client.kickUser(7, "fuera", 5);
    client.banUser(7, "fuera", 1, 5, 24);
    client.logout();
    // SetUp's login plus the eight requests above. The frames arrive in call order, so the first
    // request here is frame 1 and the logout is frame 8.
    ASSERT_TRUE(waitForReceived(9));
    const std::vector<TypedObject>& sent = peer.received();
    EXPECT_EQ(sent[1].getText(key::command), "step.drop");
    EXPECT_EQ(sent[1].getObject(key::params), params);
    EXPECT_EQ(sent[1].getInt(key::room), 1);
    EXPECT_FALSE(sent[2].has(key::params));
    EXPECT_FALSE(sent[2].has(key::room));
    EXPECT_EQ(sent[3].getText(msg::kind), msg::setRoomVars);
    EXPECT_EQ(sent[3].getObject(key::vars), vars);
    EXPECT_EQ(sent[4].getText(key::group), "game");
    EXPECT_EQ(sent[5].getText(key::text), "hola");
    // sendPublicMessage was given no room, so the client filled in the one it has joined.
    EXPECT_EQ(sent[5].getInt(key::room), 1);
    EXPECT_EQ(sent[6].getText(msg::kind), msg::kick);
    EXPECT_EQ(sent[6].getInt(key::delay), 5);
    EXPECT_EQ(sent[7].getInt(key::hours), 24);
    EXPECT_EQ(sent[8].getText(msg::kind), msg::logout);
}

TEST_F(ClientSession, ExtensionAnswerCarriesCommandParamsAndRoom) {
    TypedObject frame = serverFrame(msg::extension);
    frame.putText(key::command, "lobby.pingResponse");
    TypedObject params;
    params.putInt("users", 12);
    frame.putObject(key::params, params);
    frame.putInt(key::room, 1);
    exchange(frame);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].command, "lobby.pingResponse");
    EXPECT_EQ(events[0].params, params);
    // The frame holds only the number 1, and the client turns it into the room object it already
    // keeps.
    EXPECT_EQ(events[0].room, client.roomById(1));
}

TEST_F(ClientSession, PublicMessageNamesItsSenderAndRoom) {
    TypedObject frame = serverFrame(msg::publicMessage);
    frame.putInt(key::room, 1);
    frame.putInt(key::user, 7);
    frame.putText(key::text, "hola");
    exchange(frame);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::PublicMessage);
    // The sender's name is not in the frame; it comes from the lobby's user 7.
    EXPECT_EQ(events[0].user->name(), "bea");
    EXPECT_EQ(events[0].room->id(), 1);
}

TEST_F(ClientSession, StaffMessagesFromServerOrStaffOnly) {
    // A staff message without a sender counts as coming from the server and is accepted.
    TypedObject fromServer = serverFrame(msg::moderatorMessage);
    fromServer.putText(key::text, "system.warning");
    exchange(fromServer);
    TypedObject fromPlayer = serverFrame(msg::adminMessage);
    fromPlayer.putText(key::text, "free coins here");
    // User 7 is in the lobby with privilege 1, which is not staff, so this message is logged and
    // raises no event.
    fromPlayer.putInt(key::sender, 7);
    exchange(fromPlayer);
    ASSERT_EQ(eventTypes(), std::vector<EventType>{EventType::ModeratorMessage});
    EXPECT_EQ(events[0].text, "system.warning");
    EXPECT_TRUE(logContains("sender 7 is not staff"));
}

TEST_F(ClientSession, LogoutForgetsUsersAndRooms) {
    exchange(serverFrame(msg::logoutOk));
    ASSERT_EQ(eventTypes(), std::vector<EventType>{EventType::Logout});
    // The connection stays open after a logout, so the state goes back to Connected and not to
    // Closed.
    EXPECT_EQ(client.state(), ClientState::Connected);
    EXPECT_EQ(client.mySelf(), nullptr);
    EXPECT_EQ(client.roomById(1), nullptr);
}

// A frame the client must refuse, with a piece of the log line that shows which check refused it.
// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct BadMessage {
    const char* name;
    TypedObject frame;
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const BadMessage& c, std::ostream* os) {
    *os << c.name;
}

// Takes and returns the frame by value, so that calls can be nested to build a frame in one
// expression.
TypedObject withInt(TypedObject frame, std::string_view k, int v) {
    frame.putInt(k, v);
    return frame;
}

TypedObject withText(TypedObject frame, std::string_view k, const std::string& v) {
    frame.putText(k, v);
    return frame;
}

// These frames can all be encoded, so they reach the client whole and are refused for their
// content. The parts not under test are kept valid where there are any: the stranger who leaves,
// for example, names room 1, which is joined, so that only user 9 is wrong.
std::vector<BadMessage> badMessages() {
    TypedObject noName;
    noName.putInt("x", 1);
    TypedObject userVarsAsText =
        withText(withInt(serverFrame(msg::userVars), key::user, myId), key::vars, "u=1");
    TypedObject roomVarsUnknown = withInt(serverFrame(msg::roomVars), key::room, 99);
    roomVarsUnknown.putObject(key::vars, TypedObject());
    TypedObject enterUnknown = withInt(serverFrame(msg::userEnter), key::room, 99);
    enterUnknown.putObject(key::user, memberRecord(9, "cai"));
    TypedObject leaveStranger = withInt(withInt(serverFrame(msg::userLeave), key::room, 1), key::user, 9);
    TypedObject extParamsText =
        withText(withText(serverFrame(msg::extension), key::command, "x"), key::params, "p");
    TypedObject joinedBadUsers = serverFrame(msg::roomJoined);
    TypedObject room = roomRecord(6, "g", true, 2, {});
    // Overwrites the empty array from roomRecord, so the key is present but holds the wrong type.
    room.putText(key::users, "nobody");
    joinedBadUsers.putObject(key::room, room);
    TypedObject loginNoUser = serverFrame(msg::loginOk);
    TypedObject loginErrorNoCode = withText(serverFrame(msg::loginError), key::text, "bad");
    TypedObject publicStranger =
        withInt(withInt(serverFrame(msg::publicMessage), key::room, 1), key::user, 9);
    publicStranger.putText(key::text, "hi");
    return {
        {"NoMessageName", noName, "frame without a message name"},
        {"UnknownMessage", serverFrame("teleport"), "unknown message teleport"},
        {"UserVarsNotAnObject", userVarsAsText, "ClientModel >> userVars >> ignored"},
        {"RoomVarsUnknownRoom", roomVarsUnknown, "unknown room 99"},
        {"EnterUnknownRoom", enterUnknown, "not in room 99"},
        {"LeaveOfAStranger", leaveStranger, "user 9 is not in room 1"},
        {"ExtensionParamsNotAnObject", extParamsText, "params is not an object"},
        {"ExtensionWithoutCommand", serverFrame(msg::extension), "no text cmd"},
        {"JoinedUsersNotAnArray", joinedBadUsers, "without a users array"},
        {"LoginOkWithoutUser", loginNoUser, "no user record"},
        {"LoginErrorWithoutCode", loginErrorNoCode, "needs an int code"},
        {"PublicMessageFromStranger", publicStranger, "sender is not in that room"},
    };
}

class ClientBadMessage : public ClientSession, public testing::WithParamInterface<BadMessage> {};

TEST_P(ClientBadMessage, IsLoggedAndChangesNothing) {
    std::shared_ptr<Room> lobbyBefore = client.lastJoinedRoom();
    // Taken before the exchange because lobbyBefore points to the live room: comparing the pointer
    // alone would miss a user added to it or removed from it.
    const std::size_t usersBefore = lobbyBefore->users().size();
    exchange(GetParam().frame);
    // The streamed part runs only when the expectation fails, so front is not called on an empty
    // vector.
    EXPECT_TRUE(events.empty()) << eventTypeName(events.front().type);
    EXPECT_TRUE(logContains(GetParam().logged)) << testing::PrintToString(logLines);
    EXPECT_EQ(client.lastJoinedRoom(), lobbyBefore);
    EXPECT_EQ(lobbyBefore->users().size(), usersBefore);
    EXPECT_EQ(client.state(), ClientState::LoggedIn);
    EXPECT_NE(client.mySelf(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, ClientBadMessage, testing::ValuesIn(badMessages()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientSession, MalformedFrameClosesTheConnectionAfterTheGoodOnes) {
    TypedObject good = serverFrame(msg::extension);
    good.putText(key::command, "before");
    peer.send(good);
    // The first four bytes give a payload length of 9, and nine bytes follow, so the frame is
    // complete and fails on its content. It ends in the tag 0x0F, which the codec tests also
    // expect to be unknown.
    peer.sendRaw({0, 0, 0, 9, 0x0D, 0, 0, 0, 1, 0, 1, 'a', 0x0F});
    ASSERT_TRUE(runUntil([&] { return events.size() >= 2; }));
    // Further rounds give an extra event the chance to turn up, so the exact list below also shows
    // that the loss is reported once.
    settle();
    ASSERT_EQ(eventTypes(),
              (std::vector<EventType>{EventType::ExtensionResponse, EventType::ConnectionLost}));
    EXPECT_EQ(events[0].command, "before");
    EXPECT_NE(events[1].text.find("unknown tag"), std::string::npos) << events[1].text;
    EXPECT_EQ(client.state(), ClientState::Closed);
    EXPECT_EQ(client.mySelf(), nullptr);
}

TEST_F(ClientSession, ServerGoingAwayIsAConnectionLoss) {
    // A peer that drops the connection leads to the same event as a malformed frame, and again
    // just one.
    peer.dropClient();
    ASSERT_TRUE(waitForEvents(1));
    settle();
    ASSERT_EQ(eventTypes(), std::vector<EventType>{EventType::ConnectionLost});
    EXPECT_FALSE(client.isConnected());
}

} // namespace
} // namespace netclient::test
