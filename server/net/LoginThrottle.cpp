/*
 * Keeps one table of attempt counts, keyed by text, for logins per address and account, logins per
 * address, and registrations per address. The waitFor functions read how long a key is still
 * blocked, while attempted() and registered() add to the counts and set the next wait. The caller
 * supplies the time, which should come from one clock throughout.
 */
#include "server/net/LoginThrottle.h"

#include <algorithm>

namespace server::net {

namespace {

// The leading letter keeps the three kinds of key apart in the shared table.
std::string accountKey(const std::string& address, const std::string& account) {
    return "a " + address + " " + account;
}
std::string addressKey(const std::string& address) {
    return "p " + address;
}
std::string registrationKey(const std::string& address) {
    return "r " + address;
}

} // namespace

LoginThrottle::LoginThrottle(Rules rules)
    : rules_(rules) {}

std::int64_t LoginThrottle::waitFor(const std::string& key, std::int64_t nowMs) {
    const auto it = counts_.find(key);
    if (it == counts_.end()) {
        return 0;
    }
    if (nowMs - it->second.lastMs > rules_.forgetMs) {
        counts_.erase(it);
        return 0;
    }
    return std::max<std::int64_t>(0, it->second.untilMs - nowMs);
}

void LoginThrottle::prune(std::int64_t nowMs) {
    // Sweeps the whole table at most once per quarter of forgetMs: every 225,000 ms with the
    // default rules.
    if (nowMs - prunedMs_ < rules_.forgetMs / 4) {
        return;
    }
    prunedMs_ = nowMs;
    std::erase_if(counts_, [&](const auto& entry) { return nowMs - entry.second.lastMs > rules_.forgetMs; });
}

void LoginThrottle::count(const std::string& key, int freeAttempts, std::int64_t nowMs) {
    prune(nowMs);
    auto& entry = counts_[key];
    ++entry.attempts;
    entry.lastMs = nowMs;
    const int beyond = entry.attempts - freeAttempts;
    if (beyond > 0) {
        auto wait = rules_.firstWaitMs;
        // With 5 free attempts and a first wait of 1,000 ms, the 6th attempt sets 1,000, the 7th
        // 2,000 and the 8th 4,000. Stopping at the cap also keeps the doubling from overflowing.
        for (int n = 1; n < beyond && wait < rules_.longestWaitMs; ++n) {
            wait *= 2;
        }
        entry.untilMs = nowMs + std::min(wait, rules_.longestWaitMs);
    }
}

std::int64_t LoginThrottle::waitForLogin(const std::string& address, const std::string& account,
                                         std::int64_t nowMs) {
    return std::max(waitFor(accountKey(address, account), nowMs), waitFor(addressKey(address), nowMs));
}

std::int64_t LoginThrottle::waitForRegistration(const std::string& address, std::int64_t nowMs) {
    return waitFor(registrationKey(address), nowMs);
}

void LoginThrottle::attempted(const std::string& address, const std::string& account, std::int64_t nowMs) {
    count(accountKey(address, account), rules_.freeFailuresPerAccount, nowMs);
    count(addressKey(address), rules_.freeFailuresPerAddress, nowMs);
}

void LoginThrottle::passwordRight(const std::string& address, const std::string& account) {
    for (const auto& key : {accountKey(address, account), addressKey(address)}) {
        const auto it = counts_.find(key);
        if (it != counts_.end() && --it->second.attempts <= 0) {
            counts_.erase(it);
        }
    }
}

void LoginThrottle::registered(const std::string& address, std::int64_t nowMs) {
    count(registrationKey(address), rules_.freeRegistrationsPerAddress, nowMs);
}

} // namespace server::net
