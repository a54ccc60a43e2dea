#pragma once

#include "orvex/objects/GameStep.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace runtime {
class Scheduler;
class Timer;
} // namespace runtime

namespace orvex {

// The one order of a match: the server's steps, played strictly one at a
// time in the order received. A step plays only once the one before it has
// ended (gotoNextStep); steps that come before the match runs wait for it.
// Once an "end" step is queued or played the queue refuses everything until
// the next match reopens it.
class StepQueue {
public:
    struct Hooks {
        // The match runs (or the client only watches): a head may play.
        std::function<bool()> mayPlay;
        // Whether the gate lets a step in beyond the queue's own rules.
        std::function<bool(const GameStep&)> accepts;
        // Plays a head; the head ends with a later gotoNextStep, perhaps from inside this call.
        std::function<void(const GameStep&)> play;
    };

    static constexpr std::int64_t startPollMs = 300;

    StepQueue(runtime::Scheduler& scheduler, Hooks hooks);
    ~StepQueue();

    // Stamps the kind and queues the step, or drops it with a log line.
    void nextStep(const std::string& type, GameStep step);
    // Ends the head and plays the next one, if any.
    void gotoNextStep();

    bool isOpen() const { return open_; }
    // A new match (or leaving one) takes steps again.
    void reopen();
    bool playing() const { return playing_; }
    // Empty and idle, the start poll stopped; open or closed as it was.
    void clear();

    const std::deque<GameStep>& steps() const { return steps_; }
    const GameStep* head() const { return steps_.empty() ? nullptr : &steps_.front(); }
    // The step right behind the head, or null.
    const GameStep* behindHead() const { return steps_.size() < 2 ? nullptr : &steps_[1]; }
    // Index of the first queued "end" step, -1 for none.
    int findStepEnd() const;

private:
    bool checkStepStatus(const GameStep& step) const;
    void playHead();
    void closeIfEndQueued();
    void startPoll();
    void stopPoll();
    void onPollTick();

    runtime::Scheduler& scheduler_;
    Hooks hooks_;
    std::deque<GameStep> steps_;
    bool playing_ = false;
    bool open_ = true;
    // The latest turn counter accepted in this match: a turn step that does
    // not move it on is a repeat or out of order.
    std::optional<int> lastRound_;
    std::unique_ptr<runtime::Timer> poll_;
};

} // namespace orvex
