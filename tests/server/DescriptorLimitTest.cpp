#include "RawClient.h"
#include "server/GameServer.h"
#include "server/Log.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace server {
namespace {

enum Outcome { recovered = 0, neverRanOut = 10, spun = 11, loggedTwice = 12, stayedStuck = 13 };

int highestDescriptor() {
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    return highest;
}

// Runs in a child process, whose descriptor limit the test may lower freely.
int runOutOfDescriptors() {
    std::atomic<int> pausedLines = 0;
    std::atomic<int> recoveredLines = 0;
    Log::setQuiet(true);
    Log::setCapture([&](LogLevel, std::string_view line) {
        pausedLines += line.find("out of file descriptors") != std::string_view::npos ? 1 : 0;
        recoveredLines += line.find("descriptors free again") != std::string_view::npos ? 1 : 0;
    });
    GameServer::Config config;
    config.hashThreads = 0;
    GameServer gameServer(std::move(config));
    asio::io_context clientIo;
    // UBSan checks a virtual call's target the first time it meets it, through
    // a pipe; with no descriptor free that check fails and reports a false
    // fault. So one whole connection runs while descriptors are plentiful.
    {
        RawClient warmUp(clientIo, gameServer.port());
        for (int round = 0; round < 200 && gameServer.sessionCount() == 0; ++round) {
            gameServer.poll();
        }
    }
    for (int round = 0; round < 200 && gameServer.sessionCount() > 0; ++round) {
        gameServer.poll();
    }
    // Connected before the limit drops: they wait in the listen backlog.
    std::list<RawClient> waiting;
    for (int n = 0; n < 40; ++n) {
        waiting.emplace_back(clientIo, gameServer.port());
    }
    const int original = open("/dev/null", O_RDONLY);
    const auto limit = static_cast<rlim_t>(highestDescriptor() + 1);
    const rlimit low{limit, limit};
    setrlimit(RLIMIT_NOFILE, &low);
    // Every free number below the limit taken, then a few given back. The
    // copies are of a descriptor of our own: standard input may be closed.
    std::vector<int> fillers;
    for (int fd = dup(original); fd >= 0; fd = dup(original)) {
        fillers.push_back(fd);
    }
    for (int n = 0; n < 4 && !fillers.empty(); ++n) {
        close(fillers.back());
        fillers.pop_back();
    }
    for (int round = 0; round < 200 && !gameServer.listener().paused(); ++round) {
        gameServer.poll();
    }
    if (!gameServer.listener().paused()) {
        return neverRanOut;
    }
    std::size_t handlers = 0;
    for (int round = 0; round < 1000; ++round) {
        handlers += gameServer.poll();
    }
    if (handlers > 10) {
        return spun;
    }
    const auto before = gameServer.sessionCount();
    for (int n = 0; n < 30; ++n) {
        waiting.pop_back();
    }
    gameServer.listener().resume();
    for (int round = 0; round < 200; ++round) {
        gameServer.poll();
    }
    if (pausedLines != 1) {
        return loggedTwice;
    }
    return gameServer.sessionCount() > before && recoveredLines == 1 ? recovered : stayedStuck;
}

TEST(DescriptorLimitTest, OutOfDescriptorsTheAcceptLoopPausesLogsOnceAndRecovers) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(runOutOfDescriptors());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), recovered)
        << "10: never ran out, 11: spun, 12: logged the episode more than once, 13: did not recover";
}

} // namespace
} // namespace server
