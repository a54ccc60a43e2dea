/*
 * Covers how the client delivers events and what it does with requests made while offline. Events
 * are queued and reach listeners when the client is pumped, not from inside the call that caused
 * them. Listeners are identified by event type and owner address, and changes made during delivery
 * take effect at once. Most tests wait for an expected event and then call settle(), so that a
 * surplus or late one would show up.
 */
#include "ClientFixture.h"
#include "netclient/SystemMessages.h"

namespace netclient::test {
namespace {

TypedObject extensionFrame(const std::string& command) {
    TypedObject frame = serverFrame(msg::extension);
    frame.putText(key::command, command);
    frame.putObject(key::params, TypedObject());
    return frame;
}

class ClientEvents : public ClientFixture {};

TEST_F(ClientEvents, LoadThenConnectArriveInOrderEachOnce) {
    recordAllEvents();
    writeSettingsFor(peer.port());
    client.loadConfig("srv-config.xml", true);
    // loadConfig() has already started connecting, yet no listener has been called: both events
    // wait for the next pump.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(client.state(), ClientState::Connecting);
    ASSERT_TRUE(waitForEvents(2));
    // Gives a repeated event the chance to arrive before the exact list is compared.
    settle();
    EXPECT_EQ(eventTypes(), (std::vector<EventType>{EventType::ConfigLoadSuccess, EventType::Connection}));
    EXPECT_TRUE(events[1].success);
    EXPECT_EQ(client.state(), ClientState::Connected);
}

TEST_F(ClientEvents, AGivenServerAddressWinsOverTheSettingsFile) {
    recordAllEvents();
    // If the client used the file's port, the connection would fail and the success check below
    // with it.
    writeSettingsFor(1); // nothing listens there
    client.setServerAddress("127.0.0.1", peer.port());
    client.loadConfig("srv-config.xml", true);
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_TRUE(events[1].success);
    // The override also shows in the client's settings, not just in the socket it opened.
    EXPECT_EQ(client.settings().port, peer.port());
}

TEST_F(ClientEvents, ConnectionRefusedIsAFailedConnectionEvent) {
    // Binding to port 0 lets the system pick a free port. The acceptor closes at the end of the
    // block, so nothing listens on that port when the client tries it.
    std::uint16_t closedPort = 0;
    {
        asio::io_context io;
        asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
        closedPort = probe.local_endpoint().port();
    }
    recordAllEvents();
    client.connect("127.0.0.1", closedPort);
    ASSERT_TRUE(waitForEvents(1));
    settle();
    // A refusal is reported as a Connection event with success false and a reason, not as
    // ConnectionLost.
    ASSERT_EQ(eventTypes(), std::vector<EventType>{EventType::Connection});
    EXPECT_FALSE(events[0].success);
    EXPECT_FALSE(events[0].text.empty());
    EXPECT_EQ(client.state(), ClientState::Closed);
}

TEST_F(ClientEvents, EventsCausedByAListenerComeAfterItReturns) {
    std::vector<std::string> trace;
    writeSettingsFor(peer.port());
    client.addEventListener(EventType::Connection, this, [&](const ClientEvent&) {
        trace.push_back("connection begins");
        // The false argument loads the settings without opening another connection. The load
        // finishes inside this handler, but its event is held back until the handler has returned.
        client.loadConfig("srv-config.xml", false);
        trace.push_back("connection ends");
    });
    client.addEventListener(EventType::ConfigLoadSuccess, this,
                            [&](const ClientEvent&) { trace.push_back("loaded"); });
    client.connect("127.0.0.1", peer.port());
    ASSERT_TRUE(runUntil([&] { return trace.size() >= 3; }));
    EXPECT_EQ(trace, (std::vector<std::string>{"connection begins", "connection ends", "loaded"}));
}

TEST_F(ClientEvents, NothingArrivesAfterDisconnect) {
    connectToPeer();
    recordAllEvents();
    peer.send(extensionFrame("lobby.pingResponse"));
    // Pumps the peer so that the frame is on its way before the client disconnects; it must then
    // be dropped, not delivered late.
    peer.poll();
    client.disconnect();
    settle();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(client.isConnected());
}

TEST_F(ClientEvents, DisconnectInsideAListenerStopsTheRestOfTheBatch) {
    connectToPeer();
    int seen = 0;
    client.addEventListener(EventType::ExtensionResponse, this, [&](const ClientEvent&) {
        ++seen;
        client.disconnect();
    });
    // Uses the counter's address as a second owner, so this listener does not replace the first.
    // Both add to the same counter.
    client.addEventListener(EventType::ExtensionResponse, &seen, [&](const ClientEvent&) { ++seen; });
    for (const char* command : {"first", "second", "third"}) {
        peer.send(extensionFrame(command));
    }
    ASSERT_TRUE(runUntil([&] { return seen > 0; }));
    settle();
    // One call in total: neither the second listener for the same frame nor the two later frames
    // got through after the disconnect.
    EXPECT_EQ(seen, 1);
}

TEST_F(ClientEvents, SameOwnerAddedTwiceIsCalledOnceWithTheNewerHandler) {
    connectToPeer();
    std::vector<std::string> calls;
    client.addEventListener(EventType::ExtensionResponse, this,
                            [&](const ClientEvent&) { calls.push_back("old"); });
    // Same type and same owner as above, so this handler takes the place of the old one.
    client.addEventListener(EventType::ExtensionResponse, this,
                            [&](const ClientEvent&) { calls.push_back("new"); });
    EXPECT_TRUE(client.hasEventListener(EventType::ExtensionResponse, this));
    peer.send(extensionFrame("x"));
    ASSERT_TRUE(runUntil([&] { return !calls.empty(); }));
    settle();
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
}

TEST_F(ClientEvents, RemovingTwiceIsHarmlessAndOtherOwnersStay) {
    connectToPeer();
    int mine = 0;
    int theirs = 0;
    int other = 0;
    client.addEventListener(EventType::ExtensionResponse, this, [&](const ClientEvent&) { ++mine; });
    client.addEventListener(EventType::ExtensionResponse, &theirs, [&](const ClientEvent&) { ++theirs; });
    // Shares its owner with the first listener but has another type, so removing the first must
    // leave it in place.
    client.addEventListener(EventType::UserVariablesUpdate, this, [&](const ClientEvent&) { ++other; });
    client.removeEventListener(EventType::ExtensionResponse, this);
    client.removeEventListener(EventType::ExtensionResponse, this);
    EXPECT_FALSE(client.hasEventListener(EventType::ExtensionResponse, this));
    EXPECT_TRUE(client.hasEventListener(EventType::UserVariablesUpdate, this));
    peer.send(extensionFrame("x"));
    // The other owner's call proves that the frame was delivered, which gives the zero below its
    // meaning.
    ASSERT_TRUE(runUntil([&] { return theirs == 1; }));
    EXPECT_EQ(mine, 0);
}

TEST_F(ClientEvents, ListenerRemovedDuringDeliveryIsNotCalled) {
    connectToPeer();
    int later = 0;
    int first = 0;
    client.addEventListener(EventType::ExtensionResponse, this, [&](const ClientEvent&) {
        ++first;
        // Runs while the event is being delivered, before the listener added after this one has
        // had its turn. The removal has to count for the current event, not just for the next.
        client.removeEventListener(EventType::ExtensionResponse, &later);
    });
    client.addEventListener(EventType::ExtensionResponse, &later, [&](const ClientEvent&) { ++later; });
    peer.send(extensionFrame("x"));
    ASSERT_TRUE(runUntil([&] { return first == 1; }));
    // Lets the rest of the delivery finish, so that a call to the removed listener would be
    // counted.
    settle();
    EXPECT_EQ(later, 0);
}

TEST_F(ClientEvents, RetiredClientHasNoListenersAndNoConnection) {
    connectToPeer();
    recordAllEvents();
    // Retiring both drops the listeners and closes the connection, so the frame sent afterwards
    // has nowhere to go.
    client.retire(this);
    EXPECT_FALSE(client.hasEventListener(EventType::Connection, this));
    EXPECT_FALSE(client.isConnected());
    peer.send(extensionFrame("x"));
    settle();
    EXPECT_TRUE(events.empty());
}

// One request made without a connection: name labels the test, call makes the request, and logged
// is a piece of the log line it must produce.
struct OfflineRequest {
    const char* name;
    std::function<void(Client&)> call;
    const char* logged;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const OfflineRequest& c, std::ostream* os) {
    *os << c.name;
}

class ClientOffline : public ClientFixture, public testing::WithParamInterface<OfflineRequest> {};

TEST_P(ClientOffline, RequestIsDroppedWithALogLineAndNeverSentLater) {
    recordAllEvents();
    GetParam().call(client);
    EXPECT_TRUE(logContains(GetParam().logged)) << testing::PrintToString(logLines);
    connectToPeer();
    // Frames on one connection arrive in order, so a request kept from the offline phase would
    // reach the peer ahead of this marker. Exactly one frame, the marker, shows that it was
    // dropped for good.
    client.sendExtension("marker");
    ASSERT_TRUE(waitForReceived(1));
    settle();
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].getText(key::command), "marker");
}

