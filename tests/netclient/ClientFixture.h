#pragma once

#include "LoopbackPeer.h"
#include "PollLoop.h"
#include "netclient/Client.h"
#include "runtime/core/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace netclient::test {

// A client in a temporary data directory, a loopback peer, a loop that polls
// both, every event recorded in order and every log line captured.
class ClientFixture : public testing::Test {
protected:
    ClientFixture();
    ~ClientFixture() override;

    void writeSettings(const std::string& body);
    void writeSettingsFor(std::uint16_t port, bool debug = false);
    void recordAllEvents();
    // Loads the settings for the peer, connects and waits for the peer's
    // side of the connection.
    void connectToPeer(bool debug = false);
    bool runUntil(const std::function<bool()>& done) { return loop.runUntil(done); }
    // Polls a few rounds, for checks that nothing (more) arrives.
    void settle();
    bool waitForEvents(std::size_t count);
    bool waitForReceived(std::size_t count);
    std::vector<EventType> eventTypes() const;
    bool logContains(const std::string& text) const;

    std::filesystem::path dataDir;
    Client client;
    LoopbackPeer peer;
    PollLoop loop;
    std::vector<ClientEvent> events;
    std::vector<std::string> logLines;
};

// Frames as the server writes them.
TypedObject serverFrame(std::string_view message);
TypedObject userRecord(int id, const std::string& name, int privilege = 1, TypedObject vars = {});
TypedObject memberRecord(int id, const std::string& name, int playerId = 0, bool player = false,
                         bool spectator = false);
TypedObject roomRecord(int id, const std::string& name, bool game, int capacity,
                       std::vector<TypedObject> members);

} // namespace netclient::test
