#pragma once

#include "AppHost.h"
#include "ZiboMobileiOS.h"
#include "netclient/Client.h"
#include "netclient/TypedObject.h"
#include "orvex/controllers/SrvController.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "server/GameServer.h"
#include "server/match/VirtualScheduler.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvex::test {

// The real app, headless on the virtual clock, against an in-process stand-in
// server on an ephemeral port that runs in the same loop, hashes passwords
// inline and times its matches on the same clock, so every run sees the same
// virtual times. The data root is a temporary copy whose settings file names
// that port.
class ServerAppFixture {
public:
    // The stage is the device's screen, in its size from the start; tune changes the host's
    // settings before the app is built.
    explicit ServerAppFixture(double stageWidth = 480, double stageHeight = 800,
                              const std::function<void(app::AppHost::Settings&)>& tune = {});
    ~ServerAppFixture();

    app::ZiboMobileiOS& root() { return host->root(); }
    // A new login attempt's controller, made by the root object.
    SrvController& newController();
    // Moves the virtual clock in frames; the server is polled every frame.
    void advance(std::int64_t ms);
    // Frames until done holds; false after a minute of virtual time.
    bool runUntil(const std::function<bool()>& done);
    // Logs the controller's client in as a newly registered player.
    bool logIn(SrvController& controller, const std::string& name);
    // The same for a second player through the client library alone.
    bool logIn(netclient::Client& client, const std::string& name);
    // Registers a new own account through the root object, saves its nickname
    // and waits for the lobby room; the newest controller is the player's.
    bool reachLobby(const std::string& name);
    void writeSettings(const std::string& text);
    // Nothing listens on the server's port afterwards.
    void stopServer();
    // A server again on the same port, with the same database. The port stays
    // held while the server is down, so no other test can take it meanwhile.
    void startServer();

    std::vector<std::string> serverLines(const std::string& fragment);
    bool clientLogged(const std::string& fragment) const;
    std::vector<std::string> clientLines(const std::string& fragment) const;
    // Every text shown on the top layer.
    std::vector<std::string> topTexts() const;
    // The language table of the data root's file by its code ("ru_RU"), in place of the one loaded.
    void useLanguage(const std::string& code);

    // Whether a server started from now on gives new accounts their starter skills.
    bool starterSkills = true;
    std::filesystem::path dataRoot;
    std::vector<std::string> clientLog;
    std::vector<std::string> serverLog;
    std::unique_ptr<runtime::Runtime> runtime;
    std::unique_ptr<runtime::Device> device;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<app::AppHost> host;

private:
    class ServerPoller;
    asio::io_context holdIo_;
    // Bound, never listening: keeps the port while no server listens on it.
    asio::ip::tcp::acceptor portHold_{holdIo_};
    std::uint16_t port_ = 0;
    server::match::VirtualScheduler matchClock_;
    std::unique_ptr<ServerPoller> poller_;
};

} // namespace orvex::test
