#include "netclient/ServerSettings.h"

#include "runtime/core/Log.h"

#include <charconv>
#include <pugixml.hpp>
#include <string_view>

namespace netclient {

namespace {

constexpr std::string_view logClass = "ServerSettings";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<std::uint16_t> parsePort(std::string_view text) {
    text = trimmed(text);
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

std::optional<bool> parseFlag(std::string_view text) {
    text = trimmed(text);
    if (text == "true") {
        return true;
    }
    if (text == "false" || text.empty()) {
        return false;
    }
    return std::nullopt;
}

bool refuse(const std::filesystem::path& file, std::string_view why) {
    runtime::Log::warn(logClass, "load", file.string() + ": " + std::string(why));
    return false;
}

bool readInto(const pugi::xml_node& root, const std::filesystem::path& file, ServerSettings& out) {
    out.ip = std::string(trimmed(root.child_value("ip")));
    if (out.ip.empty()) {
        return refuse(file, "ip is empty");
    }
    auto port = parsePort(root.child_value("port"));
    if (!port) {
        return refuse(file, "port is not a number from 1 to 65535");
    }
    out.port = *port;
    if (!root.child("httpPort").empty()) {
        auto httpPort = parsePort(root.child_value("httpPort"));
        if (!httpPort) {
            return refuse(file, "httpPort is not a number from 1 to 65535");
        }
        out.httpPort = *httpPort;
    }
    auto debug = parseFlag(root.child_value("debug"));
    if (!debug) {
        return refuse(file, "debug is neither true nor false");
    }
    out.debug = *debug;
    out.zone = std::string(trimmed(root.child_value("zone")));
    out.caFile = std::string(trimmed(root.child_value("caFile")));
    return true;
}

} // namespace

std::optional<ServerSettings> ServerSettings::load(const std::filesystem::path& file) {
    pugi::xml_document document;
    // Default parsing reads no DTD and fetches nothing from outside the file.
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (!parsed) {
        refuse(file, parsed.status == pugi::status_file_not_found ? "file not found" : parsed.description());
        return std::nullopt;
    }
    const pugi::xml_node root = document.child("SrvNetConfig");
    if (!root) {
        refuse(file, "no SrvNetConfig root");
        return std::nullopt;
    }
    ServerSettings settings;
    if (!readInto(root, file, settings)) {
        return std::nullopt;
    }
    return settings;
}

} // namespace netclient
