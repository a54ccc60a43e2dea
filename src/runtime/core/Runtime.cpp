#include "runtime/core/Runtime.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/SeededRandom.h"
#include "runtime/display/ReleaseQueue.h"

#include <algorithm>
#include <string>

namespace runtime {

namespace {

// Plain pointers are enough: a node taken off the list during the frame is
// held until the end of the tick.
void collectOnStage(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    if (const auto* container = node->asContainer()) {
        for (const auto& child : container->children()) {
            collectOnStage(child.get(), out);
        }
    }
}

} // namespace

Runtime::Runtime(std::shared_ptr<Clock> clock, std::shared_ptr<Random> random)
    : Runtime(Settings{}, std::move(clock), std::move(random)) {}

Runtime::Runtime(Settings settings, std::shared_ptr<Clock> clock, std::shared_ptr<Random> random)
    : clock_(clock ? std::move(clock) : std::make_shared<VirtualClock>())
    , virtualClock_(dynamic_cast<VirtualClock*>(clock_.get()))
    , random_(random ? std::move(random) : std::make_shared<SeededRandom>())
    , scheduler_(std::make_unique<Scheduler>(*clock_))
    , stage_(std::make_shared<Stage>(settings.stageWidth, settings.stageHeight))
    , input_(std::make_unique<InputRouter>(*stage_))
    , tweens_(std::make_unique<Tweens>(*scheduler_))
    , startMs_(clock_->nowMs())
    , frameBaseMs_(startMs_) {
    setFramesPerSecond(settings.framesPerSecond);
}

Runtime::~Runtime() {
    // Nodes leaving the stage may still reach for the scheduler or the tweens, so those go last.
    stage_->removeAllChildren();
    ReleaseQueue::flush();
}

std::int64_t Runtime::msSinceStart() const {
    return clock_->nowMs() - startMs_;
}

void Runtime::setFramesPerSecond(int framesPerSecond) {
    const int clamped = std::clamp(framesPerSecond, 1, 120);
    if (clamped != framesPerSecond) {
        Log::warn("Runtime", "setFramesPerSecond",
                  std::to_string(framesPerSecond) + " clamped to " + std::to_string(clamped));
    }
    // Frames restart their count from the last one, so changing the rate never skips or repeats one.
    frameBaseMs_ = frameTimeMs(framesSinceBase_);
    framesSinceBase_ = 0;
    framesPerSecond_ = clamped;
}

std::int64_t Runtime::frameTimeMs(std::uint64_t frame) const {
    // Counted from a base, not added up, so 30 fps keeps to 1000 ms per 30 frames.
    return frameBaseMs_ +
           static_cast<std::int64_t>(frame * 1000 / static_cast<std::uint64_t>(framesPerSecond_));
}

void Runtime::addPollable(Pollable* pollable) {
    if (pollable != nullptr &&
        std::find(pollables_.begin(), pollables_.end(), pollable) == pollables_.end()) {
        pollables_.push_back(pollable);
    }
}

void Runtime::removePollable(Pollable* pollable) {
    std::erase(pollables_, pollable);
}

CallHandle Runtime::callLater(std::int64_t delayMs, std::function<void()> fn, const void* owner) {
    return scheduler_->callLater(delayMs, std::move(fn), owner);
}

void Runtime::onNextFrame(std::function<void()> fn) {
    if (fn) {
        nextFrame_.push_back(std::move(fn));
    }
}

void Runtime::queueInput(InputEvent input) {
    inputQueue_.push_back(std::move(input));
}

void Runtime::queueTap(double x, double y) {
    queueInput(InputEvent::pointerDown(x, y));
    queueInput(InputEvent::pointerUp(x, y));
}

void Runtime::queueTapOn(const Node& node) {
    const Rect bounds = node.boundsIn(nullptr);
    if (bounds.empty || node.stage() != stage_.get()) {
        Log::warn("Runtime", "queueTapOn", "'" + node.name() + "' shows nothing on the stage; no tap");
        return;
    }
    queueTap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

std::int64_t Runtime::msUntilNextFrame() const {
    return std::max<std::int64_t>(frameTimeMs(framesSinceBase_ + 1) - clock_->nowMs(), 0);
}

void Runtime::tick() {
    const std::int64_t now = clock_->nowMs();
    if (now < frameTimeMs(framesSinceBase_ + 1)) {
        scheduler_->runDue();
        ReleaseQueue::flush();
        return;
    }
    // After a stall (a slow frame, a suspended window) the frames missed are
    // dropped rather than run all at once.
    while (frameTimeMs(framesSinceBase_ + 1) <= now) {
        ++framesSinceBase_;
    }
    runFrame();
}

void Runtime::advance(std::int64_t ms) {
    if (virtualClock_ == nullptr) {
        Log::error("Runtime", "advance", "only a virtual clock can be advanced; use tick()");
        return;
    }
    const std::int64_t target = clock_->nowMs() + std::max<std::int64_t>(ms, 0);
    while (true) {
        const std::int64_t nextFrame = frameTimeMs(framesSinceBase_ + 1);
        const auto nextDue = scheduler_->nextDueMs();
        // Timers between frames run at their own due time, not the next frame's.
        const std::int64_t step = std::min(nextFrame, nextDue.value_or(nextFrame));
        if (step > target) {
            virtualClock_->advanceTo(target);
            return;
        }
        virtualClock_->advanceTo(step);
        if (step == nextFrame) {
            ++framesSinceBase_;
            runFrame();
        } else {
            scheduler_->runDue();
            ReleaseQueue::flush();
        }
    }
}

void Runtime::runFrame() {
    ++frames_;
    deliverInput();
    pollAll();
    scheduler_->runDue();
    tweens_->update();
    stepTimelines();
    auto calls = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& call : calls) {
        call();
    }
    ReleaseQueue::flush();
}

void Runtime::deliverInput() {
    auto queued = std::move(inputQueue_);
    inputQueue_.clear();
    for (const auto& input : queued) {
        input_->deliver(input);
    }
}

void Runtime::pollAll() {
    const auto snapshot = pollables_;
    for (Pollable* pollable : snapshot) {
        // One removed by an earlier poll this frame is not polled.
        if (std::find(pollables_.begin(), pollables_.end(), pollable) != pollables_.end()) {
            pollable->poll();
        }
    }
}

void Runtime::stepTimelines() {
    // The list is kept between frames so its room is not asked for again.
    std::vector<Node*>& nodes = onStage_;
    nodes.clear();
    collectOnStage(stage_.get(), nodes);
    for (Node* node : nodes) {
        if (node->stage() == stage_.get()) {
            node->advanceTimeline();
        }
    }
    for (Node* node : nodes) {
        if (node->stage() == stage_.get() && node->hasListener(EventType::enterFrame)) {
            node->dispatchEvent(EventType::enterFrame);
        }
    }
}

} // namespace runtime
