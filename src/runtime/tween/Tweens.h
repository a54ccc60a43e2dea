#pragma once

#include "runtime/core/CallHandle.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenOptions.h"
#include "runtime/tween/TweenProps.h"

#include <functional>
#include <memory>
#include <vector>

namespace runtime {

class Node;
class Scheduler;

// Property tweens on display nodes, driven by the scheduler's clock. A tween
// holds its target weakly: one whose node is gone simply ends. When a tween
// starts, running tweens of the same target yield the properties it moves.
class Tweens {
public:
    explicit Tweens(Scheduler& scheduler);
    ~Tweens();

    std::shared_ptr<Tween> to(const std::shared_ptr<Node>& target, double seconds, TweenProps props,
                              TweenOptions options = {});
    // The other way round: the node jumps to the given values now and tweens
    // back to where it is (the entrance of a list item). Plain numeric
    // properties only; colours and curves are left out with a log line.
    std::shared_ptr<Tween> from(const std::shared_ptr<Node>& target, double seconds, const TweenProps& start,
                                TweenOptions options = {});
    CallHandle delayedCall(double seconds, std::function<void()> fn, const void* owner = nullptr);

    void killTweensOf(const Node* target);
    // Only the one property, left where it is; the tweens' other properties go on.
    void killTweensOf(const Node* target, TweenProperty property);
    bool isTweening(const Node* target) const;

    // Applies every running tween's values for the present time; the tick runs it once per frame.
    void update();
    std::size_t activeCount() const;

private:
    void yieldOverlaps(Tween& starting);

    Scheduler& scheduler_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

} // namespace runtime
