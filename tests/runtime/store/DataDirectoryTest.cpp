/*
 * Checks where the data directory is placed and that a newly made one is closed to other users.
 * The first test sets the environment for each case and restores it before the next.
 */
#include "runtime/store/DataDirectory.h"

#include "ScopedEnv.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace runtime {
namespace {

using testing::ScopedEnv;
using testing::ScratchDir;

TEST(DataDirectory, theGivenDirectoryThenXdgThenHome) {
    struct Case {
        std::string given;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // A given path wins over both variables. A relative or empty XDG value counts as unset, so the
    // choice falls to the home directory.
    const std::vector<Case> cases = {
        {"/tmp/given", "/xdg", "/home/ana", "/tmp/given"},
        {"", "/xdg", "/home/ana", "/xdg/zibos"},
        {"", "relative/xdg", "/home/ana", "/home/ana/.local/share/zibos"},
        {"", "", "/home/ana", "/home/ana/.local/share/zibos"},
        {"", std::nullopt, "/home/ana", "/home/ana/.local/share/zibos"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDirectory::resolve(c.given), std::filesystem::path(c.expected)) << c.expected;
    }
}

TEST(DataDirectory, aNewDirectoryIsTheOwnersOnly) {
    ScratchDir dir;
    // Two levels are missing here, so the parent has to be created as well.
    const auto made = dir.path() / "a" / "zibos";
    EXPECT_TRUE(DataDirectory::ensurePrivate(made));
    struct stat info {};
    ::stat(made.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(DataDirectory::ensurePrivate(made)) << "an existing directory is fine";
}

} // namespace
} // namespace runtime
