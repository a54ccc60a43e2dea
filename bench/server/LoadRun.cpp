// Load run: a crowd of fresh players registers at once against an
// in-process server on loopback (each registration hashed by Argon2id on
// the server's workers), while players already logged in ping. Reports how
// long the crowd took, logins a second and the pings' round trips during
// the burst, beside those of the second before it; one client beyond the configured maximum must be refused
// before any hashing. Run at the server's settings, then side by side at
// the earlier ones: hashing in the server's own threads, and the old cost
// and width (2 workers, 64 MiB). The pingers have a thread of their own, as
// players on other machines would: the crowd's connecting does not delay
// their reading.

#include "netclient/Codec.h"
#include "netclient/FrameReader.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "server/GameServer.h"
#include "server/Log.h"
#include "server/ProcessHeap.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <sodium.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace msg = netclient::msg;
namespace key = netclient::key;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// When a ping was sent: its round trip counts towards that phase's figures.
enum class Phase { Arriving, Calm, Burst, Done };

// The pingers' fields are written on their thread; the round trips are read once it has ended.
struct Results {
    std::atomic<int> pingersIn = 0;
    std::atomic<Phase> phase = Phase::Arriving;
    std::vector<double> calmMs;
    std::vector<double> pingMs;
    int freshIn = 0;
    int refused = 0;
    double refusalMs = -1;
    Clock::time_point burstStart;
    Clock::time_point lastFresh;
};

// One client: logs in (or registers), then pings back to back while the
// run lasts when it is a pinger.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
public:
    enum class Role { Pinger, Fresh, Beyond };

    LoadClient(asio::io_context& io, std::string name, Role role, std::uint16_t port, Results& results)
        : socket_(io)
        , name_(std::move(name))
        , role_(role)
        , port_(port)
        , results_(results) {}

    void start() {
        socket_.async_connect({asio::ip::address_v4::loopback(), port_},
                              [self = shared_from_this()](auto error) {
                                  if (!error) {
                                      self->sent_ = Clock::now();
                                      self->send(self->loginFrame());
                                      self->read();
                                  }
                              });
    }
    void stop() {
        asio::error_code ignored;
        socket_.close(ignored);
    }

private:
    netclient::TypedObject loginFrame() const {
        netclient::TypedObject params;
        params.putText("pl", "ORVEX");
        params.putBool("plLogin", true);
        if (role_ != Role::Pinger) {
            netclient::TypedObject newUser;
            newUser.putText("password", "load-password");
            newUser.putText("lang", "en_US");
            params.putObject("newUser", newUser);
        }
        netclient::TypedObject frame;
        frame.putText(msg::kind, std::string(msg::login));
        frame.putText(key::user, name_);
        frame.putText(key::password, "load-password");
        frame.putText(key::zone, "rizarazAvad");
        frame.putObject(key::params, params);
        return frame;
    }

    void ping() {
        netclient::TypedObject frame;
        frame.putText(msg::kind, std::string(msg::extension));
        frame.putText(key::command, "lobby.ping");
        sent_ = Clock::now();
        pingPhase_ = results_.phase;
        send(frame);
    }

    void send(const netclient::TypedObject& frame) {
        auto bytes = std::make_shared<std::vector<std::uint8_t>>(netclient::Codec::encodeFrame(frame).bytes);
        asio::async_write(socket_, asio::buffer(*bytes), [bytes](auto, std::size_t) {});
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
        if (kind == msg::roomJoined && role_ == Role::Pinger) {
            ++results_.pingersIn;
            ping();
        } else if (kind == msg::loginOk && role_ == Role::Fresh) {
            ++results_.freshIn;
            results_.lastFresh = Clock::now();
        } else if (kind == msg::extension && frame.getText(key::command) == "lobby.pingResponse") {
            if (pingPhase_ == Phase::Burst) {
                results_.pingMs.push_back(msSince(sent_));
            } else if (pingPhase_ == Phase::Calm) {
                results_.calmMs.push_back(msSince(sent_));
            }
            ping();
        } else if (kind == msg::loginError) {
            if (role_ == Role::Beyond) {
                ++results_.refused;
                results_.refusalMs = msSince(sent_);
            } else {
                std::fprintf(stderr, "%s: login refused: %s\n", name_.c_str(),
                             frame.getText(key::text).c_str());
            }
        }
    }

    asio::ip::tcp::socket socket_;
    std::string name_;
    Role role_;
    std::uint16_t port_;
    Results& results_;
    netclient::FrameReader reader_;
    std::array<std::uint8_t, 16384> buffer_{};
    Clock::time_point sent_;
    Phase pingPhase_ = Phase::Arriving;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

struct Settings {
    const char* label;
    unsigned workers;
    server::PasswordHasher::Cost cost;
    bool helpers;
};

struct Args {
    int fresh = 500;
    int pingers = 100;
    int seconds = 30;
    std::string database = ":memory:";
};

