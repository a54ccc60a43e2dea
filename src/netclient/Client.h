#pragma once

#include "netclient/AnswerWatch.h"
#include "netclient/ClientEvent.h"
#include "netclient/ClientModel.h"
#include "netclient/Connection.h"
#include "netclient/EventDispatcher.h"
#include "netclient/ServerSettings.h"
#include "netclient/TypedObject.h"
#include "runtime/core/Pollable.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace netclient {

enum class ClientState { Closed, Connecting, Connected, LoggedIn, Closing };

// The game-server client the app talks through. Runs on the app's one
// thread: poll() once per tick reads the socket and delivers the events that
// are due, each once, never from inside the call that caused it. After
// disconnect() nothing more is delivered until the next connect.
class Client : public runtime::Pollable {
public:
    using Listener = EventDispatcher::Listener;
    using ListenerOwner = EventDispatcher::Owner;

    // Settings files are looked up in dataDir.
    explicit Client(std::filesystem::path dataDir);
    ~Client() override;

    // Listeners are known by kind and owner: adding again keeps one,
    // removing twice is harmless.
    void addEventListener(EventType type, ListenerOwner owner, Listener listener);
    void removeEventListener(EventType type, ListenerOwner owner);
    bool hasEventListener(EventType type, ListenerOwner owner) const;
    void removeAllEventListeners(ListenerOwner owner);
    // For a client whose owner is done with it: no listener of the owner
    // stays, the connection is dropped, nothing more arrives.
    void retire(ListenerOwner owner);

    // Reads the settings file; ConfigLoadSuccess (then connects when asked)
    // or ConfigLoadFailure.
    void loadConfig(std::string_view fileName, bool connectOnSuccess);
    // With the loaded settings, or with an explicit address (tests).
    // TLS for every host but loopback (which keeps plain TCP), checked
    // against the settings' caFile or the system's trust store.
    void connect();
    void connect(const std::string& host, std::uint16_t port);
    // "localhost" and the loopback addresses.
    static bool isLoopback(std::string_view host);
    void disconnect();
    bool isConnected() const;
    ClientState state() const { return state_; }
    const ServerSettings& settings() const { return settings_; }
    // Prints every frame, secrets masked. Set by the settings' debug flag.
    void setDebug(bool debug) { debug_ = debug; }
    // How long poll() may wait for the socket, for headless runs against a
    // server in another process; 0 (never wait) by default.
    void setPollWaitMs(int ms) { pollWaitMs_ = ms; }
    // An address given on the command line wins over the settings file's
    // host and port; the rest of the file still applies.
    void setServerAddress(std::string host, std::uint16_t port);
    // With a clock, a connection that does not open, or a login or awaited
    // answer that does not come, within the answer time counts as lost:
    // a failed connection event, or the connection-lost event.
    void setClock(const runtime::Clock* clock) { watch_.setClock(clock); }
    void setAnswerTimeoutMs(std::int64_t ms) { watch_.setLimitMs(ms); }
    std::int64_t answerTimeoutMs() const { return watch_.limitMs(); }
    // The next extension answer named command (in any letter case) is waited
    // on, as the login's is. Only while connected.
    void awaitExtension(std::string_view command);

    // Requests. Each one made while not connected is dropped with a log line.
    // An empty zone means the zone of the settings file.
    void login(std::string_view userName, std::string_view password, std::string_view zone,
               const TypedObject* params = nullptr);
    void logout();
    // No params sends none; no room sends to the zone.
    void sendExtension(std::string_view command, const TypedObject* params = nullptr,
                       const Room* room = nullptr);
    void setRoomVariables(const Room& room, const TypedObject& variables);
    void subscribeRoomGroup(std::string_view groupId);
    void unsubscribeRoomGroup(std::string_view groupId);
    // No room means the room joined last.
    void sendPublicMessage(std::string_view text, const Room* room = nullptr);
    void kickUser(int userId, std::string_view message, int delaySeconds);
    void banUser(int userId, std::string_view message, int banMode, int delaySeconds, int durationHours);

    std::shared_ptr<User> mySelf() const { return model_.mySelf(); }
    std::shared_ptr<User> userById(int id) const { return model_.userById(id); }
    std::shared_ptr<User> userByName(std::string_view name) const { return model_.userByName(name); }
    std::shared_ptr<Room> roomById(int id) const { return model_.roomById(id); }
    std::shared_ptr<Room> lastJoinedRoom() const { return model_.lastJoinedRoom(); }
    std::vector<std::shared_ptr<Room>> joinedRooms() const { return model_.joinedRooms(); }

    void poll() override;

private:
    void handle(Connection::Happening happening);
    void onOpened(const Connection::Opened& opened);
    std::optional<Connection::Tls> tlsFor(const std::string& host) const;
    void onReceived(const TypedObject& frame);
    void onLost(const Connection::Lost& lost);
    // Gives up on an opening or an answer that is overdue.
    void giveUpIfOverdue();
    // detail names the request in a log line, never its values.
    bool send(std::string_view operation, const TypedObject& frame, std::string_view detail = {});
    void queue(ClientEvent event) { events_.queue(std::move(event)); }

    std::filesystem::path dataDir_;
    ServerSettings settings_;
    std::optional<std::pair<std::string, std::uint16_t>> serverAddress_;
    bool debug_ = false;
    int pollWaitMs_ = 0;
    ClientState state_ = ClientState::Closed;
    Connection connection_;
    AnswerWatch watch_;
    ClientModel model_;
    EventDispatcher events_;
    std::uint64_t generation_ = 0;
};

} // namespace netclient
