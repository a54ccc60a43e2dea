#include "runtime/store/DataDirectory.h"

#include "runtime/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace runtime {

std::filesystem::path DataDirectory::resolve(std::string_view override) {
    if (!override.empty()) {
        return std::filesystem::path(override);
    }
    // XDG asks that a relative value be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "zibos";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "zibos";
    }
    Log::warn("DataDirectory", "resolve", "no HOME or XDG_DATA_HOME, using the working directory");
    return std::filesystem::current_path() / ".zibos";
}

bool DataDirectory::ensurePrivate(const std::filesystem::path& dir) {
    std::error_code ec;
    const bool created = std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::error("DataDirectory", "ensurePrivate", dir.string() + " >> " + ec.message());
        return false;
    }
    if (created) {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    }
    return true;
}

} // namespace runtime
