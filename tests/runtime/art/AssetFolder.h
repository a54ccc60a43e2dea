#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace runtime {

// A throw-away asset root for tests, removed with the object.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& relative, std::string_view text) const;
    // A PNG of one colour (0xAARRGGBB).
    void writePng(const std::string& relative, int width, int height, std::uint32_t argb) const;

private:
    std::filesystem::path root_;
};

} // namespace runtime
