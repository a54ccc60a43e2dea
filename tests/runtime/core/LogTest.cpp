/*
 * Checks the exact text a log line has when it reaches the sink, with its parts joined by " >> ",
 * and which field names count as secret.
 */
#include "runtime/core/Log.h"

#include "runtime/core/Redact.h"

#include <gtest/gtest.h>
#include <vector>

namespace runtime {

TEST(Log, linesReadClassOperationDetails) {
    std::vector<std::string> lines;
    Log::setSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Log::info("GameView", "nextStep", "turn");
    Log::info("GameView", "init");
    Log::debug("GameView", "hidden below the level");
    // The sink captures the local vector by reference, so it is replaced before that vector goes
    // out of scope.
    Log::setSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "GameView >> nextStep >> turn");
    EXPECT_EQ(lines[1], "GameView >> init");
}

TEST(Redact, secretKeysAreRecognisedWhateverTheirCase) {
    for (auto key : {"password", "Password", "accessToken", "signed", "pwd"}) {
        EXPECT_TRUE(Redact::isSecretKey(key)) << key;
    }
    for (auto key : {"nick", "coins", "idMessage", "passage"}) {
        EXPECT_FALSE(Redact::isSecretKey(key)) << key;
    }
}

} // namespace runtime
