#include "RawClient.h"
#include "netclient/SystemMessages.h"
#include "server/GameServer.h"
#include "server/Log.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace server {
namespace {

namespace msg = netclient::msg;

// Logins from many threads at once, against a server on its own thread with
// real hashing workers: the memory each thread's Asio keeps must be freed the
// way it was taken (the sanitizer build catches a mismatch).
TEST(ConcurrentLoginTest, EightThreadsRegisterAndLogInAtOnce) {
    Log::setQuiet(true);
    GameServer::Config config;
    config.hashCost = PasswordHasher::Cost::minimum();
    config.hashThreads = 4;
    GameServer gameServer(std::move(config));
    gameServer.runOnThread();

    constexpr int threads = 8;
    constexpr int loginsEach = 4;
    std::vector<int> admitted(threads, 0);
    std::vector<std::thread> clients;
    for (int t = 0; t < threads; ++t) {
        clients.emplace_back([&, t] {
            asio::io_context io;
            for (int n = 0; n < loginsEach; ++n) {
                RawClient client(io, gameServer.port());
                const auto name = "racer" + std::to_string(t) + "x" + std::to_string(n);
                client.send(Frames::login(name, "pw", Frames::registrationParams("pw")));
                while (!client.has(msg::loginOk) && !client.has(msg::loginError) && client.await()) {
                }
                admitted[t] += client.has(msg::loginOk) ? 1 : 0;
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    gameServer.stop();
    Log::setQuiet(false);
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(admitted[t], loginsEach) << "thread " << t;
    }
}

} // namespace
} // namespace server
