#pragma once

#include "runtime/core/CallHandle.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/tween/TweenOptions.h"
#include "runtime/tween/TweenProps.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace runtime {

class Node;
class Scheduler;

// One running tween; keep the handle to reverse or kill it. Made by Tweens.
class Tween {
public:
    Tween(Scheduler& scheduler, std::weak_ptr<Node> target, double seconds, TweenProps props,
          TweenOptions options);
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    bool active() const { return active_; }
    bool reversed() const { return reversed_; }
    // Stops where it is; no completion callback.
    void kill();
    // Turns a running tween around: back toward its start, or forward again.
    void reverse();

    std::shared_ptr<Node> target() const { return target_.lock(); }
    bool targets(const Node* node) const;
    bool touches(TweenProperty property) const { return props_.touches(property); }
    // Leaves one property where it is; a tween with nothing left is killed.
    void dropProperty(TweenProperty property);

    // Applies the values for the clock's present time. True once started.
    bool update();
    // Whether the delay is over and start values are taken.
    bool begun() const { return begun_; }
    // Called once start values are taken, so other tweens of the same property can yield.
    std::function<void(Tween&)> onBegin;

private:
    struct Start {
        TweenProperty property;
        double from;
        double to;
    };
    double positionMs() const;
    double totalMs() const;
    double progressAt(double positionMs) const;
    void begin();
    void apply(double progress);
    void applyCurve(Node& node, double progress);
    void scheduleEnd();
    void finish();

    Scheduler& scheduler_;
    std::weak_ptr<Node> target_;
    double durationMs_;
    TweenProps props_;
    TweenOptions options_;
    std::vector<Start> starts_;
    ColorTransform colorFrom_;
    std::uint32_t glowColorFrom_ = 0;
    double curveFromX_ = 0;
    double curveFromY_ = 0;
    // Position (ms into the tween, delay excluded) at anchorMs_, moving forward or backward from there.
    std::int64_t anchorMs_;
    double anchorPositionMs_ = 0;
    bool reversed_ = false;
    bool begun_ = false;
    bool active_ = true;
    CallHandle end_;
};

} // namespace runtime
