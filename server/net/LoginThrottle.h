#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace server::net {

// Slows password guessing. Wrong passwords are counted per address and
// account, and per address over all accounts; past a few free ones, each
// further failure makes the next attempt wait twice as long (capped), and
// attempts inside the wait are refused before any hashing. Registrations
// are counted per address the same way. A quiet address is forgiven.
class LoginThrottle {
public:
    struct Rules {
        int freeFailuresPerAccount = 5;
        int freeFailuresPerAddress = 20;
        int freeRegistrationsPerAddress = 50;
        std::int64_t firstWaitMs = 1'000;
        std::int64_t longestWaitMs = 300'000;
        // An address without attempts for this long starts afresh.
        std::int64_t forgetMs = 900'000;
    };

    explicit LoginThrottle(Rules rules);

    // Milliseconds the next attempt must still wait; 0 when it may go ahead.
    std::int64_t waitForLogin(const std::string& address, const std::string& account, std::int64_t nowMs);
    std::int64_t waitForRegistration(const std::string& address, std::int64_t nowMs);
    // An attempt is counted as soon as it goes to the workers, so many at
    // once cannot slip past; a right password takes its count back.
    void attempted(const std::string& address, const std::string& account, std::int64_t nowMs);
    void passwordRight(const std::string& address, const std::string& account);
    void registered(const std::string& address, std::int64_t nowMs);

private:
    struct Count {
        int attempts = 0;
        std::int64_t lastMs = 0;
        std::int64_t untilMs = 0;
    };
    std::int64_t waitFor(const std::string& key, std::int64_t nowMs);
    // Forgets quiet addresses now and then, so the table stays small.
    void prune(std::int64_t nowMs);
    void count(const std::string& key, int freeAttempts, std::int64_t nowMs);

    Rules rules_;
    std::map<std::string, Count> counts_;
    std::int64_t prunedMs_ = 0;
};

} // namespace server::net
