/*
 * Runs one game-server connection from settings file to loss. Requests become typed frames that go
 * out through send(). Incoming traffic is handled in poll(), where frames update the answer watch
 * and the model, and the resulting events are queued and then delivered to listeners. Because a
 * listener may call back into the client, even to disconnect, poll() compares a generation counter
 * after deliveries and stops when the connection it was serving has been dropped.
 */
#include "netclient/Client.h"

#include "netclient/Codec.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedText.h"
#include "netclient/TypedValue.h"
#include "runtime/core/Log.h"
#include "runtime/core/Redact.h"

#include <algorithm>
#include <cctype>

namespace netclient {

namespace {

constexpr std::string_view logClass = "Client";

TypedObject frameOf(std::string_view message) {
    TypedObject frame;
    frame.putText(msg::kind, std::string(message));
    return frame;
}

// Logs the key and the problem but not the value, which could be secret.
void reportRead(std::string_view key, std::string_view problem) {
    std::string details = "\"";
    details.append(key).append("\" ").append(problem);
    runtime::Log::warn("TypedObject", "get", details);
}

} // namespace

Client::Client(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)) {
    // The reporter is set on the TypedObject type, not on one object, so it also covers objects
    // this client did not create.
    TypedObject::setReadReporter(reportRead);
}

Client::~Client() = default;

void Client::addEventListener(EventType type, ListenerOwner owner, Listener listener) {
    events_.add(type, owner, std::move(listener));
}

void Client::removeEventListener(EventType type, ListenerOwner owner) {
    events_.remove(type, owner);
}

bool Client::hasEventListener(EventType type, ListenerOwner owner) const {
    return events_.has(type, owner);
}

void Client::removeAllEventListeners(ListenerOwner owner) {
    events_.removeAll(owner);
}

// Listeners go first because disconnect() leaves them registered; it drops only pending events.
void Client::retire(ListenerOwner owner) {
    removeAllEventListeners(owner);
    disconnect();
}

void Client::loadConfig(std::string_view fileName, bool connectOnSuccess) {
    std::optional<ServerSettings> loaded = ServerSettings::load(dataDir_ / fileName);
    // On failure the settings loaded earlier stay in place and no connection is tried, whatever
    // connectOnSuccess says.
    if (!loaded) {
        ClientEvent event;
        event.type = EventType::ConfigLoadFailure;
        event.text = "cannot read " + std::string(fileName);
        queue(std::move(event));
        return;
    }
    settings_ = std::move(*loaded);
    // Applied after each load, since the assignment above has just replaced the ip and port.
    if (serverAddress_) {
        settings_.ip = serverAddress_->first;
        settings_.port = serverAddress_->second;
    }
    debug_ = settings_.debug;
    ClientEvent event;
    event.type = EventType::ConfigLoadSuccess;
    queue(std::move(event));
    if (connectOnSuccess) {
        connect();
    }
}

// Only stores the address; loadConfig() copies it into the settings, so it must be set before the
// load it should affect.
void Client::setServerAddress(std::string host, std::uint16_t port) {
    serverAddress_.emplace(std::move(host), port);
}

void Client::connect() {
    // The missing address is reported by an event as well as the log, so a listener waiting for
    // the outcome of connect() hears of it at the next poll().
    if (settings_.ip.empty()) {
        runtime::Log::warn(logClass, "connect", "no settings loaded");
        ClientEvent event;
        event.type = EventType::Connection;
        event.text = "no settings loaded";
        queue(std::move(event));
        return;
    }
    connect(settings_.ip, settings_.port);
}

void Client::connect(const std::string& host, std::uint16_t port) {
    // A second connect() changes nothing and queues no event; call disconnect() first to change
    // servers.
    if (!connection_.isIdle()) {
        runtime::Log::warn(logClass, "connect", "a connection is open or opening; kept");
        return;
    }
    const auto tls = tlsFor(host);
    runtime::Log::info(logClass, "connect", host + ":" + std::to_string(port) + (tls ? " with TLS" : ""));
    // The state and the opening deadline change only when the attempt has started, so a refused
    // open() leaves no deadline running.
    if (connection_.open(host, port, tls)) {
        state_ = ClientState::Connecting;
        watch_.openingStarted();
    }
}

bool Client::isLoopback(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "localhost") {
        return true;
    }
    std::error_code error;
    // make_address parses numeric addresses and looks up no names. Any name other than "localhost"
    // therefore fails here and counts as remote, even if it would resolve to this machine.
    const auto address = asio::ip::make_address(lower, error);
    if (error) {
        return false;
    }
    // A v4 address written as v6 ("::ffff:127.0.0.1") is still the v4 one.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).is_loopback();
    }
    return address.is_loopback();
}

