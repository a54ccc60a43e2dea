#include "OAuth2Google.h"

#include "runtime/core/Log.h"

namespace app {

namespace {

constexpr const char* logClass = "OAuth2Google";

} // namespace

OAuth2Google::OAuth2Google(extensions::OAuthClient& client, extensions::OAuthSettings account)
    : client_(client)
    , account_(std::move(account)) {}

// The web view covers the device on its own layer, so the container only
// names the stage it stands over.
void OAuth2Google::init(std::shared_ptr<runtime::Node> /*container*/, const runtime::Rect& deviceSize,
                        const CodeCallback& /*onCallBack*/, bool /*alreadyLogged*/) {
    if (!client_.isSupported()) {
        runtime::Log::info(logClass, "init", "no OAuth 2.0 client on this device; no Google sign-in");
        return;
    }
    client_.showWebView(runtime::Rect::of(0, 0, deviceSize.width, deviceSize.height));
    client_.getAccessToken({account_, redirectUri}, &OAuth2Google::onAccessToken);
}

// The token is the player's key to the account: it goes no further, and
// neither it nor the answer carrying it is logged.
void OAuth2Google::onAccessToken(const extensions::OAuthClient::TokenResult& result) {
    if (result.success) {
        runtime::Log::info(logClass, "onAccessToken", "signed in");
        return;
    }
    runtime::Log::warn(logClass, "onAccessToken", result.errorCode + ": " + result.errorMessage);
}

} // namespace app
