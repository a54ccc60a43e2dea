/*
 * Runs the game server with freshly made certificates and checks both ends of TLS: which
 * certificates the client accepts, and which peers and settings the server turns away. The client
 * has no loop of its own here: the tests call Dialled::pump() inside harness.until() and then read
 * what pump() has stored. The certificate is made before the harness, because the server's
 * configuration names its files.
 */
#include "ServerHarness.h"
#include "TestCertificate.h"
#include "netclient/Codec.h"
#include "netclient/Connection.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <variant>

namespace server {
namespace {

namespace msg = netclient::msg;
using netclient::Connection;

constexpr const char* forThisHost = "DNS:localhost,IP:127.0.0.1";

// Gives a complete TLS configuration. The caller may overwrite the two file names afterwards, as
// the bind test does for each of its rows.
GameServer::Config withTls(const TestCertificate& certificate, std::string bind = "127.0.0.1") {
    GameServer::Config config;
    config.bindAddress = std::move(bind);
    config.hashThreads = 0;
    config.hashCost = PasswordHasher::Cost::minimum();
    config.tlsCertificateFile = certificate.certificateFile().string();
    config.tlsKeyFile = certificate.keyFile().string();
    return config;
}

// The client library's connection, polled in the harness's loop.
struct Dialled {
    Connection connection;
    // Empty until the outcome of the opening is known. A value may still stand for a failure, so
    // success has to be checked as well.
    std::optional<Connection::Opened> opened;
    std::optional<Connection::Lost> lost;
    std::vector<netclient::TypedObject> received;

