#pragma once

#include "runtime/tween/Ease.h"

#include <functional>

namespace runtime {

struct TweenOptions {
    double delaySeconds = 0;
    Ease ease = defaultEase;
    // Extra runs after the first; -1 repeats forever (and never completes).
    int repeat = 0;
    // Every other run goes backwards.
    bool yoyo = false;
    // Runs once, at the exact end time, after the final values are set.
    std::function<void()> onComplete;
    // Runs once when a reversed tween arrives back at its start.
    std::function<void()> onReverseComplete;
};

} // namespace runtime
