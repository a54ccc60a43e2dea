#include "server/HashProcess.h"

#include "server/Log.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace server {
namespace {

const auto cost = PasswordHasher::Cost::minimum();

// A hash made on one side of the channel checks out on the other, and a
// wrong or malformed one does not.
TEST(HashProcessTest, HashesAndVerifiesLikeTheServerItself) {
    HashProcess helper;
    const auto fromHelper = helper.hash("right", cost);
    const auto fromHere = PasswordHasher::hashNow("right", cost);
    ASSERT_TRUE(fromHelper && fromHere);
    EXPECT_EQ(fromHelper->rfind("$argon2id$", 0), 0u) << *fromHelper;
    EXPECT_TRUE(PasswordHasher::verifyNow(*fromHelper, "right"));
    struct Case {
        std::string stored;
        std::string password;
        bool match;
    };
    const Case cases[] = {
        {*fromHere, "right", true}, {*fromHelper, "right", true}, {*fromHere, "wrong", false},
        {*fromHere, "", false},     {"", "right", false},         {std::string(200, '$'), "right", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helper.verify(c.stored, c.password), c.match) << c.stored << " / " << c.password;
    }
}

// Otherwise a session the server closes would stay open in the helper, and
// its client would never see the end.
TEST(HashProcessTest, TheHelperHoldsNoneOfTheServersDescriptors) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    HashProcess helper;
    ASSERT_TRUE(helper.hash("x", cost)) << "the helper is past its start";
    ::close(ends[1]);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    char byte = 0;
    EXPECT_EQ(::read(ends[0], &byte, 1), 0) << "end of file: no other process holds the write end";
    ::close(ends[0]);
}

TEST(HashProcessTest, AGoneHelperStillGetsEveryAnswerAndIsLoggedOnce) {
    std::vector<std::string> lines;
    Log::setQuiet(true);
    Log::setCapture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    HashProcess helper;
    ::kill(helper.pid(), SIGKILL);
    const auto hash = helper.hash("pw", cost);
    ASSERT_TRUE(hash);
    EXPECT_TRUE(helper.verify(*hash, "pw"));
    EXPECT_FALSE(helper.verify(*hash, "other"));
    Log::setCapture({});
    Log::setQuiet(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is gone"), std::string::npos) << lines[0];
}

} // namespace
} // namespace server
