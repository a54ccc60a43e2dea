/*
 * Builds the advert settings from an XML file, starting from the struct's defaults and replacing
 * them element by element. Flags and numbers are checked before they are stored, so one bad value
 * costs only itself. Ids are taken as they come.
 */
#include "extensions/AdNetworkSettings.h"

#include "runtime/core/Log.h"

#include <charconv>
#include <pugixml.hpp>
#include <string_view>

namespace extensions {

namespace {

constexpr std::string_view logClass = "AdNetworkSettings";

// An absent element is passed over silently, while a present one must match exactly: "TRUE", "1"
// or an empty element logs a warning and leaves out as it was.
void readFlag(const pugi::xml_node& root, const char* name, bool& out) {
    const auto node = root.child(name);
    if (!node) {
        return;
    }
    const std::string_view text = node.text().get();
    if (text == "true" || text == "false") {
        out = text == "true";
        return;
    }
    runtime::Log::warn(logClass, "load", std::string(name) + " is not true or false, default kept");
}

template <class Number>
void readNumber(const pugi::xml_node& root, const char* name, Number& out) {
    const auto node = root.child(name);
    if (!node) {
        return;
    }
    const std::string_view text = node.text().get();
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12px" stops at the p and is refused, as is "1.5" for a
    // whole-number delay. Empty or overflowing text sets error. Parsing into value keeps out
    // untouched until the checks pass.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        runtime::Log::warn(logClass, "load",
                           std::string(name) + " is not a number of 0 or more, default kept");
        return;
    }
    out = value;
}

// A missing element reads as an empty string through pugixml's null nodes, with no warning here;
// AdNetwork then reports "no unit id" on delivery.
void readId(const pugi::xml_node& root, const char* os, const char* kind, std::string& out) {
    // The id itself stays out of every line.
    out = root.child(os).child(kind).text().get();
}

} // namespace

AdNetworkSettings AdNetworkSettings::load(const std::filesystem::path& file) {
    AdNetworkSettings settings;
    pugi::xml_document doc;
    const auto parsed = doc.load_file(file.c_str(), pugi::parse_default);
    const auto root = doc.child("AdConfig");
    // Both tests are needed: a failed parse can leave a partial tree, and a well-formed file can
    // have another root.
    if (!parsed || !root) {
        runtime::Log::warn(logClass, "load", file.string() + " unreadable, adverts off");
        return settings;
    }
    readFlag(root, "supported", settings.supported);
    readFlag(root, "logging", settings.logging);
    readId(root, "ios", "banner", settings.iosBannerId);
    readId(root, "ios", "interstitial", settings.iosInterstitialId);
    readId(root, "android", "banner", settings.androidBannerId);
    readId(root, "android", "interstitial", settings.androidInterstitialId);
    readNumber(root, "bannerWidth", settings.bannerWidth);
    readNumber(root, "bannerHeight", settings.bannerHeight);
    readFlag(root, "bannerFails", settings.bannerFails);
    readNumber(root, "bannerDelayMs", settings.bannerDelayMs);
    readFlag(root, "interstitialFails", settings.interstitialFails);
    readNumber(root, "interstitialDelayMs", settings.interstitialDelayMs);
    return settings;
}

} // namespace extensions
