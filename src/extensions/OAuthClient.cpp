/*
 * Answers a token request with a fixed "unsupported" failure queued on the scheduler, and logs a
 * web view request without acting on it.
 */
#include "extensions/OAuthClient.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scheduler.h"

namespace extensions {

namespace {

constexpr const char* logClass = "OAuthClient";
// A plain C string, since it must convert implicitly to the std::string in TokenResult.
constexpr const char* unsupported = "There is no OAuth 2.0 client on this device.";

} // namespace

OAuthClient::OAuthClient(runtime::Scheduler& scheduler)
    : scheduler_(scheduler) {}

OAuthClient::~OAuthClient() {
    // Matches the owner passed to callLater in getAccessToken.
    scheduler_.cancelAll(this);
}

void OAuthClient::showWebView(const runtime::Rect& /*viewPort*/) {
    runtime::Log::info(logClass, "showWebView", unsupported);
}

void OAuthClient::getAccessToken(const Grant& /*grant*/, TokenCallback done) {
    runtime::Log::info(logClass, "getAccessToken", unsupported);
    scheduler_.callLater(
        0,
        [done = std::move(done)] {
            done({false, "", "unsupported", unsupported});
        },
        this);
}

} // namespace extensions
