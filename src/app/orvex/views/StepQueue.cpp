/*
 * Keeps the match's steps in a queue whose front is the step being played. A new step passes
 * checkStepStatus, joins the back and, if nothing is playing, is played at once or once a timer
 * finds that the match runs. From then on gotoNextStep drives the queue: it drops the front and
 * plays the next. The hooks connect it to the game, and playing_ is also true while the timer
 * waits, so later steps just line up.
 */
#include "orvex/views/StepQueue.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Timer.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr const char* logClass = "GameView";

} // namespace

StepQueue::StepQueue(runtime::Scheduler& scheduler, Hooks hooks)
    : scheduler_(scheduler)
    , hooks_(std::move(hooks)) {}

StepQueue::~StepQueue() = default;

void StepQueue::nextStep(const std::string& type, GameStep step) {
    step.stepType = type;
    if (!checkStepStatus(step)) {
        return;
    }
    // Recorded only for accepted turns, so a refused one cannot shift the limit for those that
    // follow.
    if (type == "turn") {
        lastRound_ = step.round;
    }
    steps_.push_back(std::move(step));
    if (playing_) {
        return;
    }
    playing_ = true;
    if (hooks_.mayPlay && hooks_.mayPlay()) {
        playHead();
        closeIfEndQueued();
        return;
    }
    startPoll();
}

void StepQueue::gotoNextStep() {
    if (steps_.empty()) {
        runtime::Log::warn(logClass, "gotoNextStep", "no step is playing; nothing to end");
        playing_ = false;
        return;
    }
    // The finished step goes only now, not when it was played, so head() names it for as long as
    // it runs.
    steps_.pop_front();
    if (steps_.empty()) {
        playing_ = false;
        return;
    }
    playHead();
    closeIfEndQueued();
}

void StepQueue::reopen() {
    open_ = true;
    lastRound_.reset();
}

void StepQueue::clear() {
    steps_.clear();
    playing_ = false;
    lastRound_.reset();
    stopPoll();
}

int StepQueue::findStepEnd() const {
    const auto found = std::find_if(steps_.begin(), steps_.end(),
                                    [](const GameStep& step) { return step.stepType == "end"; });
    return found == steps_.end() ? -1 : static_cast<int>(found - steps_.begin());
}

bool StepQueue::checkStepStatus(const GameStep& step) const {
    const auto refuse = [&step](const std::string& why) {
        runtime::Log::info(logClass, "nextStep", "\"" + step.stepType + "\" refused: " + why);
        return false;
    };
    if (!open_) {
        return refuse("the match has ended");
    }
    if (step.stepType == "end" && findStepEnd() >= 0) {
        return refuse("an end step is already queued");
    }
    // After turn 4 another 4 or a late 3 is refused and 5 passes; the first turn after reopen or
    // clear passes with any number.
    if (step.stepType == "turn" && lastRound_ && step.round <= *lastRound_) {
        return refuse("turn " + std::to_string(step.round) + " comes after turn " +
                      std::to_string(*lastRound_));
    }
    // Without this hook every step is let in, whereas without mayPlay no step is ever started by
    // nextStep or the timer.
    if (hooks_.accepts && !hooks_.accepts(step)) {
        return refuse("not for this client yet");
    }
    return true;
}

void StepQueue::playHead() {
    // The player gets its own copy: ending the head from inside the call
    // (the other seat's turn) must not pull the step out from under it.
    const GameStep head = steps_.front();
    if (head.stepType == "end") {
        open_ = false;
    }
    hooks_.play(head);
}

// Closing only stops new steps; those already queued still play in order up to the end step.
void StepQueue::closeIfEndQueued() {
    if (findStepEnd() >= 0) {
        open_ = false;
    }
}

void StepQueue::startPoll() {
    if (!poll_) {
        poll_ = std::make_unique<runtime::Timer>(scheduler_, startPollMs, 0);
        poll_->addListener(runtime::EventType::timer, this, &StepQueue::onPollTick);
    }
    if (!poll_->running()) {
        poll_->reset();
        poll_->start();
    }
}

void StepQueue::stopPoll() {
    if (poll_) {
        poll_->stop();
    }
}

void StepQueue::onPollTick() {
    if (!hooks_.mayPlay || !hooks_.mayPlay()) {
        return;
    }
    stopPoll();
    if (steps_.empty()) {
        playing_ = false;
        return;
    }
    playHead();
    closeIfEndQueued();
}

} // namespace orvex
