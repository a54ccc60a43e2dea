#pragma once

#include "extensions/OAuthClient.h"
#include "runtime/display/Rect.h"

#include <functional>
#include <memory>
#include <string>

namespace runtime {
class Node;
}

namespace app {

class ZiboMobileiOS;

// The Google sign-in through the device's OAuth 2.0 client: the provider's
// page in a web view over the device, an authorisation-code grant, then the
// access token. Nothing is done with the token, and no authorisation code
// ever comes back from here: the callback is neither kept nor called, and the
// web view stays until the client closes it.
class OAuth2Google {
public:
    static constexpr const char* redirectUri = "urn:ietf:wg:oauth:2.0:oob";

    using CodeCallback = std::function<void(const std::string& code)>;

    OAuth2Google(extensions::OAuthClient& client, extensions::OAuthSettings account);

    void init(std::shared_ptr<runtime::Node> container, const runtime::Rect& deviceSize,
              const CodeCallback& onCallBack = nullptr, bool alreadyLogged = false);

    // Set by whoever makes the sign-in; nothing here reads it.
    ZiboMobileiOS* ROOT = nullptr;

private:
    static void onAccessToken(const extensions::OAuthClient::TokenResult& result);

    extensions::OAuthClient& client_;
    extensions::OAuthSettings account_;
};

} // namespace app
