#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace extensions {

// The app's account at the offer-wall service, one per phone system, and
// whether the service's own chatter may reach the log. The keys are read
// from the settings file at run time and never written anywhere.
struct OfferWallSettings {
    struct Keys {
        std::string applicationId;
        std::string secretKey;
    };

    Keys ios;
    Keys android;
    bool logging = false;

    // "iOS" or any other system, which is Android.
    const Keys& keysFor(std::string_view os) const { return os == "iOS" ? ios : android; }

    // A missing or unreadable file is logged and gives no keys.
    static OfferWallSettings load(const std::filesystem::path& file);
};

} // namespace extensions
