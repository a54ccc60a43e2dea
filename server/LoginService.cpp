/*
 * Takes a connection from login request to zone user and back out again. login makes the common
 * checks and picks one of three ways in: password, registration or Facebook. The first two hand
 * their hashing to the hasher and finish in a callback, with pending and settled bracketing the
 * wait; all three end in admit or refuse. logout and disconnected share removeUserOf.
 * session.userId tells whether a connection is logged in.
 */
#include "server/LoginService.h"

#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"
#include "server/AccountStore.h"
#include "server/AccountVariables.h"
#include "server/Log.h"
#include "server/Messages.h"
#include "server/Nicknames.h"
#include "server/PasswordHasher.h"
#include "server/Session.h"
#include "server/Zone.h"

namespace server {

namespace key = netclient::key;

namespace {

std::string connectionName(const Session& session) {
    return "connection " + std::to_string(session.number());
}

} // namespace

// The zone, the store and the hasher are kept by reference and must outlive the service. The
// service in turn must outlive any hashing it started, since the callbacks hold a bare this.
LoginService::LoginService(Zone& zone, AccountStore& accounts, PasswordHasher& hasher,
                           std::function<std::int64_t()> nowMs, net::LoginThrottle::Rules throttle)
    : zone_(zone)
    , accounts_(accounts)
    , hasher_(hasher)
    , nowMs_(std::move(nowMs))
    , throttle_(throttle) {}

void LoginService::login(const std::shared_ptr<Session>& session, const netclient::TypedObject& request) {
    // userId covers a finished login and loginPending one whose hash is still running, so a second
    // request sent during the wait cannot start another.
    if (session->userId || session->loginPending) {
        refuse(*session, alreadyLoggedIn, "Already logged in on this connection");
        return;
    }
    const auto zone = request.getText(key::zone);
    // A request that names no zone is accepted.
    if (!zone.empty() && zone != Zone::name) {
        refuse(*session, unknownZone, "Zone " + zone + " does not exist");
        return;
    }
    if (full()) {
        refuse(*session, serverFull, "The server is full");
        return;
    }
    const auto name = request.getText(key::user);
    const auto& params = request.getObject(key::params);
    const auto platform = params.getText("pl", "ORVEX");
    // Tested before the platform, so a request with newUser is a registration whatever its pl
    // says.
    if (params.has("newUser")) {
        registration(session, name, params.getObject("newUser"));
    } else if (platform == "FACEBOOK") {
        facebook(session, name, params);
    } else if (platform == "ORVEX") {
        plain(session, name, request.getText(key::password));
    } else {
        refuse(*session, platformRefused, "Sign-in with " + platform + " is not available");
    }
}

void LoginService::plain(const std::shared_ptr<Session>& session, const std::string& name,
                         std::string password) {
    auto account = accounts_.findByName(name);
    // An account from another platform gets the same answer as a missing one, before any
    // throttling or hashing.
    if (!account || account->platform != "ORVEX") {
        refuse(*session, unknownUser, "Unknown user");
        return;
    }
    const auto address = session->address().to_string();
    const auto target = std::to_string(account->id);
    if (heldBack(*session, throttle_.waitForLogin(address, target, nowMs_()))) {
        return;
    }
    // Reported before the hashing starts rather than after it, so further attempts arriving
    // meanwhile are judged with this one on record.
    throttle_.attempted(address, target, nowMs_());
    pending(*session);
    // The hasher does not keep the session alive: if the connection goes away during the hashing,
    // lock gives null and the result is dropped.
    std::weak_ptr<Session> weak = session;
    hasher_.verify(address, account->passwordHash, std::move(password),
                   [this, weak, address, target, id = account->id](bool match) {
                       auto alive = weak.lock();
                       // Comes before every return in the callback, even for a session that is
                       // gone; otherwise pending_ would stay one too high and take a place from
                       // the capacity for good.
                       settled(alive.get());
                       // Told to the throttle even when the client has left: the password was
                       // right all the same.
                       if (match) {
                           throttle_.passwordRight(address, target);
                       }
                       if (!alive || alive->closing()) {
                           return;
                       }
                       // Read again: the account may have changed while the workers ran.
                       const auto current = accounts_.findById(id);
                       // An account that vanished during the hashing is answered like a wrong
                       // password.
                       if (!match || !current) {
                           refuse(*alive, wrongPassword, "Wrong user name or password");
                           // Counted over the life of the connection; the refusal is sent first,
                           // then the connection is closed once the limit is reached.
                           if (++alive->wrongPasswords >= wrongPasswordsPerConnection) {
                               alive->close("too many wrong passwords");
                           }
                           return;
                       }
                       admit(*alive, *current);
                   });
}

// Makes an account and logs it in. The cheap checks come first, so that a bad name, an empty
// password or a taken name costs neither a hash nor one of the connection's registrations.
void LoginService::registration(const std::shared_ptr<Session>& session, const std::string& name,
                                const netclient::TypedObject& newUser) {
    if (!Nicknames::wellFormed(name)) {
        refuse(*session, badNicknameLength,
               "The nickname must be longer than 3 and shorter than 20 characters");
        return;
    }
    auto password = newUser.getText("password");
    if (password.empty()) {
        refuse(*session, wrongPassword, "A password is needed");
        return;
    }
    // An early answer only; create in the callback has the last word on the name.
    if (accounts_.nameTaken(name)) {
        refuse(*session, nicknameInUse, "Nickname is already in use");
        return;
    }
    if (session->registrations >= registrationsPerConnection) {
        refuse(*session, tooManyAttempts, "No more accounts can be made on this connection");
        return;
    }
    const auto address = session->address().to_string();
    if (heldBack(*session, throttle_.waitForRegistration(address, nowMs_()))) {
        return;
    }
    // From here the attempt counts, for the address and for the connection, whether or not an
    // account comes of it.
    throttle_.registered(address, nowMs_());
    ++session->registrations;
    pending(*session);
    std::weak_ptr<Session> weak = session;
    // name and newUser are captured by value, since the request they came from may be gone when
    // the hash is ready.
    hasher_.hash(address, std::move(password), [this, weak, name, newUser](std::optional<std::string> hash) {
        auto alive = weak.lock();
        settled(alive.get());
        if (!alive || alive->closing()) {
            return;
        }
        if (!hash) {
            refuse(*alive, wrongPassword, "The account could not be created");
            return;
        }
        const auto email = newUser.getText("email");
        const auto birthday = newUser.getText("bday");
        const auto language = newUser.getText("lang");
        // Another registration may have taken the name while this one hashed.
        const auto id = accounts_.create({.login = name,
                                          .platform = "ORVEX",
                                          .passwordHash = *hash,
                                          .email = email,
                                          .birthday = birthday,
                                          .language = language});
        // An empty id from create means no account was made, and the client is told that the name
        // is in use.
        const auto account = id ? accounts_.findById(*id) : std::nullopt;
        if (!account) {
            refuse(*alive, nicknameInUse, "Nickname is already in use");
            return;
        }
        Log::info("LoginService", "register", "account " + std::to_string(account->id));
        // Runs before admit, so whatever it sets up for the new account is done before the user
        // enters the zone.
        if (created_) {
            created_(account->id);
        }
        admit(*alive, *account);
    });
}

// Trusted only for tests: the token is then taken at its word, and the
// account is made on first sight.
void LoginService::facebook(const std::shared_ptr<Session>& session, const std::string& socialId,
                            const netclient::TypedObject& params) {
    if (!trustFacebook_) {
        refuse(*session, platformRefused, "Facebook sign-in cannot be checked on this server");
        return;
    }
    if (socialId.empty() || params.getText("accessToken").empty()) {
        refuse(*session, platformRefused, "Facebook sign-in needs a user id and a token");
        return;
    }
    // No password is hashed on this path, so it needs no pending and admits within the same call.
    auto account = accounts_.findByLogin(socialId);
    if (!account) {
        const auto id = accounts_.create({.login = socialId, .platform = "FACEBOOK"});
        account = id ? accounts_.findById(*id) : std::nullopt;
        if (account && created_) {
            created_(account->id);
        }
    }
    // A login that belongs to an account of another platform is refused, and so is a failed
    // create.
    if (!account || account->platform != "FACEBOOK") {
        refuse(*session, platformRefused, "This account does not sign in with Facebook");
        return;
    }
    admit(*session, *account);
}

// Logins still hashing count as if they were in: with a capacity of 100, 98 users and 2 pending
// logins make it full. Without pending_, a burst of logins could all pass this check before the
// first one is admitted.
bool LoginService::full() const {
    return static_cast<std::size_t>(zone_.userCount()) + pending_ >= capacity_;
}

// Returns true when it has already refused the session, so the caller must simply return. The wait
// is rounded up to whole seconds: 1 ms is shown as 1 s and 1500 ms as 2 s, never as 0 s.
bool LoginService::heldBack(Session& session, std::int64_t waitMs) {
    if (waitMs <= 0) {
        return false;
    }
    refuse(session, tooManyAttempts,
           "Too many attempts: try again in " + std::to_string((waitMs + 999) / 1000) + " s");
    return true;
}

// Each call must be matched by exactly one settled, made in the hasher's callback.
void LoginService::pending(Session& session) {
    session.loginPending = true;
    ++pending_;
}

// The session may be null when the connection ended during the hashing; the count still has to
// come down.
void LoginService::settled(Session* session) {
    --pending_;
    if (session != nullptr) {
        session->loginPending = false;
    }
}

// Logs and sends the error but leaves the connection open, so the client may try again; closing is
// up to the caller.
void LoginService::refuse(Session& session, int code, const std::string& text) {
    Log::info("LoginService", "refuse",
              connectionName(session) + ": code " + std::to_string(code) + ": " + text);
    session.send(Messages::loginError(code, text));
}

// Puts an account into the zone on this session, after every check has passed. An earlier user of
// the same account is removed first, so the two never stand in the zone together.
void LoginService::admit(Session& session, const Account& account) {
    if (auto* earlier = zone_.findUserByAccount(account.id)) {
        // The same account logging in again replaces its older session.
        auto* peer = earlier->peer();
        Log::info("LoginService", "replace", "user " + std::to_string(earlier->id()) + " logged in again");
        zone_.removeUser(earlier->id());
        if (auto* old = dynamic_cast<Session*>(peer)) {
            // Cleared before the close, so that a later logout or disconnected for the old session
            // finds nothing to remove.
            old->userId.reset();
            old->close("logged in again elsewhere");
        }
    }
    // Until a nickname is saved, the user goes by the login name.
    const auto& name = account.nickname.empty() ? account.login : account.nickname;
    auto* user = zone_.addUser(name, User::player, account.id, &session);
    // The zone can still turn the user away here, although full was checked when the request came
    // in.
    if (user == nullptr) {
        refuse(session, serverFull, "The server is full");
        return;
    }
    session.userId = user->id();
    const bool needsNickname = account.nickname.empty();
    user->setVariables(AccountVariables::of(account, Zone::lobbyId));
    netclient::TypedObject data;
    data.putInt("mc", 0);
    // The login reply goes out before any lobby message, on both paths below.
    session.send(Messages::loginOk(user->record(), data));
    Log::info("LoginService", "login",
              "user " + std::to_string(user->id()) + " account " + std::to_string(account.id));
    // The user is already in the zone and counts towards its capacity, but joins no room here and
    // gets no welcome.
    if (needsNickname) {
        // Kept out of the lobby until a nickname is saved: the lobby would
        // open the store over the nickname form.
        netclient::TypedObject newUser;
        newUser.putText("recommendedName", Nicknames::suggest(account.login, accounts_, account.id));
        newUser.putInt("ic", static_cast<std::int32_t>(AccountStore::initialCoins));
        zone_.sendExtension(*user, "lobby.newuser", newUser);
        return;
    }
    zone_.join(*user, zone_.lobby());
    session.send(Messages::userVars(user->id(), user->variables()));
    if (welcome_) {
        welcome_(*user);
    }
}

// Ends the login but not the connection: with userId empty, the same session may log in again. Its
// counts of wrong passwords and registrations carry on.
void LoginService::logout(Session& session) {
    if (!session.userId) {
        Log::warn("LoginService", "logout", connectionName(session) + ": not logged in");
        return;
    }
    removeUserOf(session);
    session.send(Messages::logoutOk());
}

// A session that never logged in, or has already logged out, passes through without effect. A hash
// still running is settled by its own callback.
void LoginService::disconnected(Session& session) {
    removeUserOf(session);
}

void LoginService::removeUserOf(Session& session) {
    if (!session.userId) {
        return;
    }
    // The id is copied and cleared before the zone is touched, so a repeated call returns at once.
    // The lookup may give null, in which case there is nothing to detach.
    const int id = *session.userId;
    session.userId.reset();
    if (auto* user = zone_.findUser(id)) {
        user->detach();
    }
    zone_.removeUser(id);
    Log::info("LoginService", "logout", "user " + std::to_string(id));
}

} // namespace server