std::optional<Connection::Tls> Client::tlsFor(const std::string& host) const {
    if (isLoopback(host)) {
        // No TLS settings means plain TCP.
        return std::nullopt;
    }
    Connection::Tls tls;
    if (!settings_.caFile.empty()) {
        // An absolute file name stands as it is.
        tls.caFile = dataDir_ / settings_.caFile;
    }
    return tls;
}

void Client::disconnect() {
    // Tells a poll() further up the call stack that its connection is gone, so it stops handling
    // what it had already read.
    ++generation_;
    connection_.close();
    watch_.clear();
    events_.discardPending();
    model_.clear();
    if (state_ != ClientState::Closed) {
        runtime::Log::info(logClass, "disconnect");
    }
    state_ = ClientState::Closed;
}

bool Client::isConnected() const {
    return state_ == ClientState::Connected || state_ == ClientState::LoggedIn;
}

// The shared way out for requests: true means the encoded frame was handed to the connection and
// accepted, not that the server has answered. A frame that cannot be encoded is logged and leaves
// the connection open.
bool Client::send(std::string_view operation, const TypedObject& frame, std::string_view detail) {
    if (!connection_.isOpen()) {
        runtime::Log::warn(logClass, operation,
                           "dropped, not connected" + (detail.empty() ? "" : ": " + std::string(detail)));
        return false;
    }
    EncodeResult encoded = Codec::encodeFrame(frame);
    if (!encoded.ok()) {
        runtime::Log::warn(logClass, operation, "not sent: " + encoded.error);
        return false;
    }
    if (debug_) {
        runtime::Log::info(logClass, "send", TypedText::describe(frame, runtime::Redact::isSecretKey));
    }
    return connection_.send(std::move(encoded.bytes));
}

void Client::login(std::string_view userName, std::string_view password, std::string_view zone,
                   const TypedObject* params) {
    TypedObject frame = frameOf(msg::login);
    frame.putText(key::user, std::string(userName));
    frame.putText(key::password, std::string(password));
    frame.putText(key::zone, std::string(zone.empty() ? std::string_view(settings_.zone) : zone));
    if (params) {
        frame.putObject(key::params, *params);
    }
    // Watched only if sent. A wait for a dropped login could never be answered and would later
    // count as a lost connection.
    if (send("login", frame)) {
        watch_.expect(std::string(msg::login));
    }
}

void Client::logout() {
    send("logout", frameOf(msg::logout));
}

void Client::sendExtension(std::string_view command, const TypedObject* params, const Room* room) {
    TypedObject frame = frameOf(msg::extension);
    frame.putText(key::command, std::string(command));
    if (params) {
        frame.putObject(key::params, *params);
    }
    // Without a room the key is left out altogether, not sent as zero.
    if (room) {
        frame.putInt(key::room, room->id());
    }
    send("sendExtension", frame, command);
}

// sendExtension() starts no wait of its own, so a caller that needs the answer timed calls this as
// well, with the name of the answer, which may differ from the command sent.
void Client::awaitExtension(std::string_view command) {
    if (connection_.isOpen()) {
        watch_.expect(std::string(msg::extension), std::string(command));
    }
}

void Client::setRoomVariables(const Room& room, const TypedObject& variables) {
    TypedObject frame = frameOf(msg::setRoomVars);
    frame.putInt(key::room, room.id());
    frame.putObject(key::vars, variables);
    send("setRoomVariables", frame);
}

void Client::subscribeRoomGroup(std::string_view groupId) {
    TypedObject frame = frameOf(msg::subscribeGroup);
    frame.putText(key::group, std::string(groupId));
    send("subscribeRoomGroup", frame);
}

void Client::unsubscribeRoomGroup(std::string_view groupId) {
    TypedObject frame = frameOf(msg::unsubscribeGroup);
    frame.putText(key::group, std::string(groupId));
    send("unsubscribeRoomGroup", frame);
}

void Client::sendPublicMessage(std::string_view text, const Room* room) {
    // A given room is used as it is, without checking that it was joined.
    const Room* target = room ? room : model_.lastJoinedRoom().get();
    if (!target) {
        runtime::Log::warn(logClass, "sendPublicMessage", "dropped, in no room");
        return;
    }
    TypedObject frame = frameOf(msg::publicMessage);
    frame.putInt(key::room, target->id());
    frame.putText(key::text, std::string(text));
    send("sendPublicMessage", frame);
}