// The pingers' accounts share one cheap hash: their logins are not measured.
void createPingers(server::AccountStore& accounts, int count) {
    char hash[crypto_pwhash_STRBYTES];
    const std::string password = "load-password";
    if (sodium_init() < 0 || crypto_pwhash_str(hash, password.data(), password.size(),
                                               crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0) {
        throw std::runtime_error("hashing failed");
    }
    for (int i = 0; i < count; ++i) {
        const auto name = "pinger" + std::to_string(i);
        if (const auto id = accounts.create({.login = name, .platform = "ORVEX", .passwordHash = hash})) {
            accounts.setNickname(*id, name);
        }
    }
}

std::string refusal(const Results& results) {
    if (results.refused == 0) {
        return "not refused within the time";
    }
    char text[64];
    std::snprintf(text, sizeof text, "refused in %.3f ms", results.refusalMs);
    return text;
}

// Runs the client loop until done() or the run's time is up.
void runUntil(asio::io_context& io, const std::function<bool()>& done, Clock::time_point limit) {
    while (!done() && Clock::now() < limit) {
        io.run_for(std::chrono::milliseconds(5));
    }
}

// The pingers log in and ping on a thread of their own until stopped.
class Pingers {
public:
    Pingers(const Args& args, std::uint16_t port, Results& results) {
        for (int i = 0; i < args.pingers; ++i) {
            clients_.push_back(std::make_shared<LoadClient>(io_, "pinger" + std::to_string(i),
                                                            LoadClient::Role::Pinger, port, results));
            clients_.back()->start();
        }
        thread_ = std::thread([this] { io_.run(); });
    }
    ~Pingers() { stop(); }
    Pingers(const Pingers&) = delete;
    Pingers& operator=(const Pingers&) = delete;

    void stop() {
        if (!thread_.joinable()) {
            return;
        }
        asio::post(io_, [this] {
            for (auto& client : clients_) {
                client->stop();
            }
        });
        work_.reset();
        thread_.join();
    }

private:
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
    std::vector<std::shared_ptr<LoadClient>> clients_;
    std::thread thread_;
};

bool run(const Settings& settings, const Args& args) {
    server::GameServer::Config config;
    config.databasePath = args.database == ":memory:" || std::string(settings.label) == "now"
                              ? args.database
                              : args.database + "-" + settings.label;
    config.hashThreads = settings.workers;
    config.hashCost = settings.cost;
    config.hashHelpers = settings.helpers;
    config.maxUsers = static_cast<std::size_t>(args.pingers + args.fresh);
    // Every client comes from loopback: the limits per address would hold them back.
    config.connections = {.connections = 100'000, .perAddress = 100'000};
    config.logins.freeRegistrationsPerAddress = 100'000;
    config.logins.freeFailuresPerAddress = 100'000;
    server::GameServer gameServer(std::move(config));
    createPingers(gameServer.accounts(), args.pingers);
    gameServer.runOnThread();

    Results results;
    const auto limit = Clock::now() + std::chrono::seconds(args.seconds);
    Pingers pingers(args, gameServer.port(), results);
    while (results.pingersIn < args.pingers && Clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    asio::io_context io;
    std::vector<std::shared_ptr<LoadClient>> clients;
    const auto add = [&](std::string name, LoadClient::Role role) {
        clients.push_back(
            std::make_shared<LoadClient>(io, std::move(name), role, gameServer.port(), results));
        clients.back()->start();
    };
    // The same pings without logins first: what the machine alone costs them.
    results.phase = Phase::Calm;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    results.burstStart = Clock::now();
    results.phase = Phase::Burst;
    for (int i = 0; i < args.fresh; ++i) {
        add("fresh" + std::to_string(i), LoadClient::Role::Fresh);
    }
    runUntil(
        io, [&] { return results.freshIn == args.fresh; }, limit);
    results.phase = Phase::Done;
    add("beyond", LoadClient::Role::Beyond);
    runUntil(
        io, [&] { return results.refused == 1; }, limit);
    pingers.stop();
    for (auto& client : clients) {
        client->stop();
    }
    io.run_for(std::chrono::milliseconds(50));
    gameServer.stop();

    const double seconds = std::chrono::duration<double>(results.lastFresh - results.burstStart).count();
    std::printf("%-8s %3u workers %-10s %3zu MiB/%llu passes: %d/%d fresh logins in %6.3f s (%5.0f/s); "
                "%d pingers: %zu pings, p50 %6.3f ms, p99 %7.3f ms, max %7.1f ms (before the burst: p99 "
                "%6.3f ms); one beyond the cap %s\n",
                settings.label, settings.workers, settings.helpers ? "(helpers)," : "(threads),",
                settings.cost.memLimit >> 20, settings.cost.opsLimit, results.freshIn, args.fresh, seconds,
                results.freshIn / std::max(seconds, 1e-9), results.pingersIn.load(), results.pingMs.size(),
                percentile(results.pingMs, 0.50), percentile(results.pingMs, 0.99),
                percentile(results.pingMs, 1.0), percentile(results.calmMs, 0.99), refusal(results).c_str());
    std::fflush(stdout);
    return results.freshIn == args.fresh && results.refused == 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Load run of the stand-in game server"};
    Args args;
    bool withOld = true;
    app.add_option("--fresh", args.fresh, "Fresh players that register at once")->capture_default_str();
    app.add_option("--pingers", args.pingers, "Players already logged in who ping")->capture_default_str();
    app.add_option("--seconds", args.seconds, "Time limit of each run")->capture_default_str();
    app.add_flag("!--no-old", withOld, "Skip the runs at the earlier settings");
    app.add_option("--db", args.database,
                   "A new database file for the run at today's settings, FILE-threads and FILE-old for the "
                   "earlier ones (in memory by default)");
    bool keepHeap = true;
    app.add_flag("!--no-kept-heap", keepHeap,
                 "Leave the heap as the C library keeps it (the server's old way)");
    CLI11_PARSE(app, argc, argv);

    server::Log::setLevel(server::LogLevel::Warning);
    if (keepHeap) {
        // As the server's own start does.
        server::ProcessHeap::keepForNetworkThread();
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const bool ok = run({"now", cores, server::PasswordHasher::Cost::standard(), true}, args);
    if (withOld) {
        // For comparison only: these may well not finish within the time limit.
        run({"threads", cores, server::PasswordHasher::Cost::standard(), false}, args);
        run({"old", 2, server::PasswordHasher::Cost::interactive(), false}, args);
    }
    return ok ? 0 : 1;
}
