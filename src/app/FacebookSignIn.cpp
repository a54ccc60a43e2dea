/*
 * Signs the player in with a Facebook account, one callback at a time: check the connection and
 * device support, open or reuse a session, request the profile, then copy profile and session data
 * into the root's par_ fields and start a new server controller. The member retried_ links each
 * request to its answer, so that a first error leads to a second request and the next one to an
 * alert. The callbacks capture this, so the object has to outlive a pending request.
 */
#include "FacebookSignIn.h"

#include "AppServices.h"
#include "ZiboMobileiOS.h"
#include "orvex/utils/constants/Platforms.h"
#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/store/LocalStore.h"

namespace app {

namespace {

constexpr const char* logClass = "FacebookSignIn";
constexpr const char* noSupport = "We can't open your Facebook user from this device.";

// A missing key and a value of another type both read as the empty text: an "id" sent as a number
// would add nothing.
std::string textOf(const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Call it only when "error" is present, because operator[] on a const json must not be given an
// absent key. The error may be plain text or an object with a "message"; any other shape gives the
// empty text, which showError replaces with noSupport.
std::string errorText(const nlohmann::json& data) {
    const auto& error = data["error"];
    if (error.is_string()) {
        return error.get<std::string>();
    }
    return error.is_object() ? textOf(error, "message") : std::string();
}

} // namespace

FacebookSignIn::FacebookSignIn(ZiboMobileiOS& root)
    : root_(root) {}

std::string FacebookSignIn::loginPassword(const nlohmann::json& profile) {
    return textOf(profile, "id") + textOf(profile, "locale") + textOf(profile, "updated_time") +
           textOf(profile, "email");
}

void FacebookSignIn::onLoginWithFacebook(bool fromTap) {
    if (!root_.checkConnection()) {
        return;
    }
    auto& facebook = root_.services().facebook;
    if (!facebook.isSupported()) {
        root_.showAlertWarning(noSupport);
        return;
    }
    root_.platform = orvex::Platforms::FACEBOOK;
    // Initialised at most once per need: a second tap finds the library ready and goes straight to
    // the session check.
    if (!facebook.initialised()) {
        facebook.init(root_.services().facebookAppId);
    }
    if (facebook.isSessionOpen()) {
        handlerLoginFacebook();
    } else if (fromTap) {
        loginFacebook();
    }
}

void FacebookSignIn::loginFacebook() {
    root_.services().facebook.openSessionWithReadPermissions(
        {"email", "user_friends"}, [this](const auto& result) { onOpenSession(result); });
}

void FacebookSignIn::onOpenSession(const extensions::SocialNetwork::SessionResult& result) {
    if (result.success) {
        handlerLoginFacebook();
        return;
    }
    runtime::Log::info(logClass, "onOpenSession",
                       result.userCancelled ? "cancelled by the player" : "refused");
    showError(result.error);
}

void FacebookSignIn::handlerLoginFacebook(const std::string& path) {
    if (!root_.checkConnection()) {
        return;
    }
    // The default path clears the flag, so each fresh login gets its own retry; the call with
    // retryPath sets it, so an error in that answer goes to showError instead of asking again.
    retried_ = path != profilePath;
    root_.services().facebook.requestWithGraphPath(
        path, "GET", [this](const nlohmann::json& data) { handlerRequesetWithGraphAtLogin(data); });
}

// A failed profile is asked once more by the short path; a second failure
// tells the player and leaves the login box.
void FacebookSignIn::handlerRequesetWithGraphAtLogin(const nlohmann::json& data) {
    root_.loginFacebookMode = true;
    if (!data.is_object()) {
        runtime::Log::warn(logClass, "handlerRequesetWithGraphAtLogin", "the profile is not an object");
        showError("");
        return;
    }
    if (data.contains("error")) {
        if (!retried_) {
            handlerLoginFacebook(retryPath);
            return;
        }
        showError(errorText(data));
        return;
    }
    loginFacebookSuccess(data);
}

void FacebookSignIn::loginFacebookSuccess(const nlohmann::json& profile) {
    auto& facebook = root_.services().facebook;
    // The par_ fields are filled before newSrvController, since the controller it creates logs in
    // with them.
    root_.par_userName = textOf(profile, "id");
    root_.par_email = textOf(profile, "email");
    root_.par_pwd = loginPassword(profile);
    root_.par_lang = textOf(profile, "locale");
    root_.par_zone = "rizarazAvad";
    root_.par_tokenExpires = static_cast<double>(facebook.expirationTimestamp());
    root_.par_accessToken = facebook.accessToken();
    root_.newSrvController();
    root_._loginBox->setVisible(false);
    root_.registerMode = false;
    root_.registerModeProccess = false;
    root_.SO->set("facebookLink", true);
    root_.slideLoadingTextIn();
}

void FacebookSignIn::showError(const std::string& text) {
    root_.showAlertWarning(text.empty() ? noSupport : text);
}

} // namespace app
