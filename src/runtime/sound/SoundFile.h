#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace runtime {

// Where a sound address points and how long its file plays.
class SoundFile {
public:
    static constexpr std::int64_t nominalLengthMs = 1000;

    // Only paths inside `root`: relative, no "..", no backslash, no NUL; the query is dropped.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root,
                                                        std::string_view address);
    // From the first MPEG layer III frame (and its Xing/Info header when
    // present); the nominal length for anything else.
    static std::int64_t lengthMs(const std::filesystem::path& file);
};

} // namespace runtime
