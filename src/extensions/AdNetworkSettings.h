#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace extensions {

// How the advert stand-in behaves on this machine. The unit ids are the
// advertiser's account details: read from the settings file, handed to the
// network and never written to a log.
struct AdNetworkSettings {
    bool supported = false;
    bool logging = false;
    std::string iosBannerId;
    std::string iosInterstitialId;
    std::string androidBannerId;
    std::string androidInterstitialId;
    // What a supported device's banner does once asked for: arrive with this
    // size, or fail, after the delay.
    double bannerWidth = 320;
    double bannerHeight = 50;
    bool bannerFails = false;
    std::int64_t bannerDelayMs = 1000;
    bool interstitialFails = false;
    std::int64_t interstitialDelayMs = 1500;

    // The file's values over the defaults; a missing or unreadable file, or
    // a value of the wrong form, is logged and leaves the defaults.
    static AdNetworkSettings load(const std::filesystem::path& file);
};

} // namespace extensions
