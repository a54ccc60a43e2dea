#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Every address the app loads, many of them sent by the server, is confined
// to the app's asset root: a plain relative path without a scheme, without
// "..", backslashes, percent escapes or control bytes. A query ("?v=3") is a
// server's cache-buster and names no file, so it is dropped before reading.
class AssetPath {
public:
    // The address with its query removed.
    static std::string_view withoutQuery(std::string_view address);
    // The file the address names under root, or nothing with the reason in
    // `reason` when the address may not be read.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root,
                                                        std::string_view address, std::string& reason);
    // Whether an address lies inside a folder of the asset root, such as
    // "assets/collections/items/": the check for addresses that come from the
    // server, which may name only files of the kind the caller expects.
    static bool isWithin(std::string_view address, std::string_view folder);
    // Why an address (its query already dropped) may not be read; empty when it may.
    static std::string refusal(std::string_view path);
};

} // namespace runtime
