#include "NetHarness.h"
#include "netclient/TypedValue.h"

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

namespace server {
namespace {

using netclient::EventType;
using netclient::TypedObject;

// The whole road of a session through the app's own client library, against
// the real server, both polled in one loop.
TEST(ClientLibraryTest, RegisterLobbyPresenceVariablesPushesAndServerLoss) {
    const auto dbPath =
        std::filesystem::temp_directory_path() / ("zibos-net-db-" + std::to_string(::getpid()));
    std::filesystem::remove(dbPath);
    NetHarness h(dbPath.string());
    auto& ana = h.lobbyPlayer("anaplayer");

    ASSERT_TRUE(ana.client.mySelf());
    EXPECT_EQ(ana.client.mySelf()->name(), "anaplayer");
    ASSERT_TRUE(ana.room());
    EXPECT_EQ(ana.room()->id(), 1);
    EXPECT_FALSE(ana.room()->isGame());

    // A second user comes in and goes, with its variables.
    auto& bob = h.lobbyPlayer("bobplayer");
    ASSERT_TRUE(h.until([&] { return ana.count(EventType::UserEnterRoom) > 0; }));
    const auto bobUser = ana.client.userByName("bobplayer");
    ASSERT_TRUE(bobUser);
    EXPECT_TRUE(bobUser->variables().has("u"));
    EXPECT_EQ(ana.room()->users().size(), 2u);

    // A server-side change of bob's variables reaches ana's live user object.
    TypedObject u = bobUser->variables().getObject("u");
    u.putInt("c", 1234);
    TypedObject change;
    change.putObject("u", u);
    h.server->zone().setUserVariables(*h.server->zone().findUserByName("bobplayer"), change);
    ASSERT_TRUE(h.until([&] { return bobUser->variables().getObject("u").getInt("c") == 1234; }));

    bob.client.logout();
    ASSERT_TRUE(h.until([&] { return ana.count(EventType::UserExitRoom) > 0; }));
    EXPECT_EQ(ana.room()->users().size(), 1u);

    // The operator pushes an extension message to ana.
    asio::io_context io;
    asio::ip::tcp::socket console(io);
    console.connect({asio::ip::address_v4::loopback(), *h.server->adminPort()});
    asio::write(console,
                asio::buffer(std::string("ext anaplayer offer.complete {\"p\":\"rewardo\",\"c\":25}\n")));
    ASSERT_TRUE(h.until([&] { return ana.lastAnswer("offer.complete") != nullptr; }));
    EXPECT_EQ(ana.lastAnswer("offer.complete")->getText("p"), "rewardo");

    // The server goes: the client hears of the loss; a new one on the same
    // database (on a port of its own: the old one may already be taken)
    // knows the account.
    h.stopServer();
    ASSERT_TRUE(h.until([&] { return ana.count(EventType::ConnectionLost) > 0; }));
    EXPECT_FALSE(ana.client.isConnected());
    h.startServer();
    ana.client.connect("127.0.0.1", h.port);
    ASSERT_TRUE(h.until([&] { return ana.client.isConnected(); }));
    h.login(ana, "anaplayer");
    EXPECT_EQ(ana.room()->id(), 1) << "the account outlived the restart";
    h.stopServer();
    std::filesystem::remove(dbPath);
}

} // namespace
} // namespace server
