#include "runtime/core/CallHandle.h"

#include "runtime/core/ScheduledCall.h"

namespace runtime {

void CallHandle::cancel() {
    if (auto call = call_.lock()) {
        call->cancelled = true;
        // Drop what the call captured now rather than when the queue reaches it.
        call->fn = nullptr;
    }
    call_.reset();
}

bool CallHandle::pending() const {
    const auto call = call_.lock();
    return call && !call->cancelled;
}

} // namespace runtime
