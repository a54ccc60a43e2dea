/*
 * Builds a client and a server in one process and drives both from the runtime's clock. The
 * runtime polls a small poller, which polls the server and moves the match timers, so a test makes
 * progress by advancing time and then reads the captured logs or the app's state. The constructor
 * goes from logs and runtime through port, server and settings file to the host, because later
 * parts use earlier ones.
 */
#include "ServerAppFixture.h"

#include "LanguageTable.h"
#include "runtime/core/Pollable.h"
#include "runtime/core/SeededRandom.h"
#include "runtime/display/TextField.h"
#include "server/Log.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace orvex::test {

namespace fs = std::filesystem;

// Polls the server and moves its match timers to the app's clock.
class ServerAppFixture::ServerPoller : public runtime::Pollable {
public:
    ServerPoller(server::GameServer& server, server::match::VirtualScheduler& matchClock,
                 const runtime::Clock& clock)
        : server_(server)
        , matchClock_(matchClock)
        , clock_(clock) {}
    void poll() override {
        server_.poll();
        // The scheduler takes a step, not a time: with the app at 1040 ms and the matches at 1000
        // ms it moves 40 ms, which keeps the two clocks together.
        matchClock_.advance(clock_.nowMs() - matchClock_.now());
    }

private:
    server::GameServer& server_;
    server::match::VirtualScheduler& matchClock_;
    const runtime::Clock& clock_;
};

