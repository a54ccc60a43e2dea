/*
 * Holds a time that changes only through these calls, and only forward.
 */
#include "runtime/core/VirtualClock.h"

namespace runtime {

void VirtualClock::advance(std::int64_t ms) {
    if (ms > 0) {
        now_ += ms;
    }
}

void VirtualClock::advanceTo(std::int64_t ms) {
    if (ms > now_) {
        now_ = ms;
    }
}

} // namespace runtime
