#pragma once

#include "runtime/art/ArtFile.h"
#include "runtime/art/ArtModel.h"
#include "runtime/display/BitmapData.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Reads what an address names under the asset root: a PNG picture, or an art
// file with the pictures it uses. An address without an extension names
// "<address>.json" or "<address>.png", whichever exists.
class AssetReader {
public:
    struct Result {
        std::shared_ptr<BitmapData> picture;
        std::optional<art::ArtFileData> art;
        ArtFile::Bitmaps bitmaps;
        std::string error; // empty when something was read
    };

    static constexpr std::uintmax_t maxArtBytes = 16 * 1024 * 1024;

    static Result read(const std::filesystem::path& root, std::string_view address);

private:
    static std::optional<std::filesystem::path> locate(const std::filesystem::path& path);
    static Result readArt(const std::filesystem::path& file);
    static std::string readBitmaps(const std::filesystem::path& folder, Result& result);
};

} // namespace runtime