// A room made up locally is enough, since the requests using it are dropped before anything is
// sent.
Room someRoom() {
    return Room(3, "r", "game", true, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClientOffline,
    testing::Values(OfflineRequest{"Login", [](Client& c) { c.login("ana", "secret-pw", ""); },
                                   "Client >> login >> dropped, not connected"},
                    OfflineRequest{"Logout", [](Client& c) { c.logout(); }, "Client >> logout >> dropped"},
                    OfflineRequest{"Extension", [](Client& c) { c.sendExtension("lobby.ping"); },
                                   "Client >> sendExtension >> dropped, not connected: lobby.ping"},
                    OfflineRequest{"RoomVariables",
                                   [](Client& c) {
                                       TypedObject vars;
                                       vars.putInt("maxUsers", 2);
                                       c.setRoomVariables(someRoom(), vars);
                                   },
                                   "Client >> setRoomVariables >> dropped"},
                    OfflineRequest{"Unsubscribe", [](Client& c) { c.unsubscribeRoomGroup("game"); },
                                   "Client >> unsubscribeRoomGroup >> dropped"},
                    OfflineRequest{"PublicMessage",
                                   [](Client& c) {
                                       // A named local is needed because the call takes the room's
                                       // address.
                                       Room room = someRoom();
                                       c.sendPublicMessage("hola", &room);
                                   },
                                   "Client >> sendPublicMessage >> dropped"},
                    OfflineRequest{"Kick", [](Client& c) { c.kickUser(4, "fuera", 5); },
                                   "Client >> kickUser >> dropped"},
                    OfflineRequest{"Ban", [](Client& c) { c.banUser(4, "fuera", 1, 5, 24); },
                                   "Client >> banUser >> dropped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientEvents, DroppedLoginLogsNoPassword) {
    client.login("ana", "secret-pw", "");
    // Checks all lines, not just the one about the dropped login, as the password may not appear
    // in any of them.
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;
    }
}

} // namespace
} // namespace netclient::test
