/*
 * Drives a whole runtime through simulated time and checks what happens on each frame and in what
 * order. A test typically queues input, timers, tweens or clips, calls advance with a number of
 * milliseconds, and then compares the frame count or what the callbacks recorded. At the default
 * rate of 30 frames a second the first frame falls at 33 ms, which is why short steps of 33 or 34
 * ms appear. Callbacks write to locals captured by reference, so those locals have to live until
 * the last advance.
 */
#include "runtime/core/Runtime.h"

#include "runtime/core/EventType.h"
#include "runtime/core/RealClock.h"
#include "runtime/core/SequenceRandom.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
namespace {

// Counts its polls and runs an optional hook on each one, so a test can record the order or change
// the runtime from inside a poll.
struct CountingPollable : Pollable {
    void poll() override {
        ++polls;
        if (onPoll) {
            onPoll();
        }
    }
    int polls = 0;
    std::function<void()> onPoll;
};

// The square spans 0 to size on both axes from its own origin, so a tap at (10, 10) lands inside a
// 20 unit square left at its default position.
std::shared_ptr<Shape> filledSquare(double size) {
    auto shape = std::make_shared<Shape>();
    shape->beginFill(0xFF0000);
    shape->drawRect(0, 0, size, size);
    shape->endFill();
    return shape;
}

// Frames fall at multiples of 1000 / fps cut down to whole milliseconds, with the fraction carried
// on. At 30 fps, 32 ms gives no frame, 33 gives one and 67 gives two. A fixed step of 16 ms at 60
// fps would give 31 frames in 500 ms instead of 30.
TEST(Runtime, FramesFollowTheFrameRateOnTheVirtualClock) {
    struct Case {
        int fps;
        std::int64_t advanceMs;
        std::uint64_t frames;
    };
    for (const Case& c : {Case{30, 1000, 30}, Case{30, 32, 0}, Case{30, 33, 1}, Case{30, 67, 2},
                          Case{60, 500, 30}, Case{24, 2000, 48}}) {
        SCOPED_TRACE(c.fps);
        Runtime runtime(Runtime::Settings{c.fps});
        runtime.advance(c.advanceMs);
        EXPECT_EQ(runtime.frameCount(), c.frames);
        EXPECT_EQ(runtime.msSinceStart(), c.advanceMs);
    }
}

// The first call is due at 50 ms, between the first and second frames, and sees exactly 50 on the
// clock. So one long advance has to stop at each due time and not jump from frame to frame.
TEST(Runtime, TimersBetweenFramesRunAtTheirOwnTime) {
    Runtime runtime;
    std::vector<std::int64_t> at;
    runtime.callLater(50, [&] { at.push_back(runtime.msSinceStart()); });
    runtime.callLater(120000, [&] { at.push_back(runtime.msSinceStart()); });
    runtime.advance(120000);
    EXPECT_EQ(at, (std::vector<std::int64_t>{50, 120000}));
}

// Everything is made ready for the same first frame at 33 ms, so the recorded order is the order
// of the steps inside one tick.
TEST(Runtime, EachFrameRunsInputPollsTimersTweensThenTimelines) {
    Runtime runtime;
    std::vector<std::string> order;
    auto button = filledSquare(10);
    runtime.stage().addChild(button);
    button->addListener(EventType::press, [&](Event&) { order.push_back("input"); });
    CountingPollable pollable;
    pollable.onPoll = [&] { order.push_back("poll"); };
    runtime.addPollable(&pollable);
    runtime.callLater(33, [&] { order.push_back("timer"); });
    auto moving = std::make_shared<Node>();
    runtime.stage().addChild(moving);
    runtime.tweens().to(moving, 0.5, TweenProps().x(100));
    button->addListener(EventType::enterFrame, [&](Event&) {
        // The tween starts from x 0, so a positive x seen here proves that tweens moved before
        // enterFrame was sent.
        order.push_back(moving->x() > 0 ? "frame after tween" : "frame before tween");
    });
    runtime.onNextFrame([&] { order.push_back("next frame"); });
    runtime.queueInput(InputEvent::pointerDown(5, 5));
    runtime.advance(33);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "poll", "timer", "frame after tween", "next frame"}));
}

// Adding first twice still gives one poll per frame: 100 ms holds three frames and the count is 3,
// not 6. The second pollable is removed during the first frame, before its turn, so it misses even
// that one.
TEST(Runtime, PollableRemovedDuringAFrameIsNotPolledAgain) {
    Runtime runtime;
    CountingPollable first, second;
    first.onPoll = [&] { runtime.removePollable(&second); };
    runtime.addPollable(&first);
    runtime.addPollable(&second);
    runtime.addPollable(&first);
    runtime.advance(100);
    EXPECT_EQ(first.polls, 3);
    EXPECT_EQ(second.polls, 0);
}

