#include "orvex/controllers/ReconnectBackoff.h"

#include <algorithm>

namespace orvex {

std::int64_t ReconnectBackoff::afterLoss(std::int64_t nowMs, double chance) {
    if (loggedInAtMs_ && nowMs - *loggedInAtMs_ >= rules_.steadyMs) {
        losses_ = 0;
    }
    loggedInAtMs_.reset();
    const int before = losses_++;
    if (before == 0) {
        return 0;
    }
    std::int64_t ceiling = rules_.firstMs;
    for (int i = 1; i < before && ceiling < rules_.longestMs; ++i) {
        ceiling *= 2;
    }
    ceiling = std::min(ceiling, rules_.longestMs);
    // Half the wait is fixed, so it still grows; the other half is chance.
    const auto half = ceiling / 2;
    return half +
           static_cast<std::int64_t>(std::clamp(chance, 0.0, 1.0) * static_cast<double>(ceiling - half));
}

} // namespace orvex
