#pragma once

#include "server/AccountStore.h"
#include "server/AdminPort.h"
#include "server/Database.h"
#include "server/ExtensionRegistry.h"
#include "server/GameModules.h"
#include "server/LobbyExtension.h"
#include "server/LoginService.h"
#include "server/PasswordHasher.h"
#include "server/Session.h"
#include "server/Zone.h"
#include "server/net/Listener.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl/context.hpp>
#include <asio/steady_timer.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace server {

// The whole stand-in server: the game port, the sessions, the zone with its
// lobby, the database, the hashing workers and, when asked for, the
// operator port. All of it runs on one io_context, driven either by the
// caller's loop (poll(), so a test keeps server and client in one
// deterministic loop) or by a thread of its own (runOnThread()).
class GameServer : public Session::Owner {
public:
    struct Config {
        std::string bindAddress = "127.0.0.1";
        std::uint16_t port = 0; // 0 picks a free one
        std::string databasePath = ":memory:";
        std::optional<std::uint16_t> adminPort;
        PasswordHasher::Cost hashCost = PasswordHasher::Cost::standard();
        // One worker per core; 0 hashes inline on the server's loop (tests).
        unsigned hashThreads = PasswordHasher::cores();
        // Each worker hashes in a helper process; false hashes in this one (load runs compare).
        bool hashHelpers = true;
        // Users online (and logins being verified) at most.
        std::size_t maxUsers = 10'000;
        std::int64_t idleTimeoutMs = 300'000;
        net::Listener::Limits connections;
        net::LoginThrottle::Rules logins;
        Session::Limits session;
        // Longer public messages are refused; a room's every member gets each one.
        std::size_t publicMessageBytes = 1024;
        // Milliseconds, never going back; a steady clock unless a test gives one.
        std::function<std::int64_t()> nowMs;
        // UTC milliseconds for calendar days; the system clock unless a test gives one.
        std::function<std::int64_t()> wallClockMs;
        // The matches' timers; steady timers on the server's loop unless a test gives its own.
        match::Scheduler* matchScheduler = nullptr;
        std::uint32_t botSeed = 0; // 0: a fresh seed each run
        // A player asking for a stage that is only being played elsewhere watches that match.
        bool spectators = false;
        // A new account starts with a few skills, so that its first match has specials to play.
        bool starterSkills = true;
        // Tests only: a Facebook login's token is believed without a check.
        bool trustFacebookTokens = false;
        // PEM files; given both, the game port speaks TLS. An address beyond
        // loopback is refused without them: passwords cross it.
        std::string tlsCertificateFile;
        std::string tlsKeyFile;
    };

    // Listens at once; throws when a port, the database or the TLS files
    // cannot be used, and for an address beyond loopback without TLS.
    explicit GameServer(Config config);
    ~GameServer() override;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::uint16_t port() const { return listener_.port(); }
    std::optional<std::uint16_t> adminPort() const;

    // Runs whatever is ready and returns the number of handlers run.
    std::size_t poll();
    void runOnThread();
    // Stops the thread, if any; a stopped server accepts no more traffic.
    void stop();
    // Closes sessions that have been silent longer than the idle timeout;
    // a timer runs it every second, tests call it after moving their clock.
    void checkIdle();
    net::Listener& listener() { return listener_; }

    // For modules that add commands, and for tests. Network thread only.
    ExtensionRegistry& extensions() { return extensions_; }
    Zone& zone() { return zone_; }
    AccountStore& accounts() { return accounts_; }
    GameModules& modules() { return modules_; }
    std::size_t sessionCount() const { return sessions_.size(); }
    // Bytes waiting in every session's write queue.
    std::size_t queuedBytes() const;
    // One operator line's work, as the operator port runs it; its answer line.
    std::string execute(const AdminCommand& command);

    void onFrame(Session& session, netclient::TypedObject frame) override;
    void onClosed(Session& session) override;

private:
    void accepted(asio::ip::tcp::socket socket);
    void scheduleIdleCheck();
    bool wellShaped(Session& session, std::string_view kind, const netclient::TypedObject& frame);
    void extension(Session& session, const netclient::TypedObject& frame);
    void setRoomVariables(Session& session, const netclient::TypedObject& frame);
    void publicMessage(Session& session, const netclient::TypedObject& frame);
    void moderation(Session& session, const netclient::TypedObject& frame, std::string_view request);
    void refuse(Session& session, std::string_view request, const std::string& reason);
    // The logged-in user of a session, or nothing with a log line.
    User* userOf(Session& session, std::string_view request);
    // A room the user is in, named by the frame's "room"; nothing with a log line.
    // The room the request names, if the user is in it; else the request is refused.
    Room* roomOf(Session& session, User& user, const netclient::TypedObject& frame, std::string_view request);

    Config config_;
    asio::io_context io_;
    Database database_;
    AccountStore accounts_;
    Zone zone_;
    ExtensionRegistry extensions_;
    PasswordHasher hasher_;
    LoginService login_;
    LobbyExtension lobby_;
    GameModules modules_;
    // Before the listener: it must exist before the first accept.
    std::unique_ptr<asio::ssl::context> tls_;
    net::Listener listener_;
    asio::steady_timer idleTimer_;
    std::unique_ptr<AdminPort> admin_;
    std::set<std::shared_ptr<Session>> sessions_;
    int nextSessionNumber_ = 1;
    std::thread thread_;
};

} // namespace server
