#pragma once

#include "netclient/TypedObject.h"
#include "server/Account.h"
#include "server/net/LoginThrottle.h"

#include <functional>
#include <memory>
#include <string>

namespace server {

class AccountStore;
class PasswordHasher;
class Session;
class User;
class Zone;

// Zone login in its modes (own account, registration, Facebook; Google is
// refused), logout, and the end of a connection. Password work goes to the
// hashing workers; the answer is matched back to its session, which may
// have gone in the meantime.
class LoginService {
public:
    // Error codes of the login error; the client shows its own text for the
    // codes it knows and the server's text for the others.
    static constexpr int nicknameInUse = 0;
    static constexpr int unknownUser = 28;
    static constexpr int badNicknameLength = 30;
    static constexpr int wrongPassword = 31;
    static constexpr int unknownZone = 32;
    static constexpr int platformRefused = 33;
    static constexpr int serverFull = 34;
    static constexpr int alreadyLoggedIn = 35;
    static constexpr int tooManyAttempts = 36;
    // On one connection: wrong passwords before it is closed, and accounts it may make.
    static constexpr int wrongPasswordsPerConnection = 3;
    static constexpr int registrationsPerConnection = 3;

    LoginService(Zone& zone, AccountStore& accounts, PasswordHasher& hasher,
                 std::function<std::int64_t()> nowMs, net::LoginThrottle::Rules throttle);

    // Called once a logged-in player stands in the lobby.
    void setWelcome(std::function<void(User&)> welcome) { welcome_ = std::move(welcome); }
    // Called once for every account a registration or a first social sign-in makes.
    void setAccountCreated(std::function<void(std::int64_t account)> created) {
        created_ = std::move(created);
    }
    // No social network stands behind this server to check a Facebook token
    // with, so such logins are refused unless a test turns this on.
    void trustFacebookTokens(bool trust) { trustFacebook_ = trust; }
    // Users online and logins being verified together stay within this;
    // a login beyond it is refused before any hashing or account is made.
    void setCapacity(std::size_t users) { capacity_ = users; }

    void login(const std::shared_ptr<Session>& session, const netclient::TypedObject& request);
    void logout(Session& session);
    // The connection ended: the user leaves as if it had logged out.
    void disconnected(Session& session);

private:
    void plain(const std::shared_ptr<Session>& session, const std::string& name, std::string password);
    void registration(const std::shared_ptr<Session>& session, const std::string& name,
                      const netclient::TypedObject& newUser);
    void facebook(const std::shared_ptr<Session>& session, const std::string& socialId,
                  const netclient::TypedObject& params);
    void refuse(Session& session, int code, const std::string& text);
    bool full() const;
    // Refuses with the wait when the throttle holds this attempt back.
    bool heldBack(Session& session, std::int64_t waitMs);
    // Marks a login as waiting on the hashing workers, for the capacity.
    void pending(Session& session);
    // The workers answered; the session may have gone meanwhile.
    void settled(Session* session);
    void admit(Session& session, const Account& account);
    void removeUserOf(Session& session);

    Zone& zone_;
    AccountStore& accounts_;
    PasswordHasher& hasher_;
    std::function<std::int64_t()> nowMs_;
    net::LoginThrottle throttle_;
    std::function<void(User&)> welcome_;
    std::function<void(std::int64_t account)> created_;
    bool trustFacebook_ = false;
    std::size_t capacity_ = 10'000;
    std::size_t pending_ = 0;
};

} // namespace server
