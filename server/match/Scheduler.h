#pragma once

#include <cstdint>
#include <functional>

namespace server::match {

using TimerId = std::uint64_t;

// The match never sleeps and owns no clock: the server hands it this, a real
// loop timer in production and a virtual one in tests and benchmarks.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Runs fn once, delayMs from now. Never calls fn from inside this call.
    virtual TimerId after(std::int64_t delayMs, std::function<void()> fn) = 0;
    // Harmless for an id that already ran or was cancelled.
    virtual void cancel(TimerId id) = 0;
};

} // namespace server::match
