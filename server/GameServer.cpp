/*
 * Sets up the server's parts on one io_context and routes what arrives. A new socket becomes a
 * Session held in sessions_; its frames come back through onFrame, which checks their fields and
 * passes them to the login service, the extension registry or a handler here. userOf and roomOf
 * send the refusal themselves, so a caller that gets null has nothing more to answer. Operator
 * commands enter through execute and reach the same zone. Nothing here takes a lock: handlers rely
 * on running on the one thread that drives the loop.
 */
#include "server/GameServer.h"

#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "server/Log.h"
#include "server/Messages.h"
#include "server/net/PlainStream.h"
#include "server/net/RequestShape.h"
#include "server/net/TlsContext.h"
#include "server/net/TlsStream.h"

#include <chrono>
#include <stdexcept>

namespace server {

namespace msg = netclient::msg;
namespace key = netclient::key;

namespace {

using net::Field;
using Kind = net::Field::Kind;

// Counts from the moment of this call, so the values start near 0: two and a half seconds later
// the clock reads 2500. The start is captured by value and travels with the function.
std::function<std::int64_t()> steadyClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    };
}

// Built by appending: GCC 12 warns falsely on "literal" + std::string at -O2.
std::string tag(const Session& session) {
    std::string out = "#";
    out += std::to_string(session.number());
    return out;
}

std::string who(const Session& session, const User* user) {
    return user != nullptr ? user->name() : tag(session);
}

std::unique_ptr<asio::ssl::context> tlsFor(const GameServer::Config& config) {
    const bool certificate = !config.tlsCertificateFile.empty();
    // Both sides say whether a file was named, so they differ exactly when one of the two is
    // missing.
    if (certificate != !config.tlsKeyFile.empty()) {
        throw std::runtime_error("TLS needs both a certificate and a key file");
    }
    if (!certificate) {
        // make_address reads numeric addresses only; a host name such as "localhost" throws here
        // instead of being resolved.
        if (!asio::ip::make_address(config.bindAddress).is_loopback()) {
            throw std::runtime_error("listening on " + config.bindAddress +
                                     ", beyond loopback, needs TLS: give a certificate and a key file");
        }
        return nullptr;
    }
    return net::TlsContext::make(config.tlsCertificateFile, config.tlsKeyFile);
}

} // namespace

// The login service gets a lambda that reads config_.nowMs at each call, not a copy of it, because
// the default clock is filled in only in the body below. tls_ is made before the listener, so a
// bad TLS setup throws before the game port is opened.
GameServer::GameServer(Config config)
    : config_(std::move(config))
    , database_(config_.databasePath)
    , accounts_(database_)
    , hasher_(io_, config_.hashCost, config_.hashThreads, config_.hashHelpers)
    , login_(
          zone_, accounts_, hasher_, [this] { return config_.nowMs(); }, config_.logins)
    , lobby_(zone_, accounts_)
    , modules_(database_, accounts_, zone_, io_,
               {config_.wallClockMs, config_.matchScheduler, config_.botSeed})
    , tls_(tlsFor(config_))
    , listener_(io_, asio::ip::tcp::endpoint(asio::ip::make_address(config_.bindAddress), config_.port),
                config_.connections, [this](asio::ip::tcp::socket socket) { accepted(std::move(socket)); })
    , idleTimer_(io_) {
    if (!config_.nowMs) {
        config_.nowMs = steadyClock();
    }
    // The lobby registers first. The registry refuses a name that is already taken, so on a clash
    // the lobby's handler stays.
    lobby_.install(extensions_);
    modules_.install(extensions_);
    modules_.rooms().allowSpectators(config_.spectators);
    login_.trustFacebookTokens(config_.trustFacebookTokens);
    login_.setCapacity(config_.maxUsers);
    login_.setWelcome([this](User& user) { modules_.welcome(user); });
    if (config_.starterSkills) {
        login_.setAccountCreated([this](std::int64_t account) { modules_.accountCreated(account); });
    }
    if (config_.adminPort) {
        admin_ = std::make_unique<AdminPort>(
            io_, *config_.adminPort, [this](const AdminCommand& command) { return execute(command); });
    }
    Log::info("GameServer", "listen",
              config_.bindAddress + ":" + std::to_string(port()) + (tls_ ? " with TLS" : " without TLS"));
    // Started last, so that the commands, the welcome hook and the limits are in place before the
    // first connection is served.
    listener_.start();
    scheduleIdleCheck();
}

