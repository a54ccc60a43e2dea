/*
 * Gives the client tests their setting: a data directory of its own for each fixture, a loop that
 * polls the client and the loopback peer, and vectors that collect log lines and events. A test
 * writes a settings file, connects through it, and then waits by running the loop until a
 * condition holds. The free functions at the end build the records and frames that tests send as
 * the server.
 */
#include "ClientFixture.h"

#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <fstream>
#include <unistd.h>

namespace netclient::test {

namespace {

// The process id keeps test processes running side by side apart, and the counter does so for
// fixtures within one process: process 812 gets names ending in 812-1, then 812-2. A directory
// left by an earlier process with the same id is emptied first.
std::filesystem::path freshDirectory() {
    static int counter = 0;
    const std::string name =
        "zibos-netclient-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

// dataDir is declared before client in the class, so the directory exists by the time the client
// is constructed with it.
ClientFixture::ClientFixture()
    : dataDir(freshDirectory())
    , client(dataDir) {
    loop.add(client);
    loop.add(peer);
    runtime::Log::setSink([this](runtime::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    runtime::Log::setLevel(runtime::LogLevel::Debug);
}

ClientFixture::~ClientFixture() {
    // The sink holds this and writes to logLines, which is destroyed before client, so it must be
    // gone before any member is.
    runtime::Log::setSink(nullptr);
    runtime::Log::setLevel(runtime::LogLevel::Info);
    std::filesystem::remove_all(dataDir);
}

void ClientFixture::writeSettings(const std::string& body) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // client loads it.
    std::ofstream(dataDir / "srv-config.xml") << body;
}

void ClientFixture::writeSettingsFor(std::uint16_t port, bool debug) {
    writeSettings("<SrvNetConfig><ip>127.0.0.1</ip><port>" + std::to_string(port) +
                  "</port><zone>rizarazAvad</zone><debug>" + (debug ? "true" : "false") +
                  "</debug><httpPort>8080</httpPort></SrvNetConfig>");
}

void ClientFixture::recordAllEvents() {
    // Relies on HttpConnection being the last enumerator and on the values running from 0 without
    // gaps.
    for (int type = 0; type <= static_cast<int>(EventType::HttpConnection); ++type) {
        client.addEventListener(static_cast<EventType>(type), this,
                                [this](const ClientEvent& event) { events.push_back(event); });
    }
}

void ClientFixture::connectToPeer(bool debug) {
    writeSettingsFor(peer.port(), debug);
    client.loadConfig("srv-config.xml", true);
    // The client may see the connection before the peer has accepted it, and a frame can only be
    // sent once both have.
    ASSERT_TRUE(runUntil([&] { return client.isConnected() && peer.hasClient(); }));
    events.clear();
}

void ClientFixture::settle() {
    // The absence of an event gives no condition to wait for, hence a fixed number of rounds.
    for (int i = 0; i < 200; ++i) {
        loop.pollOnce();
    }
}

bool ClientFixture::waitForEvents(std::size_t count) {
    return runUntil([&] { return events.size() >= count; });
}

bool ClientFixture::waitForReceived(std::size_t count) {
    // The count includes all frames the peer has kept so far, such as an earlier login.
    return runUntil([&] { return peer.received().size() >= count; });
}

std::vector<EventType> ClientFixture::eventTypes() const {
    std::vector<EventType> types;
    for (const ClientEvent& e : events) {
        types.push_back(e.type);
    }
    return types;
}

bool ClientFixture::logContains(const std::string& text) const {
    for (const std::string& line : logLines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TypedObject serverFrame(std::string_view message) {
    TypedObject frame;
    frame.putText(msg::kind, std::string(message));
    return frame;
}

TypedObject userRecord(int id, const std::string& name, int privilege, TypedObject vars) {
    TypedObject record;
    record.putInt(key::id, id);
    record.putText(key::name, name);
    record.putInt(key::privilege, privilege);
    record.putObject(key::vars, std::move(vars));
    return record;
}

TypedObject memberRecord(int id, const std::string& name, int playerId, bool player, bool spectator) {
    TypedObject record = userRecord(id, name);
    record.putInt(key::playerId, playerId);
    record.putBool(key::isPlayer, player);
    record.putBool(key::isSpectator, spectator);
    return record;
}

TypedObject roomRecord(int id, const std::string& name, bool game, int capacity,
                       std::vector<TypedObject> members) {
    TypedObject record;
    record.putInt(key::id, id);
    record.putText(key::name, name);
    record.putText(key::groupId, game ? "game" : "lobby");
    record.putBool(key::isGame, game);
    record.putInt(key::capacity, capacity);
    record.putObject(key::vars, TypedObject());
    TypedArray users;
    for (TypedObject& m : members) {
        users.add(std::move(m));
    }
    record.putArray(key::users, std::move(users));
    return record;
}

} // namespace netclient::test
