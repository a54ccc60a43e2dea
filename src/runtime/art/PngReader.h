#pragma once

#include "runtime/display/BitmapData.h"

#include <filesystem>
#include <memory>
#include <string>

namespace runtime {

// Decodes a PNG file with Cairo's reader into straight (not premultiplied)
// ARGB pixels.
class PngReader {
public:
    // Null, with the reason in `error`, when the file is missing, is no PNG,
    // or is larger than a bitmap may be.
    static std::shared_ptr<BitmapData> read(const std::filesystem::path& file, std::string& error);
};

} // namespace runtime