void Client::kickUser(int userId, std::string_view message, int delaySeconds) {
    TypedObject frame = frameOf(msg::kick);
    // Here the user key carries a numeric id, while in login() the same key carries the name as
    // text.
    frame.putInt(key::user, userId);
    frame.putText(key::text, std::string(message));
    frame.putInt(key::delay, delaySeconds);
    send("kickUser", frame);
}

void Client::banUser(int userId, std::string_view message, int banMode, int delaySeconds, int durationHours) {
    TypedObject frame = frameOf(msg::ban);
    frame.putInt(key::user, userId);
    frame.putText(key::text, std::string(message));
    frame.putInt(key::mode, banMode);
    frame.putInt(key::delay, delaySeconds);
    frame.putInt(key::hours, durationHours);
    send("banUser", frame);
}

void Client::poll() {
    // Copied so that a disconnect() made by a listener during this call can be noticed, even if
    // the listener connects again at once.
    const std::uint64_t generation = generation_;
    // Events queued since the last poll, such as the result of loadConfig(), go out before the
    // socket is read.
    events_.deliver();
    if (generation != generation_) {
        return;
    }
    for (Connection::Happening& happening : connection_.poll(pollWaitMs_)) {
        // Checked before each item: if the first of three happenings makes a listener disconnect,
        // the other two are dropped, as they belong to the old connection.
        if (generation != generation_) {
            return;
        }
        handle(std::move(happening));
        // Delivered after each happening rather than after the loop, so listeners see the state
        // and model as that happening left them.
        events_.deliver();
        // Closing lasts only while the loss is being delivered. If a listener has already started
        // a new connection, the state is Connecting and is left alone.
        if (state_ == ClientState::Closing) {
            state_ = ClientState::Closed;
        }
    }
    // Deadlines are checked last, so an answer read in this same poll still settles its wait in
    // time.
    if (generation == generation_) {
        giveUpIfOverdue();
    }
}

// Treats silence like a real failure by passing through the same handlers: a late opening becomes
// a failed Connection event, a late answer a ConnectionLost event. The reason is held in a copy,
// so it survives the clearing of the watch in onLost().
void Client::giveUpIfOverdue() {
    const auto overdue = watch_.overdue();
    if (!overdue) {
        return;
    }
    runtime::Log::warn(logClass, "answer", overdue->reason + "; the connection counts as lost");
    // Closed before the event goes out, because a listener may call connect() from it, and
    // connect() turns down a connection that is not idle.
    connection_.close();
    if (overdue->opening) {
        onOpened({false, overdue->reason});
    } else {
        onLost({overdue->reason});
    }
    events_.deliver();
    if (state_ == ClientState::Closing) {
        state_ = ClientState::Closed;
    }
}

void Client::handle(Connection::Happening happening) {
    if (auto* opened = std::get_if<Connection::Opened>(&happening)) {
        onOpened(*opened);
    } else if (auto* received = std::get_if<Connection::Received>(&happening)) {
        onReceived(received->frame);
    } else if (auto* lost = std::get_if<Connection::Lost>(&happening)) {
        onLost(*lost);
    }
}

void Client::onOpened(const Connection::Opened& opened) {
    // The opening deadline ends on failure too; otherwise it would expire later and report the
    // same attempt twice.
    watch_.openingEnded();
    state_ = opened.success ? ClientState::Connected : ClientState::Closed;
    if (!opened.success) {
        runtime::Log::warn(logClass, "connect", "failed: " + opened.reason);
    }
    ClientEvent event;
    event.type = EventType::Connection;
    event.success = opened.success;
    event.text = opened.reason;
    queue(std::move(event));
}

void Client::onReceived(const TypedObject& frame) {
    if (debug_) {
        runtime::Log::info(logClass, "receive", TypedText::describe(frame, runtime::Redact::isSecretKey));
    }
    // The watch sees the raw frame, so a wait is settled even when the model makes no event of it.
    watch_.received(frame);
    for (ClientEvent& event : model_.apply(frame)) {
        // The state follows the model's events, not the requests sent: login() alone leaves it at
        // Connected. Logout goes back to Connected because the socket is still open.
        if (event.type == EventType::Login) {
            state_ = ClientState::LoggedIn;
        } else if (event.type == EventType::Logout) {
            state_ = ClientState::Connected;
        }
        queue(std::move(event));
    }
}

void Client::onLost(const Connection::Lost& lost) {
    runtime::Log::warn(logClass, "connectionLost", lost.reason);
    // State, watch and model are reset before the event is queued, so a listener told of the loss
    // already finds isConnected() false and no old wait can expire afterwards.
    state_ = ClientState::Closing;
    watch_.clear();
    model_.clear();
    ClientEvent event;
    event.type = EventType::ConnectionLost;
    event.text = lost.reason;
    queue(std::move(event));
}

} // namespace netclient
