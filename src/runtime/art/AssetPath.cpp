/*
 * Decides from the text of an address alone whether it may be read, and joins accepted ones to the
 * asset root. The query is cut off first, then refusal() looks for forbidden content, and both
 * resolve() and isWithin() build on that answer. The disk is not consulted, so an accepted address
 * may still name no file.
 */
#include "runtime/art/AssetPath.h"

#include <algorithm>

namespace runtime {

std::string_view AssetPath::withoutQuery(std::string_view address) {
    // Without a '?' find() returns npos, and min() then keeps the whole address.
    return address.substr(0, std::min(address.find('?'), address.size()));
}

std::string AssetPath::refusal(std::string_view path) {
    if (path.empty()) {
        return "empty address";
    }
    if (std::any_of(path.begin(), path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
        return "control character in the address";
    }
    if (path.find('\\') != std::string_view::npos) {
        return "backslash in the address";
    }
    if (path.find(':') != std::string_view::npos) {
        return "the address names a scheme or a drive";
    }
    if (path.find('%') != std::string_view::npos) {
        // Nothing here decodes escapes, so "%2e%2e" would not match the ".." test below.
        return "percent escape in the address";
    }
    if (path.front() == '/' || path.front() == '~') {
        return "absolute address";
    }
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        // Compares whole segments: "a/../b" is refused, while "a/..b" passes.
        if (path.substr(start, end - start) == "..") {
            return "the address climbs out of the asset root";
        }
        start = end + 1;
    }
    return {};
}

bool AssetPath::isWithin(std::string_view address, std::string_view folder) {
    const std::string_view path = withoutQuery(address);
    if (!refusal(path).empty() || folder.empty()) {
        return false;
    }
    const bool folderEndsWithSlash = folder.back() == '/';
    // The path must be longer than the folder plus its slash, so the folder itself does not count.
    // For "assets/items", "assets/items2/a" fails because a '2' stands where the slash must be.
    const std::size_t prefix = folder.size() + (folderEndsWithSlash ? 0 : 1);
    return path.size() > prefix && path.starts_with(folder) &&
           (folderEndsWithSlash || path[folder.size()] == '/');
}

std::optional<std::filesystem::path> AssetPath::resolve(const std::filesystem::path& root,
                                                        std::string_view address, std::string& reason) {
    const std::string_view path = withoutQuery(address);
    reason = refusal(path);
    if (!reason.empty()) {
        return std::nullopt;
    }
    return root / std::filesystem::path(std::string(path));
}

} // namespace runtime
