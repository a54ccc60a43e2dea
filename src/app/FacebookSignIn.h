#pragma once

#include "extensions/SocialNetwork.h"

#include <nlohmann/json.hpp>
#include <string>

namespace app {

class ZiboMobileiOS;

// Entering with a social-network account: a session with the read
// permissions, the player's profile through a graph request, the login
// fields of the root object filled from both, and a new connection
// controller that logs in on the social platform. The password made from the
// profile and the session's token live in the root object's memory only.
class FacebookSignIn {
public:
    static constexpr const char* profilePath = "/v2.2/me";
    static constexpr const char* retryPath = "/me";

    explicit FacebookSignIn(ZiboMobileiOS& root);

    // A tap on the login box's button may open a session; the automatic
    // login at start only uses one that is already open.
    void onLoginWithFacebook(bool fromTap);
    void loginFacebook();
    void onOpenSession(const extensions::SocialNetwork::SessionResult& result);
    void handlerLoginFacebook(const std::string& path = profilePath);
    void handlerRequesetWithGraphAtLogin(const nlohmann::json& data);

    // The profile's "id", "locale", "updated_time" and "email" joined; a
    // field the profile lacks adds nothing.
    static std::string loginPassword(const nlohmann::json& profile);

private:
    void loginFacebookSuccess(const nlohmann::json& profile);
    void showError(const std::string& text);

    ZiboMobileiOS& root_;
    bool retried_ = false;
};

} // namespace app