    // Sorts the connection's new events by type. Frames pile up in order of arrival, while opened
    // and lost keep just the latest event, so a test can look at them after any number of calls.
    void pump() {
        for (auto& happening : connection.poll(0)) {
            if (auto* o = std::get_if<Connection::Opened>(&happening)) {
                opened = *o;
            } else if (auto* r = std::get_if<Connection::Received>(&happening)) {
                received.push_back(std::move(r->frame));
            } else if (auto* l = std::get_if<Connection::Lost>(&happening)) {
                lost = *l;
            }
        }
    }
    bool got(std::string_view message) const {
        return std::any_of(received.begin(), received.end(),
                           [&](const auto& frame) { return frame.getText(msg::kind) == message; });
    }
};

struct TlsCase {
    const char* name;
    const char* serverNames;
    // The certificate the client trusts: the server's, another one, or the system's store.
    enum class Trust { Server, Other, System } trust;
    const char* host;
    // Empty when the login must succeed; else what the failed opening says.
    const char* refusal;
};

std::vector<TlsCase> tlsCases() {
    using T = TlsCase::Trust;
    // The first three rows trust the server's own certificate, so the name alone decides. In the
    // last two the name matches, so trust alone decides; their text stops after the colon because
    // the rest of the reason is not compared.
    return {
        {"byName", forThisHost, T::Server, "localhost", ""},
        {"byAddress", forThisHost, T::Server, "127.0.0.1", ""},
        {"madeOutToAnotherHost", "DNS:game.example", T::Server, "localhost",
         "the server's certificate is refused: it is not made out to localhost"},
        {"signedByNoOneTrusted", forThisHost, T::Other, "localhost", "the server's certificate is refused: "},
        {"unknownToTheSystem", forThisHost, T::System, "localhost", "the server's certificate is refused: "},
    };
}

class TlsLogin : public testing::TestWithParam<TlsCase> {};

TEST_P(TlsLogin, TheClientChecksTheServersCertificateAndName) {
    const auto& c = GetParam();
    const TestCertificate certificate(c.serverNames);
    // It carries good names but has a key of its own, so in the Other case the name cannot be what
    // fails.
    const TestCertificate other(forThisHost);
    ServerHarness harness([&](GameServer::Config& config) {
        config.tlsCertificateFile = certificate.certificateFile().string();
        config.tlsKeyFile = certificate.keyFile().string();
    });
    Connection::Tls tls;
    // System leaves caFile unset, and the system's store cannot know a certificate made a moment
    // ago.
    if (c.trust != TlsCase::Trust::System) {
        tls.caFile =
            c.trust == TlsCase::Trust::Server ? certificate.certificateFile() : other.certificateFile();
    }
    Dialled client;
    // True means only that the attempt has begun, even in the rows that end in a refusal; the
    // outcome comes later as an Opened event.
    ASSERT_TRUE(client.connection.open(c.host, harness.server->port(), tls));
    ASSERT_TRUE(harness.until([&] {
        client.pump();
        return client.opened.has_value();
    }));
    if (*c.refusal != '\0') {
        EXPECT_FALSE(client.opened->success);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(client.opened->reason.rfind(c.refusal, 0), 0u) << client.opened->reason;
        // The server learns of the client's refusal in its own time, so its log line is waited
        // for.
        EXPECT_TRUE(harness.until([&] { return harness.logged("TLS refused"); }));
        return;
    }
    ASSERT_TRUE(client.opened->success) << client.opened->reason;
    client.connection.send(netclient::Codec::encodeFrame(
                               Frames::login("sealed", "pw-sealed", Frames::registrationParams("pw-sealed")))
                               .bytes);
    EXPECT_TRUE(harness.until([&] {
        client.pump();
        return client.got(msg::loginOk);
    }));
    EXPECT_FALSE(client.lost);
}

INSTANTIATE_TEST_SUITE_P(Table, TlsLogin, testing::ValuesIn(tlsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TlsServer, APlainClientIsRefused) {
    const TestCertificate certificate(forThisHost);
    ServerHarness harness([&](GameServer::Config& config) {
        config.tlsCertificateFile = certificate.certificateFile().string();
        config.tlsKeyFile = certificate.keyFile().string();
    });
    Dialled client;
    // Without a Tls argument the client speaks in the clear. The opening is reported before the
    // login is sent, so the refusal shows only later, as a lost connection.
    ASSERT_TRUE(client.connection.open("127.0.0.1", harness.server->port()));
    ASSERT_TRUE(harness.until([&] {
        client.pump();
        return client.opened.has_value();
    }));
    client.connection.send(
        netclient::Codec::encodeFrame(Frames::login("plain", "pw-plain", Frames::plainParams())).bytes);
    ASSERT_TRUE(harness.until([&] {
        client.pump();
        return client.lost.has_value();
    }));
    // Not even an error may come back: an answer of either kind would mean that the server had
    // read the login frame.
    EXPECT_FALSE(client.got(msg::loginOk) || client.got(msg::loginError));
    EXPECT_TRUE(harness.logged("TLS refused"));
}

TEST(TlsServer, AHandshakeMustEndWithinTheFrameTime) {
    const TestCertificate certificate(forThisHost);
    ServerHarness harness([&](GameServer::Config& config) {
        config.tlsCertificateFile = certificate.certificateFile().string();
        config.tlsKeyFile = certificate.keyFile().string();
    });
    harness.connect();
    // The session must exist before the clock is moved, or it would not have aged by the jump.
    ASSERT_TRUE(harness.until([&] { return harness.server->sessionCount() == 1; }));
    // The harness's clock goes one millisecond past the 30 s limit, so the test need not wait for
    // real time to pass.
    harness.nowMs += 30'001;
    harness.server->checkIdle();
    EXPECT_TRUE(harness.until([&] { return harness.server->sessionCount() == 0; }));
    EXPECT_TRUE(harness.logged("a TLS handshake still unfinished after 30 s"));
}

TEST(TlsServer, ListensBeyondLoopbackOnlyWithTls) {
    const TestCertificate certificate(forThisHost);
    struct Case {
        std::string bind;
        std::string certificateFile;
        std::string keyFile;
        std::string refusal;
    };
    const auto cert = certificate.certificateFile().string();
    const auto key = certificate.keyFile().string();
    // A certificate without a key is refused even on loopback. The row that gives the certificate
    // file twice fails on the key, since that file holds no private key. The last row is complete
    // and must start.
    for (const auto& c :
         {Case{"0.0.0.0", "", "", "beyond loopback, needs TLS"},
          Case{"::", "", "", "beyond loopback, needs TLS"},
          Case{"127.0.0.1", cert, "", "needs both a certificate and a key"},
          Case{"0.0.0.0", cert + ".missing", key, "cannot use the TLS certificate"},
          Case{"0.0.0.0", cert, cert, "cannot use the TLS key"}, Case{"0.0.0.0", cert, key, ""}}) {
        SCOPED_TRACE(c.bind + " " + c.certificateFile + " " + c.keyFile);
        GameServer::Config config = withTls(certificate, c.bind);
        config.tlsCertificateFile = c.certificateFile;
        config.tlsKeyFile = c.keyFile;
        try {
            GameServer server(std::move(config));
            // Reached only if the constructor did not throw, which is right for the row with an
            // empty refusal alone.
            EXPECT_EQ(c.refusal, "") << "listens on " << server.port();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            // An empty text is found in every string, so the check above would pass if the last
            // row threw; this one fails then.
            EXPECT_NE(c.refusal, "");
        }
    }
}

} // namespace
} // namespace server
