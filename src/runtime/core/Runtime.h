#pragma once

#include "runtime/core/CallHandle.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Pollable.h"
#include "runtime/core/Random.h"
#include "runtime/core/Scheduler.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/display/InputEvent.h"
#include "runtime/display/InputRouter.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweens.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace runtime {

// The app's one loop, run a frame at a time. Each frame: queued input,
// pollables, due timers and delayed calls, tweens, clip timelines and
// enter-frame events, one-shot next-frame calls, then nodes removed during
// the frame are let go. Nothing blocks. The host draws when needsRedraw().
class Runtime {
public:
    struct Settings {
        int framesPerSecond = 30;
        double stageWidth = 480;
        double stageHeight = 800;
    };

    // Without a clock the runtime runs on its own virtual clock; without a
    // random source, on a seeded one.
    explicit Runtime(std::shared_ptr<Clock> clock = nullptr, std::shared_ptr<Random> random = nullptr);
    Runtime(Settings settings, std::shared_ptr<Clock> clock = nullptr,
            std::shared_ptr<Random> random = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const Clock& clock() const { return *clock_; }
    // Null when the runtime runs on a real clock.
    VirtualClock* virtualClock() const { return virtualClock_; }
    Scheduler& scheduler() { return *scheduler_; }
    Random& random() { return *random_; }
    double randomUnit() { return random_->next(); }
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Tweens& tweens() { return *tweens_; }
    std::int64_t msSinceStart() const;

    int framesPerSecond() const { return framesPerSecond_; }
    // Kept within 1..120.
    void setFramesPerSecond(int framesPerSecond);
    std::uint64_t frameCount() const { return frames_; }

    void addPollable(Pollable* pollable);
    void removePollable(Pollable* pollable);

    CallHandle callLater(std::int64_t delayMs, std::function<void()> fn, const void* owner = nullptr);
    // Runs fn once at the end of the next frame.
    void onNextFrame(std::function<void()> fn);

    void queueInput(InputEvent input);
    // Queues a press and a release at one stage point.
    void queueTap(double x, double y);
    // Queues a tap at the centre of what the node shows, as a finger would.
    void queueTapOn(const Node& node);

    // For a real clock: runs a frame when one is due, else only the due timers.
    void tick();
    // For the virtual clock: moves time on by ms, running every frame in
    // between and every timer at its own due time.
    void advance(std::int64_t ms);
    std::int64_t msUntilNextFrame() const;

    // For the host's cursor: true over a node that asks for a hand.
    bool wantsHandCursor() const { return input_->wantsHandCursor(); }

    bool needsRedraw() const { return stage_->needsRedraw(); }
    bool takeRedraw() { return stage_->takeRedraw(); }

private:
    void runFrame();
    void deliverInput();
    void pollAll();
    void stepTimelines();
    std::int64_t frameTimeMs(std::uint64_t frame) const;

    std::shared_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::shared_ptr<Random> random_;
    std::unique_ptr<Scheduler> scheduler_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<Tweens> tweens_;
    std::vector<Pollable*> pollables_;
    std::vector<InputEvent> inputQueue_;
    std::vector<std::function<void()>> nextFrame_;
    // Every node on the stage, gathered afresh for each frame's timelines.
    std::vector<Node*> onStage_;
    std::int64_t startMs_ = 0;
    std::int64_t frameBaseMs_ = 0;
    std::uint64_t framesSinceBase_ = 0;
    std::uint64_t frames_ = 0;
    int framesPerSecond_ = 30;
};

} // namespace runtime