// With a real clock there is no virtual clock to move, so advance leaves the frame count at zero,
// while tick can still be called directly.
TEST(Runtime, InjectedRandomAndRealClockRefusesAdvance) {
    Runtime runtime(std::make_shared<RealClock>(),
                    std::make_shared<SequenceRandom>(std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(runtime.virtualClock(), nullptr);
    EXPECT_DOUBLE_EQ(runtime.randomUnit(), 0.25);
    EXPECT_DOUBLE_EQ(runtime.randomUnit(), 0.5);
    runtime.advance(1000);
    EXPECT_EQ(runtime.frameCount(), 0u);
    runtime.tick();
}

// A new runtime starts with a redraw due, and takeRedraw both reports and clears the flag. A
// change to a node off the stage does not raise it, nor does setting a property to the value it
// already has, as with x 0 here.
TEST(Runtime, RedrawFlagSetByChangesAndClearedByTheHost) {
    Runtime runtime;
    EXPECT_TRUE(runtime.takeRedraw());
    EXPECT_FALSE(runtime.needsRedraw());
    auto node = std::make_shared<Node>();
    auto offStage = std::make_shared<Node>();
    offStage->setX(5);
    EXPECT_FALSE(runtime.needsRedraw());
    runtime.stage().addChild(node);
    EXPECT_TRUE(runtime.takeRedraw());
    node->setX(0);
    EXPECT_FALSE(runtime.needsRedraw());
    node->setAlpha(0.5);
    EXPECT_TRUE(runtime.needsRedraw());
}

TEST(Runtime, NodeRemovedFromItsOwnTapHandlerIsReleasedAtTheEndOfTheTick) {
    Runtime runtime;
    // Once the inner block ends, the test holds no strong reference, so the node's life after its
    // removal depends on the runtime alone. It must last through the handler and end by the time
    // advance returns.
    std::weak_ptr<Node> watch;
    {
        auto button = filledSquare(20);
        watch = button;
        runtime.stage().addChild(button);
        // A raw pointer is captured because a shared one would make the node own itself through
        // its listener and keep it from being freed.
        Node* raw = button.get();
        button->addListener(EventType::tap, [raw](Event& e) {
            raw->removeFromParent();
            // Still usable for the rest of the handler.
            EXPECT_EQ(e.currentTarget(), raw);
            EXPECT_EQ(raw->parent(), nullptr);
        });
    }
    bool bubbledToStage = false;
    runtime.stage().addListener(EventType::tap, [&](Event&) { bubbledToStage = true; });
    runtime.queueTap(10, 10);
    runtime.advance(34);
    EXPECT_TRUE(bubbledToStage);
    EXPECT_TRUE(watch.expired());
}

// frames[3] is frame 4, as clips count frames from 1. The first 68 ms hold two frames and take the
// clip from 1 to 3; the next 170 ms bring it to the stop point at 4, where it stays. enterFrame
// keeps coming after the stop, once per runtime frame.
TEST(Runtime, ClipsOnStageAdvanceOneFramePerTick) {
    Runtime runtime;
    auto timeline = std::make_shared<Timeline>();
    timeline->frames.resize(5);
    timeline->frames[3].stop = true;
    auto clip = std::make_shared<Clip>(timeline);
    auto offStage = std::make_shared<Clip>(timeline);
    runtime.stage().addChild(clip);
    int enterFrames = 0;
    clip->addListener(EventType::enterFrame, [&](Event&) { ++enterFrames; });
    runtime.advance(34 * 2);
    EXPECT_EQ(clip->currentFrame(), 3);
    runtime.advance(34 * 5);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->playing());
    EXPECT_EQ(offStage->currentFrame(), 1);
    EXPECT_EQ(enterFrames, static_cast<int>(runtime.frameCount()));
}

// A repeat count of 0 means no limit. The listener reads the clock at each firing, so a late
// firing that shifted the following ones would show in the list.
TEST(Runtime, RepeatingTimerKeepsExactPeriodsAcrossFrames) {
    Runtime runtime;
    Timer ping(runtime.scheduler(), 120000, 0);
    std::vector<std::int64_t> at;
    ping.addListener(EventType::timer, [&](Event&) { at.push_back(runtime.msSinceStart()); });
    ping.start();
    runtime.advance(360000);
    EXPECT_EQ(at, (std::vector<std::int64_t>{120000, 240000, 360000}));
}

TEST(Runtime, NodeRemovingItselfFromItsEnterFrameHandlerIsSafe) {
    Runtime runtime;
    std::weak_ptr<Node> watch;
    int calls = 0;
    {
        auto intro = std::make_shared<Clip>();
        watch = intro;
        runtime.stage().addChild(intro);
        Clip* raw = intro.get();
        // Six frames fit in 200 ms, but this runs once, as it detaches the node and drops the very
        // listener that is running.
        intro->addListener(EventType::enterFrame, [raw, &calls](Event&) {
            ++calls;
            raw->removeFromParent();
            raw->removeAllListeners();
        });
    }
    runtime.advance(200);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());
}

// A 40 unit square at (100, 300) has its centre at (120, 320). The second tap is aimed at a node
// outside the stage and leaves the recorded value as it was.
TEST(Runtime, TapOnANodeHitsItsCentre) {
    Runtime runtime;
    auto button = filledSquare(40);
    button->setPosition(100, 300);
    runtime.stage().addChild(button);
    double tappedAtY = 0;
    button->addListener(EventType::tap, [&](Event& e) { tappedAtY = e.stageY; });
    runtime.queueTapOn(*button);
    auto offStage = filledSquare(10);
    runtime.queueTapOn(*offStage);
    runtime.advance(34);
    EXPECT_EQ(tappedAtY, 320);
}

// The count carries over: 30 frames in the first second plus 10 in the next give 40. A rate of 0
// is raised to 1.
TEST(Runtime, ChangingTheFrameRateKeepsTheFramesSoFar) {
    Runtime runtime;
    runtime.advance(1000);
    runtime.setFramesPerSecond(10);
    runtime.advance(1000);
    EXPECT_EQ(runtime.frameCount(), 40u);
    runtime.setFramesPerSecond(0);
    EXPECT_EQ(runtime.framesPerSecond(), 1);
}

} // namespace
} // namespace runtime
