#pragma once

#include "extensions/OAuthClient.h"
#include "runtime/core/Scheduler.h"

#include <vector>

namespace app::testing {

// Plays the provider's part from a script: the token answer, and what the
// sign-in showed and asked for. The answer comes on a later tick, as the
// real client's would.
class FakeOAuthClient : public extensions::OAuthClient {
public:
    using OAuthClient::OAuthClient;

    bool isSupported() const override { return true; }
    void showWebView(const runtime::Rect& viewPort) override { webViews.push_back(viewPort); }
    void getAccessToken(const Grant& grant, TokenCallback done) override {
        grants.push_back(grant);
        scheduler().callLater(
            0, [this, done = std::move(done)] { done(answer); }, this);
    }

    TokenResult answer{true, "ya29.token-of-the-player", "", ""};
    std::vector<runtime::Rect> webViews;
    std::vector<Grant> grants;
};

} // namespace app::testing
