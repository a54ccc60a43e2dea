/*
 * Moves a node's properties from their values at the start to their targets by turning the
 * scheduler's clock into a position, the position into eased progress and the progress into writes
 * on the node. Two paths drive it: update() applies the present moment, while one call booked with
 * the scheduler runs finish() at the end. Both take start values through begin() if that has not
 * happened yet. Once active_ is false, update(), finish() and reverse() do nothing.
 */
#include "runtime/tween/Tween.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Node.h"
#include "runtime/tween/NodeProperty.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace runtime {

namespace {

// Blends each 8-bit channel by itself: halfway from 0x000000 to 0xFF0000 red is 127.5, rounded to
// 128, giving 0x800000. The clamp matters when t leaves 0 to 1, since a channel above 255 would
// spill into its neighbour.
std::uint32_t mixColor(std::uint32_t from, std::uint32_t to, double t) {
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        const auto channel = static_cast<std::uint32_t>(std::lround(std::clamp(a + (b - a) * t, 0.0, 255.0)));
        result |= channel << shift;
    }
    return result;
}

double quadratic(double from, double control, double to, double t) {
    const double u = 1 - t;
    return u * u * from + 2 * u * t * control + t * t * to;
}

} // namespace

// Negative or non-finite times count as 0. anchorMs_ is computed from options_, so options_ must
// stay declared before it in the class.
Tween::Tween(Scheduler& scheduler, std::weak_ptr<Node> target, double seconds, TweenProps props,
             TweenOptions options)
    : scheduler_(scheduler)
    , target_(std::move(target))
    , durationMs_(std::isfinite(seconds) ? std::max(seconds, 0.0) * 1000.0 : 0.0)
    , props_(std::move(props))
    , options_(std::move(options))
    , anchorMs_(scheduler.nowMs() + std::llround(std::isfinite(options_.delaySeconds)
                                                     ? std::max(options_.delaySeconds, 0.0) * 1000.0
                                                     : 0.0)) {
    if (options_.repeat < -1) {
        Log::warn("Tween", "construct", "repeat below -1 means forever");
        options_.repeat = -1;
    }
    // Comes after the correction above so that a repeat of -5 with no length is caught too. Left
    // at -1, totalMs() would be infinite and no end would be booked.
    if (options_.repeat == -1 && durationMs_ == 0) {
        Log::warn("Tween", "construct", "an endless tween of no length runs once");
        options_.repeat = 0;
    }
    scheduleEnd();
}

Tween::~Tween() {
    // The booked call captures a bare this, so it must not outlive the tween.
    end_.cancel();
}

// An expired target matches nothing, not even a null node.
bool Tween::targets(const Node* node) const {
    const auto locked = target_.lock();
    return locked && locked.get() == node;
}

