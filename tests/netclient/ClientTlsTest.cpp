/*
 * Checks which hosts count as loopback, and that connecting to any other host uses TLS and fails
 * when the certificate file from the settings cannot be read.
 */
#include "ClientFixture.h"

namespace netclient::test {
namespace {

TEST(ClientTls, PlainTcpOnlyForLoopback) {
    struct Case {
        const char* host;
        bool loopback;
    };
    for (const auto& c :
         {Case{"localhost", true}, Case{"LocalHost", true}, Case{"127.0.0.1", true}, Case{"127.8.9.10", true},
          Case{"::1", true}, Case{"::ffff:127.0.0.1", true}, Case{"10.0.0.5", false}, Case{"0.0.0.0", false},
          Case{"game.example", false}, Case{"localhost.example", false}, Case{"::ffff:10.0.0.5", false}}) {
        EXPECT_EQ(Client::isLoopback(c.host), c.loopback) << c.host;
    }
}

class ClientTlsSettings : public ClientFixture {};

TEST_F(ClientTlsSettings, BeyondLoopbackTheSettingsCertificateIsRequired) {
    writeSettings("<SrvNetConfig><ip>game.invalid</ip><port>9934</port><caFile>missing-ca.pem</caFile>"
                  "</SrvNetConfig>");
    recordAllEvents();
    client.loadConfig("srv-config.xml", true);
    // Loading the settings succeeds by itself; the unreadable file shows only in the Connection
    // event.
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(eventTypes(), (std::vector<EventType>{EventType::ConfigLoadSuccess, EventType::Connection}));
    EXPECT_FALSE(events[1].success);
    // rfind from position 0 tests for a prefix, so the text after the path may vary.
    EXPECT_EQ(events[1].text.rfind(
                  "cannot read the trusted certificates " + (dataDir / "missing-ca.pem").string(), 0),
              0u)
        << events[1].text;
    EXPECT_TRUE(logContains("Client >> connect >> game.invalid:9934 with TLS"));
    EXPECT_EQ(client.state(), ClientState::Closed);
}

} // namespace
} // namespace netclient::test
