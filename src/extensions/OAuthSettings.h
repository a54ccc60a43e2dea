#pragma once

#include <filesystem>
#include <string>

namespace extensions {

// The app's account at the OAuth 2.0 provider: where its sign-in page and
// token service are, the scope asked for, and the client's id and secret.
// Read at run time from the player's own folder; never written or logged.
struct OAuthSettings {
    std::string authorizationEndpoint;
    std::string tokenEndpoint;
    std::string scope;
    std::string clientId;
    std::string clientSecret;

    // The "google" element of the social settings file; a missing file or
    // element gives empty settings.
    static OAuthSettings load(const std::filesystem::path& file);
};

} // namespace extensions
