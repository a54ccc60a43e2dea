/*
 * Reports whole milliseconds since construction; partial ones are cut off, so 1.9 ms reads as 1.
 */
#include "runtime/core/RealClock.h"

namespace runtime {

RealClock::RealClock()
    : start_(std::chrono::steady_clock::now()) {}

std::int64_t RealClock::nowMs() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

} // namespace runtime