namespace {

// The data directory is copied because tests overwrite the settings file in it; assets and sounds
// are links into the real root. Seed, stack address and steady clock in the name keep test
// processes running side by side apart.
fs::path makeDataRoot() {
    const fs::path real = ZIBOS_DATA_ROOT;
    auto dir = fs::temp_directory_path() /
               ("zibos-srv-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(&real)) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir / "home");
    fs::copy(real / "data", dir / "data", fs::copy_options::recursive);
    for (const char* shared : {"assets", "sounds"}) {
        fs::create_directory_symlink(real / shared, dir / shared);
    }
    return dir;
}

void collectTexts(const runtime::Node& node, std::vector<std::string>& out) {
    if (const auto* field = dynamic_cast<const runtime::TextField*>(&node)) {
        out.push_back(field->text());
    }
    if (const auto* container = dynamic_cast<const runtime::Container*>(&node)) {
        for (const auto& child : container->children()) {
            collectTexts(*child, out);
        }
    }
}

} // namespace

ServerAppFixture::ServerAppFixture(double stageWidth, double stageHeight,
                                   const std::function<void(app::AppHost::Settings&)>& tune)
    : dataRoot(makeDataRoot()) {
    runtime::Log::setSink([this](runtime::LogLevel, std::string_view line) { clientLog.emplace_back(line); });
    server::Log::setQuiet(true);
    server::Log::setLevel(server::LogLevel::Debug);
    server::Log::setCapture(
        [this](server::LogLevel, std::string_view line) { serverLog.emplace_back(line); });
    // Static, so links set by an earlier test in the same process would otherwise carry over.
    SrvController::rootLink = {};
    runtime::Runtime::Settings stage;
    stage.stageWidth = stageWidth;
    stage.stageHeight = stageHeight;
    // A fixed seed, so the pieces' random faces come the same in every run.
    runtime = std::make_unique<runtime::Runtime>(stage, nullptr, std::make_shared<runtime::SeededRandom>(1));
    matchClock_.advance(runtime->clock().nowMs());
    // Port 0 lets the system pick a free port, which is read back after the bind. The reuse option
    // has to come before the bind; it is this socket's part in letting the server bind the same
    // port.
    portHold_.open(asio::ip::tcp::v4());
    portHold_.set_option(asio::socket_base::reuse_address(true));
    portHold_.bind({asio::ip::make_address("127.0.0.1"), 0});
    port_ = portHold_.local_endpoint().port();
    startServer();
    writeSettings(
        "<SrvNetConfig><ip>127.0.0.1</ip><port>" + std::to_string(server->port()) +
        "</port><zone>rizarazAvad</zone><debug>true</debug><httpPort>8080</httpPort></SrvNetConfig>");
    runtime::DeviceSettings deviceSettings;
    deviceSettings.language = "en-US";
    device = std::make_unique<runtime::Device>(deviceSettings);
    runtime->addPollable(device.get());
    app::AppHost::Settings settings;
    settings.dataRoot = dataRoot;
    settings.homeDir = dataRoot / "home";
    settings.silentAudio = true;
    if (tune) {
        tune(settings);
    }
    host = std::make_unique<app::AppHost>(*runtime, *device, settings);
    root().controllerFactory = [](app::ZiboMobileiOS& root) {
        return std::make_shared<SrvController>(root._clipLobby);
    };
}

// The host refers to the runtime and the device, and the server reads the runtime's clock, so both
// go before the runtime. The log hooks capture this object and are cleared after that, so lines
// written during the teardown are still recorded.
ServerAppFixture::~ServerAppFixture() {
    host.reset();
    runtime->removePollable(device.get());
    stopServer();
    runtime.reset();
    server::Log::setCapture({});
    server::Log::setLevel(server::LogLevel::Info);
    server::Log::setQuiet(false);
    runtime::Log::setSink({});
    // With an error code, remove_all does not throw file errors out of the destructor. It deletes
    // the links, not the files behind them.
    std::error_code ignored;
    fs::remove_all(dataRoot, ignored);
}

// The poller goes first because it refers to the server. A repeated call changes nothing, which
// the destructor relies on after a test has stopped the server itself.
void ServerAppFixture::stopServer() {
    if (poller_) {
        runtime->removePollable(poller_.get());
        poller_.reset();
    }
    server.reset();
}

// The configuration is built anew on each call, so a changed starterSkills takes effect at the
// next start. The clock callback reads this object's runtime, which has to exist as long as the
// server does.
void ServerAppFixture::startServer() {
    server::GameServer::Config config;
    config.port = port_;
    config.databasePath = (dataRoot / "server.db").string();
    config.hashCost = server::PasswordHasher::Cost::minimum();
    config.hashThreads = 0;
    config.nowMs = [this] { return runtime->clock().nowMs(); };
    config.matchScheduler = &matchClock_;
    config.botSeed = 7;
    config.starterSkills = starterSkills;
    server = std::make_unique<server::GameServer>(std::move(config));
    poller_ = std::make_unique<ServerPoller>(*server, matchClock_, runtime->clock());
    runtime->addPollable(poller_.get());
}

void ServerAppFixture::writeSettings(const std::string& text) {
    // The temporary stream replaces the old contents and closes at the end of the statement, so a
    // controller made next finds the finished file.
    std::ofstream(dataRoot / "data" / "srv-config.xml") << text;
}

// The reference is good while some shared pointer holds the controller; root()._srv does so until
// the next call replaces it.
SrvController& ServerAppFixture::newController() {
    root().newSrvController();
    return *root()._srv;
}

void ServerAppFixture::advance(std::int64_t ms) {
    runtime->advance(ms);
}

bool ServerAppFixture::runUntil(const std::function<bool()>& done) {
    constexpr std::int64_t kLimitMs = 60000;
    // The extra millisecond makes a step slightly longer than a frame: at 25 frames per second it
    // is 41 ms, so the loop takes at most 1464 steps. The condition is tested before each step, so
    // one that already holds costs no time, and once more after the last step.
    const auto frameMs = 1000 / runtime->framesPerSecond() + 1;
    for (std::int64_t waited = 0; waited < kLimitMs; waited += frameMs) {
        if (done()) {
            return true;
        }
        runtime->advance(frameMs);
    }
    return done();
}

bool ServerAppFixture::logIn(SrvController& controller, const std::string& name) {
    return logIn(*controller.srv, name);
}

bool ServerAppFixture::logIn(netclient::Client& client, const std::string& name) {
    if (!runUntil([&] { return client.isConnected(); })) {
        return false;
    }
    netclient::TypedObject newUser;
    newUser.putText("password", "pw-" + name + "-secret");
    newUser.putText("email", "");
    newUser.putText("bday", "");
    newUser.putText("lang", "en_US");
    netclient::TypedObject params;
    params.putText("pl", "ORVEX");
    params.putObject("newUser", newUser);
    params.putBool("plLogin", true);
    client.login(name, "pw-" + name + "-secret", "", &params);
    return runUntil([&] { return server->zone().findUserByName(name) != nullptr && client.mySelf(); });
}

bool ServerAppFixture::reachLobby(const std::string& name) {
    auto& app = root();
    app.platform = "ORVEX";
    app.registerMode = true;
    app.par_userName = name;
    app.par_pwd = "pw-" + name + "-secret";
    app.par_lang = "en_US";
    newController();
    if (!runUntil([&] { return clientLogged("onNewUser >> choose a nickname"); })) {
        return false;
    }
    app._srv->sendNewUser(name);
    // Looks _srv up again for each check instead of keeping a reference, so a controller replaced
    // during the wait is followed.
    return runUntil([&] { return app._srv && app._srv->ROOM && app._srv->ROOM->id() == 1; });
}

void ServerAppFixture::useLanguage(const std::string& code) {
    std::ifstream in(dataRoot / "data" / (code + ".xml"), std::ios::binary);
    std::ostringstream xml;
    xml << in.rdbuf();
    std::string error;
    auto table = app::LanguageTable::parse(xml.str(), error);
    // A fatal failure returns from this function alone; the calling test goes on with the old
    // table.
    ASSERT_TRUE(table) << code << ": " << error;
    root().XMLLang = std::make_shared<const app::LanguageTable>(std::move(*table));
}

std::vector<std::string> ServerAppFixture::serverLines(const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& line : serverLog) {
        if (line.find(fragment) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

std::vector<std::string> ServerAppFixture::clientLines(const std::string& fragment) const {
    std::vector<std::string> out;
    for (const auto& line : clientLog) {
        if (line.find(fragment) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

bool ServerAppFixture::clientLogged(const std::string& fragment) const {
    return !clientLines(fragment).empty();
}

std::vector<std::string> ServerAppFixture::topTexts() const {
    std::vector<std::string> out;
    if (host->root()._clipTop) {
        collectTexts(*host->root()._clipTop, out);
    }
    return out;
}

} // namespace orvex::test
