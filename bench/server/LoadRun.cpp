// Load run: N clients connect to an in-process server on loopback, log in
// (each login verified by Argon2id on the hashing workers) and then ping in
// a loop. Reports logins per second and the ping round trip, overall and
// for the pings that ran while logins were still being verified.

#include "netclient/Codec.h"
#include "netclient/FrameReader.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "server/GameServer.h"
#include "server/Log.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <asio/connect.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <sodium.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace msg = netclient::msg;
namespace key = netclient::key;

struct Results {
    int loggedIn = 0;
    int started = 0;
    int clients = 0;
    Clock::time_point start;
    Clock::time_point lastLogin;
    std::vector<double> pingMs;
    std::vector<double> pingMsDuringLogins;
};

class LoadClient : public std::enable_shared_from_this<LoadClient> {
public:
    using Done = std::function<void()>;

    LoadClient(asio::io_context& io, int index, std::uint16_t port, int pings, Results& results, Done done)
        : socket_(io)
        , index_(index)
        , port_(port)
        , pingsLeft_(pings)
        , results_(results)
        , done_(std::move(done)) {}

    void start() {
        socket_.async_connect({asio::ip::address_v4::loopback(), port_},
                              [self = shared_from_this()](auto error) {
                                  if (!error) {
                                      self->login();
                                      self->read();
                                  }
                              });
    }

private:
    void login() {
        netclient::TypedObject params;
        params.putText("pl", "ORVEX");
        params.putBool("plLogin", true);
        netclient::TypedObject frame;
        frame.putText(msg::kind, std::string(msg::login));
        frame.putText(key::user, "load" + std::to_string(index_));
        frame.putText(key::password, "load-password");
        frame.putText(key::zone, "rizarazAvad");
        frame.putObject(key::params, params);
        send(frame);
    }

    // Server user ids are bytes (1..127), so a client leaves once done and
    // frees its id for the next one.
    void logout() {
        netclient::TypedObject frame;
        frame.putText(msg::kind, std::string(msg::logout));
        send(frame);
    }

    void ping() {
        netclient::TypedObject frame;
        frame.putText(msg::kind, std::string(msg::extension));
        frame.putText(key::command, "lobby.ping");
        pingSent_ = Clock::now();
        loginsPendingAtPing_ = results_.loggedIn < results_.clients;
        send(frame);
    }

    void send(const netclient::TypedObject& frame) {
        out_ = netclient::Codec::encodeFrame(frame).bytes;
        asio::async_write(socket_, asio::buffer(out_), [self = shared_from_this()](auto, std::size_t) {});
    }

    void read() {
        socket_.async_read_some(asio::buffer(buffer_),
                                [self = shared_from_this()](auto error, std::size_t n) {
                                    if (error) {
                                        return;
                                    }
                                    self->reader_.feed({self->buffer_.data(), n});
                                    while (auto frame = self->reader_.next()) {
                                        self->handle(*frame);
                                    }
                                    self->read();
                                });
    }

    void handle(const netclient::TypedObject& frame) {
        const auto kind = frame.getText(msg::kind);
        if (kind == msg::roomJoined) {
            ++results_.loggedIn;
            results_.lastLogin = Clock::now();
            ping();
        } else if (kind == msg::extension && frame.getText(key::command) == "lobby.pingResponse") {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - pingSent_).count();
            results_.pingMs.push_back(ms);
            if (loginsPendingAtPing_) {
                results_.pingMsDuringLogins.push_back(ms);
            }
            if (--pingsLeft_ > 0) {
                ping();
            } else {
                logout();
            }
        } else if (kind == msg::logoutOk) {
            asio::error_code ignored;
            socket_.close(ignored);
            done_();
        } else if (kind == msg::loginError) {
            std::fprintf(stderr, "client %d: login refused: %s\n", index_, frame.getText(key::text).c_str());
        }
    }

    asio::ip::tcp::socket socket_;
    int index_;
    std::uint16_t port_;
    int pingsLeft_;
    Results& results_;
    netclient::FrameReader reader_;
    std::array<std::uint8_t, 65536> buffer_{};
    std::vector<std::uint8_t> out_;
    Done done_;
    Clock::time_point pingSent_;
    bool loginsPendingAtPing_ = false;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

// One hash serves every account: each verification costs the same.
void createAccounts(server::AccountStore& accounts, int count, unsigned long long ops, std::size_t mem) {
    char hash[crypto_pwhash_STRBYTES];
    const std::string password = "load-password";
    if (sodium_init() < 0 || crypto_pwhash_str(hash, password.data(), password.size(), ops, mem) != 0) {
        throw std::runtime_error("hashing failed");
    }
    for (int i = 0; i < count; ++i) {
        const auto name = "load" + std::to_string(i);
        const auto id = accounts.create({.login = name, .platform = "ORVEX", .passwordHash = hash});
        if (id) {
            accounts.setNickname(*id, name);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Load run of the stand-in game server"};
    int clients = 500;
    int pings = 20;
    int inFlight = 32;
    unsigned threads = 4;
    unsigned long long ops = 1;
    std::size_t memKib = 1024;
    app.add_option("--clients", clients, "Clients that log in")->capture_default_str();
    app.add_option("--pings", pings, "Pings per client after its login")->capture_default_str();
    app.add_option("--in-flight", inFlight, "Clients connected at once (user ids stop at 127)")
        ->check(CLI::Range(1, 127))
        ->capture_default_str();
    app.add_option("--hash-threads", threads, "Hashing workers of the server")->capture_default_str();
    app.add_option("--ops", ops, "Argon2id passes per hash")->capture_default_str();
    app.add_option("--mem-kib", memKib, "Argon2id memory per hash, KiB")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    server::Log::setLevel(server::LogLevel::Warning);
    server::GameServer::Config config;
    config.hashThreads = threads;
    config.hashCost = {ops, memKib * 1024};
    server::GameServer gameServer(std::move(config));
    createAccounts(gameServer.accounts(), clients, ops, memKib * 1024);
    gameServer.runOnThread();

    Results results;
    results.clients = clients;
    asio::io_context io;
    results.start = Clock::now();
    std::function<void()> startNext = [&] {
        if (results.started < clients) {
            const int index = results.started++;
            std::make_shared<LoadClient>(io, index, gameServer.port(), pings, results, startNext)->start();
        }
    };
    for (int i = 0; i < std::min(clients, inFlight); ++i) {
        startNext();
    }
    io.run_for(std::chrono::seconds(60));
    gameServer.stop();

    const double loginSeconds = std::chrono::duration<double>(results.lastLogin - results.start).count();
    std::printf(
        "clients %d, logged in %d in %.3f s (%.0f logins/s); Argon2id ops %llu, %zu KiB, %u workers\n",
        clients, results.loggedIn, loginSeconds, results.loggedIn / std::max(loginSeconds, 1e-9), ops, memKib,
        threads);
    std::printf("ping round trip: %zu pings, p50 %.3f ms, p99 %.3f ms\n", results.pingMs.size(),
                percentile(results.pingMs, 0.50), percentile(results.pingMs, 0.99));
    std::printf("while logins were being verified: %zu pings, p50 %.3f ms, p99 %.3f ms\n",
                results.pingMsDuringLogins.size(), percentile(results.pingMsDuringLogins, 0.50),
                percentile(results.pingMsDuringLogins, 0.99));
    return results.loggedIn == clients ? 0 : 1;
}