// Stopping comes first, so no handler runs while the sessions are taken apart. Each loses its user
// id before the set lets go of it, so a session still held elsewhere no longer points at a user of
// a zone about to be destroyed.
GameServer::~GameServer() {
    stop();
    for (const auto& session : sessions_) {
        session->userId.reset();
    }
    sessions_.clear();
}

std::optional<std::uint16_t> GameServer::adminPort() const {
    return admin_ ? std::optional(admin_->port()) : std::nullopt;
}

std::size_t GameServer::poll() {
    // Once the loop has been stopped or has run out of work, poll would return 0 at once until it
    // is restarted.
    if (io_.stopped()) {
        io_.restart();
    }
    return io_.poll();
}

void GameServer::runOnThread() {
    // A second call while the thread exists does nothing; two threads in io_.run() would let
    // handlers overlap.
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { io_.run(); });
    }
}

// run() returns after the handler in progress, and the join waits for that. Call it from a thread
// other than the server's own, which cannot join itself. Calling it again does no harm, as a
// joined thread is no longer joinable.
void GameServer::stop() {
    io_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::size_t GameServer::queuedBytes() const {
    std::size_t total = 0;
    for (const auto& session : sessions_) {
        total += session->queuedBytes();
    }
    return total;
}

// The loop needs closeIfStalled to return before onClosed is called for that session, because
// onClosed erases from the set being walked here.
void GameServer::checkIdle() {
    for (const auto& session : sessions_) {
        session->closeIfStalled(config_.idleTimeoutMs);
    }
}

void GameServer::accepted(asio::ip::tcp::socket socket) {
    std::unique_ptr<net::Stream> stream;
    if (tls_) {
        stream = std::make_unique<net::TlsStream>(std::move(socket), *tls_);
    } else {
        stream = std::make_unique<net::PlainStream>(std::move(socket));
    }
    auto session = std::make_shared<Session>(std::move(stream), *this, nextSessionNumber_++, config_.nowMs,
                                             config_.session);
    // Stored before the start, so that onClosed finds the session in the set however early the
    // connection ends.
    sessions_.insert(session);
    Log::debug("GameServer", "accept", "connection " + std::to_string(session->number()));
    session->start();
}

void GameServer::scheduleIdleCheck() {
    idleTimer_.expires_after(std::chrono::seconds(1));
    // The next wait is set only after a check has run. A cancelled wait arrives with an error and
    // ends the chain.
    idleTimer_.async_wait([this](asio::error_code error) {
        if (!error) {
            checkIdle();
            scheduleIdleCheck();
        }
    });
}

void GameServer::onFrame(Session& session, netclient::TypedObject frame) {
    // A kind that is missing or not text becomes the empty string, matches no request below and is
    // refused as unknown.
    const auto kind = frame.typeOf(msg::kind) == netclient::ValueType::Text ? frame.getText(msg::kind) : "";
    auto* user = session.userId ? zone_.findUser(*session.userId) : nullptr;
    // Extension frames are left out because extension() logs them itself, with their command name.
    if (kind != msg::extension && Log::enabled(LogLevel::Debug)) {
        Log::debug("GameServer", "recv " + who(session, user) + " " + (kind.empty() ? "(unnamed)" : kind));
    }
    // Checked before any handler runs, so the handlers can read required fields without testing
    // their types again.
    if (!wellShaped(session, kind, frame)) {
        return;
    }
    if (kind == msg::login) {
        login_.login(session.shared_from_this(), frame);
    } else if (kind == msg::logout) {
        login_.logout(session);
    } else if (kind == msg::extension) {
        extension(session, frame);
    } else if (kind == msg::setRoomVars) {
        setRoomVariables(session, frame);
    } else if (kind == msg::publicMessage) {
        publicMessage(session, frame);
    } else if ((kind == msg::subscribeGroup || kind == msg::unsubscribeGroup) && userOf(session, kind)) {
        // Rooms are not sent by group here, so there is nothing to change.
        const auto group = frame.getText(key::group);
        session.send(kind == msg::subscribeGroup ? Messages::groupSubscribed(group)
                                                 : Messages::groupUnsubscribed(group));
    } else if (kind == msg::kick || kind == msg::ban) {
        moderation(session, frame, kind);
    } else if (kind != msg::subscribeGroup && kind != msg::unsubscribeGroup) {
        // The condition above leaves out the group requests: one that gets this far came without a
        // login, and userOf has already refused it.
        refuse(session, kind, "unknown request");
    }
}

// A field of another kind than the protocol gives it is refused, not read as absent.
bool GameServer::wellShaped(Session& session, std::string_view kind, const netclient::TypedObject& frame) {
    // A kind without a branch below, such as logout or an unknown one, leaves this empty and
    // passes; onFrame then refuses the unknown kind.
    std::optional<std::string> problem;
    if (kind == msg::login) {
        problem = net::misfit(frame, {{key::user, Kind::Text},
                                      {key::password, Kind::Text},
                                      {key::zone, Kind::Text},
                                      {key::params, Kind::Object, true}});
    } else if (kind == msg::extension) {
        problem = net::misfit(frame, {{key::command, Kind::Text},
                                      {key::params, Kind::Object, true},
                                      {key::room, Kind::Integer, true}});
    } else if (kind == msg::setRoomVars) {
        problem = net::misfit(frame, {{key::room, Kind::Integer}, {key::vars, Kind::Object}});
    } else if (kind == msg::publicMessage) {
        problem = net::misfit(frame, {{key::room, Kind::Integer}, {key::text, Kind::Text}});
    } else if (kind == msg::subscribeGroup || kind == msg::unsubscribeGroup) {
        problem = net::misfit(frame, {{key::group, Kind::Text}});
    } else if (kind == msg::kick || kind == msg::ban) {
        problem = net::misfit(frame, {{key::user, Kind::Integer}, {key::text, Kind::Text, true}});
    }
    if (problem) {
        refuse(session, kind, *problem);
    }
    return !problem;
}

// The erase comes last because it may release the set's hold on the session, whose user and
// address the two calls before it still need. The temporary from shared_from_this keeps the object
// alive until the erase is done.
void GameServer::onClosed(Session& session) {
    login_.disconnected(session);
    listener_.released(session.address());
    sessions_.erase(session.shared_from_this());
}

void GameServer::extension(Session& session, const netclient::TypedObject& frame) {
    auto* user = session.userId ? zone_.findUser(*session.userId) : nullptr;
    const auto command = frame.getText(key::command);
    if (Log::enabled(LogLevel::Debug)) {
        Log::debug("GameServer", "recv " + who(session, user) + " " + command);
    }
    // A client pings from the start, before it has logged in: not an error.
    if (user == nullptr) {
        Log::info("GameServer", "extension", tag(session) + " " + command + ": ignored before login");
        return;
    }
    Room* room = nullptr;
    // Without a room field the request is for the zone and room stays null. A field naming a room
    // the user is not in has been refused by roomOf, so it must not slip through as a zone
    // request.
    if (frame.has(key::room) && (room = roomOf(session, *user, frame, command)) == nullptr) {
        return;
    }
    const ExtensionRequest request{*user, room, frame.getObject(key::params), command};
    // An unknown command is only logged; the client gets no error for it, unlike for an unknown
    // kind of request.
    if (!extensions_.dispatch(command, request)) {
        Log::warn("GameServer", "extension", user->name() + " " + command + ": unknown command, ignored");
    }
}

// Room variables are the server's, except the capacity nudge a client sends.
void GameServer::setRoomVariables(Session& session, const netclient::TypedObject& frame) {
    auto* user = userOf(session, msg::setRoomVars);
    auto* room = user ? roomOf(session, *user, frame, msg::setRoomVars) : nullptr;
    if (room == nullptr) {
        return;
    }
    const auto& vars = frame.getObject(key::vars);
    netclient::TypedObject allowed;
    // Names are judged one by one, so a bad one does not sink the rest: of maxUsers as an Int and
    // "x", the first goes through and the second is logged. A maxUsers of another type is dropped
    // the same way.
    for (const auto& name : vars.keys()) {
        if (name == "maxUsers" && vars.typeOf(name) == netclient::ValueType::Int) {
            allowed.put(name, *vars.find(name));
        } else {
            Log::warn("GameServer", "setRoomVars",
                      user->name() + ": \"" + name + "\" is not the client's to set");
        }
    }
    zone_.setRoomVariables(*room, allowed);
}

void GameServer::publicMessage(Session& session, const netclient::TypedObject& frame) {
    auto* user = userOf(session, msg::publicMessage);
    auto* room = user ? roomOf(session, *user, frame, msg::publicMessage) : nullptr;
    if (room == nullptr) {
        return;
    }
    const auto text = frame.getText(key::text);
    // The limit counts bytes, not letters: 1024 bytes hold 512 characters of two bytes each. A
    // text of exactly the limit passes.
    if (text.size() > config_.publicMessageBytes) {
        refuse(session, msg::publicMessage,
               "a public message is at most " + std::to_string(config_.publicMessageBytes) + " bytes");
        return;
    }
    zone_.broadcast(*room, Messages::publicMessage(room->id(), user->id(), text));
}

void GameServer::moderation(Session& session, const netclient::TypedObject& frame, std::string_view request) {
    auto* user = userOf(session, request);
    if (user == nullptr) {
        return;
    }
    if (user->privilegeId() < User::moderator) {
        refuse(session, request, "only moderators may do that");
        return;
    }
    const auto targetId = frame.findInteger(key::user);
    auto* target = targetId ? zone_.findUser(static_cast<int>(*targetId)) : nullptr;
    // A user without a peer counts as absent, since both the message and the close go through it.
    if (target == nullptr || target->peer() == nullptr) {
        refuse(session, request, "no such user");
        return;
    }
    Log::info("GameServer", std::string(request), user->name() + " removes " + target->name());
    // The message has to go before the close, which ends the connection it travels on.
    target->peer()->send(Messages::moderatorMessage(frame.getText(key::text)));
    target->peer()->close(std::string(request) + " by a moderator");
}

// Tells both sides, the log and the client, and leaves the connection open, so the client can go
// on with other requests.
void GameServer::refuse(Session& session, std::string_view request, const std::string& reason) {
    Log::warn("GameServer", "refuse", tag(session) + " \"" + std::string(request) + "\": " + reason);
    session.send(Messages::requestError(request, reason));
}

User* GameServer::userOf(Session& session, std::string_view request) {
    // The user is looked up afresh by id each time. An id whose user has left the zone is treated
    // like no login at all.
    auto* user = session.userId ? zone_.findUser(*session.userId) : nullptr;
    if (user == nullptr) {
        refuse(session, request, "not logged in");
    }
    return user;
}

Room* GameServer::roomOf(Session& session, User& user, const netclient::TypedObject& frame,
                         std::string_view request) {
    const auto id = frame.findInteger(key::room);
    auto* room = id ? zone_.findRoom(static_cast<int>(*id)) : nullptr;
    // A missing id, an unknown room and a room the user is not in get the same kind of answer, so
    // the reply does not tell whether a room exists. Without an id the text says "(none)".
    if (room == nullptr || !room->contains(user.id())) {
        refuse(session, request,
               user.name() + ": not in room " + (id ? std::to_string(*id) : std::string("(none)")));
        return nullptr;
    }
    return room;
}

std::string GameServer::execute(const AdminCommand& command) {
    // Users and Offer are handled before the name lookup: the first names nobody, the second names
    // an account whose player may be offline. A list looks like "ok 1:anna 2:ben", or just "ok"
    // when nobody is there.
    if (command.kind == AdminCommand::Kind::Users) {
        std::string list = "ok";
        for (auto* user : zone_.users()) {
            list.append(" ").append(std::to_string(user->id())).append(":").append(user->name());
        }
        return list;
    }
    if (command.kind == AdminCommand::Kind::Offer) {
        return modules_.creditOffer(command.account, command.offerId, command.coins);
    }
    auto* user = zone_.findUserByName(command.user);
    // A null peer is turned away here because the drop below calls it directly.
    if (user == nullptr || user->peer() == nullptr) {
        return "error: no user " + command.user;
    }
    switch (command.kind) {
    case AdminCommand::Kind::Extension:
        zone_.sendExtension(*user, command.command, command.params);
        break;
    case AdminCommand::Kind::Moderator:
        zone_.send(*user, Messages::moderatorMessage(command.text));
        break;
    case AdminCommand::Kind::Administrator:
        zone_.send(*user, Messages::adminMessage(command.text));
        break;
    case AdminCommand::Kind::Drop:
        user->peer()->close("dropped by the operator");
        break;
    // Both kinds have returned above; they are named so that the switch covers every Kind.
    case AdminCommand::Kind::Users:
    case AdminCommand::Kind::Offer:
        break;
    }
    Log::info("GameServer", "operator", "pushed to " + user->name());
    return "ok";
}

} // namespace server
