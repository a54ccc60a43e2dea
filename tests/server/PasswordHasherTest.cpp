#include "server/PasswordHasher.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace server {
namespace {

class PasswordHasherTest : public ::testing::Test {
protected:
    // Runs the network side until the worker's answer has been delivered.
    template <typename Done>
    void runUntil(Done& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            io.run_one_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(done);
    }

    std::string hashOf(const std::string& password) {
        std::optional<std::optional<std::string>> result;
        hasher.hash(password, [&](std::optional<std::string> hash) { result = std::move(hash); });
        runUntil(result);
        return result.value().value_or("");
    }

    bool verifies(const std::string& hash, const std::string& password) {
        std::optional<bool> result;
        hasher.verify(hash, password, [&](bool match) { result = match; });
        runUntil(result);
        return result.value_or(false);
    }

    asio::io_context io;
    // Keeps run_one_for waiting for the workers instead of returning at once.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning = asio::make_work_guard(io);
    PasswordHasher hasher{io, PasswordHasher::Cost::minimum(), 2};
};

TEST_F(PasswordHasherTest, HashIsArgon2idAndNeverThePassword) {
    const auto hash = hashOf("s3cret-pass");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("s3cret-pass"), std::string::npos);
    EXPECT_NE(hash, hashOf("s3cret-pass")) << "each hash has its own salt";
}

TEST_F(PasswordHasherTest, VerifiesOnlyTheRightPassword) {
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

TEST_F(PasswordHasherTest, AnswersArriveOnlyThroughTheNetworkThread) {
    bool called = false;
    hasher.hash("x", [&](std::optional<std::string>) { called = true; });
    // Give the worker time to finish; its answer must still wait for the io_context.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(called);
    runUntil(called);
}

} // namespace
} // namespace server
