/*
 * Checks tweens against virtual time, where every expected value and completion time can be worked
 * out by hand. A test starts tweens on a node, runs the loop up to a chosen time and compares the
 * node's properties and the recorded times. In each step the clock moves first, then the scheduler
 * runs what is due, and then the tweens write their values. The tests cover delay, repeat and
 * yoyo, taking over or killing a running tween, reversing, and targets that are removed or
 * destroyed on the way.
 */
#include "runtime/tween/Tweens.h"

#include "runtime/core/Scheduler.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/display/Container.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace runtime {
namespace {

// Runs the scheduler and the tweens every millisecond, as a very fast tick would.
class TweensTest : public ::testing::Test {
protected:
    // The argument is a point in time and not a duration, so a time already reached does nothing.
    // Single steps make the clock stop on every millisecond, and a completion is recorded at its
    // exact time.
    void runUntil(std::int64_t ms) {
        while (clock.nowMs() < ms) {
            clock.advance(1);
            scheduler.runDue();
            tweens.update();
        }
    }
    // The returned options keep a reference to the vector, so it must outlive every tween started
    // with them.
    TweenOptions done(std::vector<std::int64_t>& at) {
        TweenOptions options;
        options.onComplete = [this, &at] { at.push_back(clock.nowMs()); };
        return options;
    }

