#include "server/PasswordHasher.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace server {
namespace {

struct Workers {
    const char* name;
    unsigned threads;
    bool helpers;
};

void PrintTo(const Workers& workers, std::ostream* out) {
    *out << workers.name;
}

// Worker threads 0 hash inline, as the tests do; 2 in helper processes, as
// the real server does; 2 in this process, as load runs compare.
class PasswordHasherTest : public ::testing::TestWithParam<Workers> {
protected:
    // Runs the network side until one answer has been delivered; with workers
    // it waits for theirs, without them it is already posted.
    void deliverOne() { io.run_one(); }

    std::string hashOf(const std::string& password) {
        std::optional<std::optional<std::string>> result;
        hasher.hash("a", password, [&](std::optional<std::string> hash) { result = std::move(hash); });
        deliverOne();
        EXPECT_TRUE(result.has_value());
        return result.value_or(std::nullopt).value_or("");
    }

    bool verifies(const std::string& hash, const std::string& password) {
        std::optional<bool> result;
        hasher.verify("a", hash, password, [&](bool match) { result = match; });
        deliverOne();
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }

    asio::io_context io;
    // Keeps run_one waiting for the workers instead of returning at once.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning = asio::make_work_guard(io);
    PasswordHasher hasher{io, PasswordHasher::Cost::minimum(), GetParam().threads, GetParam().helpers};
};

INSTANTIATE_TEST_SUITE_P(Workers, PasswordHasherTest,
                         ::testing::Values(Workers{"Inline", 0, true}, Workers{"Helpers", 2, true},
                                           Workers{"Threads", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PasswordHasherTest, HashIsArgon2idAndNeverThePassword) {
    const auto hash = hashOf("s3cret-pass");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("s3cret-pass"), std::string::npos);
    EXPECT_NE(hash, hashOf("s3cret-pass")) << "each hash has its own salt";
}

TEST_P(PasswordHasherTest, VerifiesOnlyTheRightPassword) {
    const auto hash = hashOf("right");
    struct Case {
        std::string stored;
        std::string password;
        bool match;
    };
    const Case cases[] = {
        {hash, "right", true}, {hash, "wrong", false},         {hash, "", false},
        {"", "right", false},  {"not a hash", "right", false}, {std::string(200, '$'), "right", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verifies(c.stored, c.password), c.match) << c.stored << " / " << c.password;
    }
}

TEST_P(PasswordHasherTest, AnswersArriveOnlyThroughTheNetworkThread) {
    int calls = 0;
    hasher.hash("a", "x", [&](std::optional<std::string>) { ++calls; });
    hasher.verify("a", "", "x", [&](bool) { ++calls; });
    EXPECT_EQ(calls, 0) << "not from inside hash or verify, nor from a worker";
    deliverOne();
    deliverOne();
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace server
