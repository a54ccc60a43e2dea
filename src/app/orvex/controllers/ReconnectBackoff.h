#pragma once

#include <cstdint>
#include <optional>

namespace orvex {

// How long a reconnection after a lost connection waits. The first goes at
// once, as the player expects; while sessions keep breaking, each later one
// waits about twice as long as the one before, up to a cap, so a broken
// server is never hammered. A random part of each wait keeps many clients
// dropped together from coming back together. A session that stayed logged
// in for a while starts the count afresh.
class ReconnectBackoff {
public:
    struct Rules {
        std::int64_t firstMs = 1000;
        std::int64_t longestMs = 60000;
        std::int64_t steadyMs = 60000;
    };

    ReconnectBackoff() = default;
    explicit ReconnectBackoff(Rules rules)
        : rules_(rules) {}

    // The wait before reconnecting after a loss at nowMs; chance is a draw
    // from [0, 1) of the app's random source.
    std::int64_t afterLoss(std::int64_t nowMs, double chance);
    void loggedIn(std::int64_t nowMs) { loggedInAtMs_ = nowMs; }
    // Losses in a row so far.
    int losses() const { return losses_; }

private:
    Rules rules_;
    int losses_ = 0;
    std::optional<std::int64_t> loggedInAtMs_;
};

} // namespace orvex