    // Each member is built from the one before it, so this order has to stay: clock, scheduler,
    // tweens.
    VirtualClock clock;
    Scheduler scheduler{clock};
    Tweens tweens{scheduler};
    std::shared_ptr<Node> node = std::make_shared<Node>();
};

TEST_F(TweensTest, EndValueAndCompletionAtTheExactEndTime) {
    struct Case {
        const char* what;
        TweenProps props;
        double delay;
        int repeat;
        bool yoyo;
        double expectedX;
        std::int64_t expectedEnd;
    };
    // Every target starts at x = 10, so the relative move by 20 ends at 30. The repeat count
    // excludes the first run: one yoyo repeat makes two runs and ends back at 10 after 2000 ms,
    // and four repeats make five runs and end away at 5000 ms.
    const Case cases[] = {
        {"absolute", TweenProps().x(100), 0, 0, false, 100, 1000},
        {"relative", TweenProps().byX(20), 0, 0, false, 30, 1000},
        {"delayed", TweenProps().x(100), 0.5, 0, false, 100, 1500},
        {"yoyo once comes back", TweenProps().x(100), 0, 1, true, 10, 2000},
        {"yoyo five repeats ends away", TweenProps().x(2), 0, 4, true, 2, 5000},
        {"repeat without yoyo ends at the end", TweenProps().x(100), 0, 2, false, 100, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock only moves forward, so each case gets its own set and starts again from time
        // 0.
        VirtualClock localClock;
        Scheduler localScheduler(localClock);
        Tweens localTweens(localScheduler);
        auto target = std::make_shared<Node>();
        target->setX(10);
        std::vector<std::int64_t> ends;
        std::vector<double> valueAtEnd;
        TweenOptions options;
        options.delaySeconds = c.delay;
        options.repeat = c.repeat;
        options.yoyo = c.yoyo;
        options.onComplete = [&] {
            ends.push_back(localClock.nowMs());
            valueAtEnd.push_back(target->x());
        };
        localTweens.to(target, 1.0, c.props, options);
        while (localClock.nowMs() < 6000) {
            // Steps of 7 ms do not divide the end times, which shows that completion does not
            // depend on the tick. From 994 the next step would land on 1001, so a completion due
            // at 1000 is reached by moving the clock there first.
            localClock.advance(7);
            localScheduler.runDue();
            localTweens.update();
            // The completion may fall between steps; move to it as the tick does.
            if (auto due = localScheduler.nextDueMs(); due && *due < localClock.nowMs() + 7) {
                localClock.advanceTo(*due);
                localScheduler.runDue();
            }
        }
        // Comparing the whole list also proves that the completion ran exactly once.
        EXPECT_EQ(ends, (std::vector<std::int64_t>{c.expectedEnd}));
        EXPECT_EQ(valueAtEnd, (std::vector<double>{c.expectedX}));
        EXPECT_DOUBLE_EQ(target->x(), c.expectedX);
    }
}

TEST_F(TweensTest, ValuesInBetweenFollowTheEase) {
    TweenOptions linear;
    linear.ease = Ease::Linear;
    tweens.to(node, 1.0, TweenProps().x(100).alpha(0), linear);
    runUntil(250);
    // A quarter of the way along, x has gone from 0 to 25 and alpha from 1 down to 0.75.
    EXPECT_DOUBLE_EQ(node->x(), 25);
    EXPECT_DOUBLE_EQ(node->alpha(), 0.75);
    // This tween starts at 250 ms, so 750 ms is its halfway point, where the quadratic ease gives
    // 1 - 0.25 = 0.75 and x is 75.
    auto other = std::make_shared<Node>();
    tweens.to(other, 1.0, TweenProps().x(100));
    runUntil(750);
    EXPECT_NEAR(other->x(), 100 * (1 - 0.5 * 0.5), 1e-9) << "the default ease is quadratic out";
}

TEST_F(TweensTest, ForeverNeverCompletes) {
    std::vector<std::int64_t> ends;
    auto options = done(ends);
    // A repeat of -1 runs without end. At 10500 ms ten runs are over and the eleventh, a forward
    // one, is half done, so x is 10 of 20.
    options.repeat = -1;
    options.yoyo = true;
    options.ease = Ease::Linear;
    tweens.to(node, 1.0, TweenProps().byX(20), options);
    runUntil(10500);
    EXPECT_TRUE(ends.empty());
    EXPECT_NEAR(node->x(), 10, 1e-9);
}

TEST_F(TweensTest, StoppingOnePropertyLeavesItWhereItIsAndTheRestGoesOn) {
    std::vector<std::int64_t> ends;
    TweenOptions options = done(ends);
    options.ease = Ease::Linear;
    tweens.to(node, 1.0, TweenProps().x(100).y(200), options);
    runUntil(500);
    // At half time y has reached 100 of 200 and stays there. The tween lives on for x and still
    // completes at 1000 ms.
    tweens.killTweensOf(node.get(), TweenProperty::Y);
    runUntil(2000);
    EXPECT_DOUBLE_EQ(node->y(), 100);
    EXPECT_DOUBLE_EQ(node->x(), 100);
    EXPECT_EQ(ends, (std::vector<std::int64_t>{1000}));
}

TEST_F(TweensTest, KillingAllTweensOfATargetSkipsCompletion) {
    std::vector<std::int64_t> ends;
    tweens.to(node, 1.0, TweenProps().x(100), done(ends));
    tweens.to(node, 2.0, TweenProps().alpha(0), done(ends));
    runUntil(500);
    // The value is noted before the kill, so the later check shows that x neither jumps to its end
    // nor returns to its start.
    const double x = node->x();
    tweens.killTweensOf(node.get());
    runUntil(3000);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(node->x(), x);
    EXPECT_FALSE(tweens.isTweening(node.get()));
}

TEST_F(TweensTest, ANewTweenTakesOverTheSamePropertyOfARunningOne) {
    TweenOptions linear;
    linear.ease = Ease::Linear;
    tweens.to(node, 1.0, TweenProps().y(-400).alpha(0), linear);
    runUntil(500);
    // The first tween loses y at 500 ms but keeps alpha, which still reaches 0. If both went on
    // writing y, the first would pull it towards -400 until 1000 ms.
    tweens.to(node, 1.0, TweenProps().y(400), linear);
    runUntil(2000);
    EXPECT_DOUBLE_EQ(node->y(), 400);
    EXPECT_DOUBLE_EQ(node->alpha(), 0);
}

TEST_F(TweensTest, ReverseGoesBackToTheStart) {
    std::vector<std::int64_t> forward, back;
    TweenOptions options = done(forward);
    options.ease = Ease::Linear;
    options.onReverseComplete = [&] { back.push_back(clock.nowMs()); };
    auto tween = tweens.to(node, 1.0, TweenProps().x(100), options);
    runUntil(400);
    // After 400 ms x is 40, and the way back takes as long as the way out: x is 20 at 600 ms and 0
    // at 800 ms. Only the reverse handler runs, since the forward end was never reached.
    tween->reverse();
    runUntil(600);
    EXPECT_DOUBLE_EQ(node->x(), 20);
    runUntil(2000);
    EXPECT_DOUBLE_EQ(node->x(), 0);
    EXPECT_TRUE(forward.empty());
    EXPECT_EQ(back, (std::vector<std::int64_t>{800}));
}

TEST_F(TweensTest, CurveGoesThroughThePointAtHalfway) {
    TweenOptions linear;
    linear.ease = Ease::Linear;
    // On a straight line the halfway point would be (150, 150), so meeting (100, -10) shows that
    // the path really bends.
    tweens.to(node, 1.0, TweenProps().x(300).y(300).curveThrough(100, -10), linear);
    runUntil(500);
    EXPECT_NEAR(node->x(), 100, 1e-9);
    EXPECT_NEAR(node->y(), -10, 1e-9);
    runUntil(1000);
    EXPECT_DOUBLE_EQ(node->x(), 300);
    EXPECT_DOUBLE_EQ(node->y(), 300);
}

TEST_F(TweensTest, FilterAndColourTweens) {
    TweenOptions yoyo;
    yoyo.repeat = 1;
    yoyo.yoyo = true;
    // The glow goes out in the first second and back in the next, so its blur is at its peak at
    // 1000 ms and its alpha is 0 again at 2000 ms. The other two tweens touch different parts of
    // the node and run beside it without taking over.
    tweens.to(node, 1.0, TweenProps().glow(0x00FF00, 1, 30, 30, 3), yoyo);
    tweens.to(node, 1.0, TweenProps().colorMatrix(0.1, 0.5));
    // A duration of zero is allowed, and the tint is fully in place by the time of the check.
    tweens.to(node, 0.0, TweenProps().tint(0xFF0000, 0.5));
    runUntil(1000);
    const auto* glow = node->filterOf<GlowFilter>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(glow->blurX, 30);
    const auto* matrix = node->filterOf<ColorMatrixFilter>();
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(*matrix, ColorMatrixFilter::saturationBrightness(0.1, 0.5));
    EXPECT_EQ(node->colorTransform(), ColorTransform::halfTint(0xFF0000));
    runUntil(2000);
    EXPECT_DOUBLE_EQ(node->filterOf<GlowFilter>()->alpha, 0);
}

TEST_F(TweensTest, CompletionMayRemoveTheTargetAndStartAnotherTween) {
    auto holder = std::make_shared<Container>();
    holder->addChild(node);
    std::vector<std::int64_t> second;
    TweenOptions options;
    // The handler changes the display tree and adds a tween while the tweens are being worked
    // through. The node survives leaving its parent because the fixture holds it too, and the new
    // tween ends at 1000 + 500 = 1500 ms.
    options.onComplete = [&] {
        node->removeFromParent();
        tweens.to(node, 0.5, TweenProps().alpha(0), done(second));
    };
    tweens.to(node, 1.0, TweenProps().x(5), options);
    runUntil(2000);
    EXPECT_EQ(second, (std::vector<std::int64_t>{1500}));
    EXPECT_EQ(node->parent(), nullptr);
}

TEST_F(TweensTest, TweenOfADestroyedNodeEndsQuietly) {
    std::vector<std::int64_t> ends;
    auto doomed = std::make_shared<Node>();
    tweens.to(doomed, 1.0, TweenProps().x(5), done(ends));
    // This drops the test's only reference before the first step. The tween must not keep the node
    // alive, so it ends without completing and leaves the active count at 0.
    doomed.reset();
    runUntil(2000);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(tweens.activeCount(), 0u);
    // A null target gives no tween at all, so callers who keep the result must expect null.
    EXPECT_EQ(tweens.to(nullptr, 1.0, TweenProps().x(1)), nullptr);
}

TEST_F(TweensTest, FromShowsTheStartAtOnceAndEndsWhereTheNodeWas) {
    node->setPosition(40, 60);
    std::vector<std::int64_t> ends;
    TweenOptions options = done(ends);
    options.delaySeconds = 0.4;
    // The given values are the start and not the end: x begins at 40 + 20 = 60 and alpha at 0,
    // then both return to what the node had. The delay and the duration add up to 900 ms.
    tweens.from(node, 0.5, TweenProps().byX(20).alpha(0), options);
    EXPECT_DOUBLE_EQ(node->x(), 60);
    EXPECT_DOUBLE_EQ(node->alpha(), 0);
    runUntil(300);
    EXPECT_DOUBLE_EQ(node->x(), 60) << "held at the start during the delay";
    runUntil(900);
    EXPECT_DOUBLE_EQ(node->x(), 40);
    EXPECT_DOUBLE_EQ(node->alpha(), 1);
    EXPECT_DOUBLE_EQ(node->y(), 60);
    EXPECT_EQ(ends, (std::vector<std::int64_t>{900}));
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::ExpoIn, Ease::ExpoOut,
                      Ease::BounceIn, Ease::BounceOut}) {
        // The tolerance is wider at the start than at the end, which leaves room for an ease that
        // begins close to 0 but not exactly on it.
        EXPECT_NEAR(applyEase(ease, 0), 0, 1e-3);
        EXPECT_NEAR(applyEase(ease, 1), 1, 1e-9);
    }
    // Progress beyond 1 is held at the end value, so a late step cannot overshoot.
    EXPECT_DOUBLE_EQ(applyEase(Ease::BounceOut, 2), 1);
}

} // namespace
} // namespace runtime
