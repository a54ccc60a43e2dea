/*
 * Starts tweens, keeps them in a list and advances them once per update(). Each new tween is given
 * a hook that calls yieldOverlaps() when it takes its start values, so that two begun tweens do
 * not write the same property of one node. Killed and finished tweens stay in the list, inactive,
 * until the next update() removes them, which is why the queries here check active().
 */
#include "runtime/tween/Tweens.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Node.h"
#include "runtime/tween/NodeProperty.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// yieldOverlaps() walks this table, so a property missing from it would never be yielded to a
// newer tween.
constexpr TweenProperty allProperties[] = {
    TweenProperty::X,          TweenProperty::Y,         TweenProperty::Alpha,
    TweenProperty::ScaleX,     TweenProperty::ScaleY,    TweenProperty::Width,
    TweenProperty::Height,     TweenProperty::Color,     TweenProperty::Saturation,
    TweenProperty::Brightness, TweenProperty::GlowColor, TweenProperty::GlowAlpha,
    TweenProperty::GlowBlurX,  TweenProperty::GlowBlurY, TweenProperty::GlowStrength};

} // namespace

Tweens::Tweens(Scheduler& scheduler)
    : scheduler_(scheduler) {}

// Callers may still hold handles. Killing the tweens cancels their booked ends and keeps a later
// update() on a handle from reaching the hook, which captures this.
Tweens::~Tweens() {
    for (auto& tween : tweens_) {
        tween->kill();
    }
}

std::shared_ptr<Tween> Tweens::to(const std::shared_ptr<Node>& target, double seconds, TweenProps props,
                                  TweenOptions options) {
    if (!target) {
        Log::warn("Tweens", "to", "no target; nothing tweened");
        return nullptr;
    }
    auto tween = std::make_shared<Tween>(scheduler_, target, seconds, std::move(props), std::move(options));
    // Must be set before the update() below, because a tween without delay begins there and calls
    // it.
    tween->onBegin = [this](Tween& starting) { yieldOverlaps(starting); };
    tweens_.push_back(tween);
    // A tween with no delay takes its start values now, as the code that made it expects.
    tween->update();
    return tween;
}

std::shared_ptr<Tween> Tweens::from(const std::shared_ptr<Node>& target, double seconds,
                                    const TweenProps& start, TweenOptions options) {
    if (!target) {
        Log::warn("Tweens", "from", "no target; nothing tweened");
        return nullptr;
    }
    if (start.color() || start.glowColor() || start.curve()) {
        Log::warn("Tweens", "from", "colours and curves cannot start a from-tween; left out");
    }
    // Where the node is now is where it ends; the start values are shown at once.
    TweenProps end;
    // With x at 100, a start of x(0) records 100 as the end and puts the node at 0; a start of
    // byX(-50) puts it at 50. The current value has to be read before the write. With a delay, the
    // node stays at the start values until the delay is over.
    for (const auto& scalar : start.scalars()) {
        const double now = NodeProperty::read(*target, scalar.property);
        end.to(scalar.property, now);
        NodeProperty::write(*target, scalar.property, scalar.relative ? now + scalar.value : scalar.value);
    }
    return to(target, seconds, std::move(end), std::move(options));
}

// Goes straight to the scheduler and makes no tween, so killTweensOf() does not reach it. A
// negative or non-finite time counts as 0.
CallHandle Tweens::delayedCall(double seconds, std::function<void()> fn, const void* owner) {
    const double ms = std::isfinite(seconds) ? std::max(seconds, 0.0) * 1000.0 : 0.0;
    return scheduler_.callLater(std::llround(ms), std::move(fn), owner);
}

// Tweens still in their delay are passed over and yield nothing until they have begun. A running
// tween of x and alpha loses x to a new tween of x and goes on with alpha; one that moved only x
// is killed without its completion callback. Killing does not erase from tweens_, so the loop
// stays valid.
void Tweens::yieldOverlaps(Tween& starting) {
    const auto node = starting.target();
    for (const auto& other : tweens_) {
        if (other.get() == &starting || !other->active() || !other->begun() || !other->targets(node.get())) {
            continue;
        }
        for (TweenProperty property : allProperties) {
            if (starting.touches(property) && other->touches(property)) {
                other->dropProperty(property);
            }
        }
    }
}

void Tweens::killTweensOf(const Node* target) {
    for (const auto& tween : tweens_) {
        if (tween->targets(target)) {
            tween->kill();
        }
    }
}

// Unlike yieldOverlaps(), this also takes the property from tweens still waiting out their delay.
void Tweens::killTweensOf(const Node* target, TweenProperty property) {
    for (const auto& tween : tweens_) {
        if (tween->active() && tween->targets(target)) {
            tween->dropProperty(property);
        }
    }
}

bool Tweens::isTweening(const Node* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& tween) { return tween->active() && tween->targets(target); });
}

void Tweens::update() {
    std::erase_if(tweens_, [](const auto& tween) { return !tween->active(); });
    // Updates may start or kill tweens; new ones wait for the next frame.
    const auto running = tweens_;
    for (const auto& tween : running) {
        tween->update();
    }
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->active(); }));
}

} // namespace runtime
