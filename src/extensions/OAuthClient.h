#pragma once

#include "extensions/OAuthSettings.h"
#include "runtime/display/Rect.h"

#include <functional>
#include <string>

namespace runtime {
class Scheduler;
}

namespace extensions {

// Stand-in for the phone's OAuth 2.0 client and its web view: an
// authorisation-code grant whose provider page shows in the web view, then
// the access token. This desktop has neither, so it is not supported, shows
// no page, reaches no network and every token request fails, on a later
// tick. Tests derive from it to play the provider's part. The client secret
// and the token never reach the log.
class OAuthClient {
public:
    // The account, the redirect the provider answers to and nothing else.
    struct Grant {
        OAuthSettings account;
        std::string redirectUri;
    };
    struct TokenResult {
        bool success = false;
        std::string accessToken;
        std::string errorCode;
        std::string errorMessage;
    };
    using TokenCallback = std::function<void(const TokenResult&)>;

    explicit OAuthClient(runtime::Scheduler& scheduler);
    virtual ~OAuthClient();
    OAuthClient(const OAuthClient&) = delete;
    OAuthClient& operator=(const OAuthClient&) = delete;

    virtual bool isSupported() const { return false; }
    // Puts the web view over the box, in stage coordinates.
    virtual void showWebView(const runtime::Rect& viewPort);
    virtual void getAccessToken(const Grant& grant, TokenCallback done);

protected:
    runtime::Scheduler& scheduler() { return scheduler_; }

private:
    runtime::Scheduler& scheduler_;
};

} // namespace extensions
