/*
 * Reads the offer wall's keys for both phone systems and its logging flag from an XML file,
 * returning the defaults when the file or its root element can't be read.
 */
#include "extensions/OfferWallSettings.h"

#include "runtime/core/Log.h"

#include <pugixml.hpp>

namespace extensions {

namespace {

constexpr std::string_view logClass = "OfferWallSettings";

// A missing system or key element gives empty strings, without a warning.
OfferWallSettings::Keys keysOf(const pugi::xml_node& os) {
    return {os.child("applicationId").text().get(), os.child("secretKey").text().get()};
}

} // namespace

OfferWallSettings OfferWallSettings::load(const std::filesystem::path& file) {
    OfferWallSettings settings;
    pugi::xml_document doc;
    const auto parsed = doc.load_file(file.c_str(), pugi::parse_default);
    const auto root = doc.child("OfferWallConfig");
    if (!parsed || !root) {
        runtime::Log::warn(logClass, "load", file.string() + " unreadable, the offer wall has no keys");
        return settings;
    }
    settings.ios = keysOf(root.child("ios"));
    settings.android = keysOf(root.child("android"));
    const std::string_view logging = root.child("logging").text().get();
    // An absent or empty element counts as off and is not warned about; other text, such as
    // "True", is warned about and is off too.
    if (logging != "" && logging != "true" && logging != "false") {
        runtime::Log::warn(logClass, "load", "logging is not true or false, kept off");
    }
    settings.logging = logging == "true";
    return settings;
}

} // namespace extensions
