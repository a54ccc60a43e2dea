/*
 * Reads the OAuth account from the google element under SocialConfig, giving empty settings where
 * there is none.
 */
#include "extensions/OAuthSettings.h"

#include "runtime/core/Log.h"

#include <pugixml.hpp>

namespace extensions {

namespace {

constexpr std::string_view logClass = "OAuthSettings";

} // namespace

OAuthSettings OAuthSettings::load(const std::filesystem::path& file) {
    OAuthSettings settings;
    pugi::xml_document doc;
    // The exists test comes first, so an absent file is not opened. Neither it nor a file that
    // fails to parse is logged here.
    if (!std::filesystem::exists(file) || !doc.load_file(file.c_str(), pugi::parse_default)) {
        return settings;
    }
    const auto google = doc.child("SocialConfig").child("google");
    if (!google) {
        runtime::Log::info(logClass, "load", "no Google settings; the OAuth client has no account");
        return settings;
    }
    // A missing child reads as an empty string without a log line, so a partly filled account is
    // possible.
    settings.authorizationEndpoint = google.child("authorizationEndpoint").text().get();
    settings.tokenEndpoint = google.child("tokenEndpoint").text().get();
    settings.scope = google.child("scope").text().get();
    settings.clientId = google.child("clientId").text().get();
    settings.clientSecret = google.child("clientSecret").text().get();
    return settings;
}

} // namespace extensions
