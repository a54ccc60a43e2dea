#pragma once

#include <filesystem>
#include <string_view>

namespace runtime {

// Where the user's stores live: a directory given at start-up (what `--home`
// passes), else "$XDG_DATA_HOME/zibos", else "~/.local/share/zibos".
class DataDirectory {
public:
    static std::filesystem::path resolve(std::string_view override = {});
    // Creates the directory readable by the user only; false with a log line on failure.
    static bool ensurePrivate(const std::filesystem::path& dir);
};

} // namespace runtime