double Tween::totalMs() const {
    if (options_.repeat < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return durationMs_ * (options_.repeat + 1);
}

double Tween::positionMs() const {
    const double elapsed = static_cast<double>(scheduler_.nowMs() - anchorMs_);
    const double position = reversed_ ? anchorPositionMs_ - elapsed : anchorPositionMs_ + elapsed;
    // During the delay the elapsed time is negative, and the bound of -1 lets update() see that
    // the tween has not started.
    return std::clamp(position, reversed_ ? 0.0 : -1.0, totalMs());
}

double Tween::progressAt(double position) const {
    if (durationMs_ == 0) {
        return position <= 0 && reversed_ ? applyEase(options_.ease, 0) : applyEase(options_.ease, 1);
    }
    double cycle = std::floor(position / durationMs_);
    // Keeps the very end inside the last run: with 1000 ms and repeat 1, position 2000 gives cycle
    // 1 and fraction 1, not the start of a third run. With yoyo that odd cycle is flipped, so the
    // tween ends on its start values.
    if (options_.repeat >= 0) {
        cycle = std::min(cycle, static_cast<double>(options_.repeat));
    }
    const double fraction = (position - cycle * durationMs_) / durationMs_;
    const bool backwards = options_.yoyo && std::fmod(cycle, 2.0) == 1.0;
    return applyEase(options_.ease, backwards ? 1 - fraction : fraction);
}

void Tween::begin() {
    auto node = target_.lock();
    if (!node) {
        return;
    }
    begun_ = true;
    const std::uint32_t glowTarget = props_.glowColor().value_or(0xFFFFFF);
    // Relative changes are resolved here, not at construction, so they count from wherever the
    // node stands when the delay is over.
    for (const auto& scalar : props_.scalars()) {
        const double from = NodeProperty::read(*node, scalar.property, glowTarget);
        starts_.push_back({scalar.property, from, scalar.relative ? from + scalar.value : scalar.value});
    }
    colorFrom_ = node->colorTransform();
    if (props_.glowColor()) {
        glowColorFrom_ = NodeProperty::glow(*node, glowTarget).color;
    }
    curveFromX_ = node->x();
    curveFromY_ = node->y();
    if (onBegin) {
        onBegin(*this);
    }
}

bool Tween::update() {
    if (!active_) {
        return false;
    }
    if (!target_.lock()) {
        kill();
        return false;
    }
    const double position = positionMs();
    if (!begun_) {
        if (position < 0) {
            return false;
        }
        begin();
    }
    apply(progressAt(position));
    return true;
}

void Tween::apply(double progress) {
    auto node = target_.lock();
    if (!node) {
        return;
    }
    for (const auto& start : starts_) {
        const bool onCurve =
            props_.curve() && (start.property == TweenProperty::X || start.property == TweenProperty::Y);
        // A dropped property keeps its entry in starts_; this check is what stops it from being
        // written.
        if (!onCurve && props_.touches(start.property)) {
            NodeProperty::write(*node, start.property, (1 - progress) * start.from + progress * start.to);
        }
    }
    if (props_.curve()) {
        applyCurve(*node, progress);
    }
    if (props_.color()) {
        node->setColorTransform(ColorTransform::lerp(colorFrom_, *props_.color(), progress));
    }
    if (props_.glowColor()) {
        NodeProperty::glow(*node, *props_.glowColor()).color =
            mixColor(glowColorFrom_, *props_.glowColor(), progress);
        node->filtersChanged();
    }
}

void Tween::applyCurve(Node& node, double progress) {
    // An axis without a target ends where it began, though the control point still bends it on the
    // way.
    double toX = curveFromX_, toY = curveFromY_;
    for (const auto& start : starts_) {
        if (start.property == TweenProperty::X) {
            toX = start.to;
        } else if (start.property == TweenProperty::Y) {
            toY = start.to;
        }
    }
    const auto& curve = *props_.curve();
    double controlX = curve.x, controlY = curve.y;
    // From 0 to 100 through 80 the control becomes 160 - 50 = 110, and at half progress 0.25 * 0 +
    // 0.5 * 110 + 0.25 * 100 = 80.
    if (curve.through) {
        // The control point that puts the halfway mark on the given point.
        controlX = 2 * curve.x - (curveFromX_ + toX) / 2;
        controlY = 2 * curve.y - (curveFromY_ + toY) / 2;
    }
    node.setPosition(quadratic(curveFromX_, controlX, toX, progress),
                     quadratic(curveFromY_, controlY, toY, progress));
}

void Tween::scheduleEnd() {
    end_.cancel();
    // Going backwards only the distance already covered remains, so even an endless tween gets an
    // end once reversed.
    const double remaining =
        reversed_ ? std::max(positionMs(), 0.0) : totalMs() - std::max(positionMs(), 0.0);
    if (!std::isfinite(remaining)) {
        return;
    }
    // Until the delay is over the position reads below 0; the end still counts from the delay's end.
    const std::int64_t now = scheduler_.nowMs();
    const std::int64_t waitForDelay = reversed_ ? 0 : std::max<std::int64_t>(anchorMs_ - now, 0);
    end_ = scheduler_.callLater(
        waitForDelay + std::llround(remaining), [this] { finish(); }, this);
}

void Tween::finish() {
    if (!active_) {
        return;
    }
    if (!begun_) {
        begin();
    }
    // Uses the exact end position instead of the clock, so the final values do not depend on when
    // the call arrives.
    apply(progressAt(reversed_ ? 0.0 : totalMs()));
    active_ = false;
    // The callback may start new tweens or drop the last handle to this one.
    auto callback = reversed_ ? std::move(options_.onReverseComplete) : std::move(options_.onComplete);
    if (callback) {
        callback();
    }
}

void Tween::kill() {
    active_ = false;
    end_.cancel();
}

void Tween::reverse() {
    if (!active_) {
        return;
    }
    const std::int64_t now = scheduler_.nowMs();
    // Must be read before the anchor and direction change, as positionMs() depends on both. Turned
    // 300 ms into a tween, it is back at its start 300 ms later.
    anchorPositionMs_ = std::max(positionMs(), 0.0);
    anchorMs_ = now;
    reversed_ = !reversed_;
    scheduleEnd();
}

void Tween::dropProperty(TweenProperty property) {
    if (props_.drop(property)) {
        kill();
    }
}

} // namespace runtime
