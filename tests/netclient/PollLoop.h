#pragma once

#include "runtime/core/Pollable.h"

#include <functional>
#include <vector>

namespace netclient {

// Polls several parts in turn on one thread, so a test can run a client and
// an in-process server (or a peer of its own) in the same loop without
// sleeping: each round gives every part one poll.
class PollLoop {
public:
    void add(runtime::Pollable& part) { parts_.push_back(&part); }
    void pollOnce();
    // Rounds until done() holds; false when maxRounds pass first.
    bool runUntil(const std::function<bool()>& done, int maxRounds = 100000);

private:
    std::vector<runtime::Pollable*> parts_;
};

} // namespace netclient
