/*
 * Steps the virtual clock from frame to frame until the end time, drawing and then running due
 * script actions after each step, and finally has the session write its files.
 */
#include "host/HeadlessHost.h"

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

#include <algorithm>

namespace host {

HeadlessHost::HeadlessHost(runtime::Runtime& runtime, HostSession& session)
    : runtime_(runtime)
    , session_(session) {}

int HeadlessHost::run() {
    if (runtime_.virtualClock() == nullptr) {
        runtime::Log::error("HeadlessHost", "run", "needs a runtime on a virtual clock");
        return 1;
    }
    const std::int64_t end = session_.endMs().value_or(session_.scriptEndMs());
    session_.drawIfChanged();
    session_.runDueActions();
    while (runtime_.clock().nowMs() < end) {
        const std::int64_t left = end - runtime_.clock().nowMs();
        // At least 1 ms, so the clock moves even when a frame is due at once; at most what is
        // left, so it isn't asked to pass the end.
        runtime_.advance(std::clamp<std::int64_t>(runtime_.msUntilNextFrame(), 1, left));
        session_.drawIfChanged();
        session_.runDueActions();
    }
    return session_.finish() ? 0 : 1;
}

} // namespace host
