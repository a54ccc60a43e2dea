/*
 * Checks how a clip builds its children from a timeline and moves between frames. A timeline lists
 * instances with functions that make them, and each frame places some of them by index. On a frame
 * change the clip keeps the children that stay, makes those that arrive and drops those that
 * leave. The tests jump with stopAt and playFrom or step with advanceTimeline, then look at the
 * children and the current frame. Frame numbers start at 1, while the frames vector is indexed
 * from 0.
 */
#include "runtime/display/Clip.h"

#include "runtime/core/EventType.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
namespace {

// Frames 1-4 of a login box: "nick" on frames 1-3 (moving on 2), "pass" on
// frames 1 and 3, "txtNick" only on 4; frame 3 is labelled "register" and a
// stop point sits on frame 3.
std::shared_ptr<Timeline> loginTimeline(int* made) {
    auto timeline = std::make_shared<Timeline>();
    auto maker = [made] {
        ++*made;
        return std::make_shared<TextField>(TextKind::Input);
    };
    timeline->instances = {{"nick", maker}, {"pass", maker}, {"txtNick", maker}};
    Timeline::Props at0, at50;
    at50.x = 50;
    // Each frame holds its placements, the stop flag and the label. A placement is an index into
    // instances with its properties, and the order of placements is the order of the children, so
    // on frame 3 pass comes before nick.
    timeline->frames = {
        {{{0, at0}, {1, at0}}, false, "login"},
        {{{0, at50}}, false, ""},
        {{{1, at0}, {0, at50}}, true, "register"},
        {{{2, at0}}, false, "error"},
    };
    return timeline;
}

class ClipTest : public ::testing::Test {
protected:
    // Declared before the clip, whose construction already makes the children of frame 1 and so
    // adds to this count.
    int made = 0;
    std::shared_ptr<Clip> clip = std::make_shared<Clip>(loginTimeline(&made));
};

// Frame numbers out of range are clamped, 0 to frame 1 and 99 to frame 4, and an unknown label
// leaves a new clip on frame 1.
TEST_F(ClipTest, ChildrenOfTheNewFrameAreReachableAtOnce) {
    struct Case {
        std::function<void(Clip&)> go;
        int frame;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {[](Clip&) {}, 1, {"nick", "pass"}},
        {[](Clip& c) { c.stopAt(2); }, 2, {"nick"}},
        {[](Clip& c) { c.stopAt(std::string_view("register")); }, 3, {"pass", "nick"}},
        {[](Clip& c) { c.stopAt(4); }, 4, {"txtNick"}},
        {[](Clip& c) { c.stopAt(0); }, 1, {"nick", "pass"}},
        {[](Clip& c) { c.stopAt(99); }, 4, {"txtNick"}},
        {[](Clip& c) { c.stopAt(std::string_view("no such label")); }, 1, {"nick", "pass"}},
    };
    for (const auto& c : cases) {
        int count = 0;
        auto fresh = std::make_shared<Clip>(loginTimeline(&count));
        c.go(*fresh);
        EXPECT_EQ(fresh->currentFrame(), c.frame);
        std::vector<std::string> names;
        for (const auto& child : fresh->children()) {
            names.push_back(child->name());
        }
        EXPECT_EQ(names, c.children);
        for (const auto& name : c.children) {
            EXPECT_NE(fresh->childByName(name), nullptr) << name;
        }
    }
}

// Frame 2 places nick at x 50, unlike frame 1, so its properties are applied again and the alpha
// of 0.5 set by code goes back to 1. Frame 3 repeats the placement of frame 2, so nothing is
// applied and y stays 7.
TEST_F(ClipTest, ContinuingInstanceKeepsIdentityListenersAndCodeChanges) {
    auto nick = clip->childAs<TextField>("nick");
    int taps = 0;
    nick->addListener(EventType::tap, [&](Event&) { ++taps; });
    nick->setAlpha(0.5);
    clip->stopAt(2);
    EXPECT_EQ(clip->childByName("nick"), nick);
    EXPECT_EQ(nick->x(), 50);
    EXPECT_EQ(nick->alpha(), 1) << "the frame moves it, so its authored properties apply";
    nick->setY(7);
    clip->stopAt(3);
    EXPECT_EQ(clip->childByName("nick"), nick);
    EXPECT_EQ(nick->y(), 7) << "unchanged placement leaves code's value alone";
    nick->dispatchEvent(EventType::tap);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(made, 3) << "nick made once; pass made on frame 1 and again on its return";
}

// A pointer kept from frame 1 refers to the old object after the return, so code has to look the
// child up again.
TEST_F(ClipTest, InstanceThatLeavesAndReturnsIsMadeAfresh) {
    auto pass = clip->childByName("pass");
    clip->stopAt(2);
    EXPECT_EQ(clip->childByName("pass"), nullptr);
    clip->stopAt(3);
    EXPECT_NE(clip->childByName("pass"), pass);
}

// Once code has given the child another parent, the timeline neither moves it nor makes a
// replacement, even though frame 2 places it.
TEST_F(ClipTest, InstanceMovedAwayByCodeIsNotPulledBack) {
    auto nick = clip->childByName("nick");
    auto elsewhere = std::make_shared<Container>();
    elsewhere->addChild(nick);
    clip->stopAt(2);
    EXPECT_EQ(nick->parent(), elsewhere.get());
    EXPECT_EQ(clip->childByName("nick"), nullptr);
}

// Playing from frame 1 gives 2, then 3, where the stop point holds the third step in place.
TEST_F(ClipTest, PlaysLoopsAndStopsAtAuthoredStopPoints) {
    EXPECT_TRUE(clip->playing());
    std::vector<int> frames;
    for (int i = 0; i < 3; ++i) {
        clip->advanceTimeline();
        frames.push_back(clip->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 3}));
    EXPECT_FALSE(clip->playing());
    clip->playFrom(3);
    EXPECT_EQ(clip->currentFrame(), 3) << "starting on a stop point does not stop there";
    clip->advanceTimeline();
    clip->advanceTimeline();
    EXPECT_EQ(clip->currentFrame(), 1) << "loops after the last frame";
    EXPECT_TRUE(clip->playing());
    clip->stop();
    clip->advanceTimeline();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "login");
}

// A stop on frame 1 counts at construction, but playFrom(1) overrides it. Five steps then reach
// frame 6, whose stop absorbs the other five. From 6 the next step wraps to 1, where the stop
// applies because the clip arrived by playing.
TEST_F(ClipTest, StopOnFirstFrameMeansNoAutoplay) {
    auto timeline = std::make_shared<Timeline>();
    timeline->frames.resize(6);
    timeline->frames[0].stop = true;
    timeline->frames[5].stop = true;
    Clip toggle(timeline);
    EXPECT_FALSE(toggle.playing());
    toggle.playFrom(1);
    for (int i = 0; i < 10; ++i) {
        toggle.advanceTimeline();
    }
    EXPECT_EQ(toggle.currentFrame(), 6);
    toggle.playFrom(6);
    for (int i = 0; i < 10; ++i) {
        toggle.advanceTimeline();
    }
    EXPECT_EQ(toggle.currentFrame(), 1);
}

// Records calls to the numbered versions of both operations. The using lines are needed because
// the overrides would otherwise hide the base versions that take a label.
struct Expression : Clip {
    using Clip::Clip;
    using Clip::playFrom;
    using Clip::stopAt;
    void stopAt(int frame) override { calls.push_back("stopAt " + std::to_string(frame)); }
    void playFrom(int frame) override {
        calls.push_back("playFrom " + std::to_string(frame));
        // Naming the base class skips the override above, which would only record the call and
        // leave the frame unchanged.
        Clip::stopAt(frame);
    }
    std::vector<std::string> calls;
};

// A label is turned into its frame number and passed to the virtual function, so error arrives as
// 4 and register as 3. The overridden stopAt does not move the clip, so the final frame comes from
// playFrom alone.
TEST_F(ClipTest, CodeClassOverridesTheFrameOperationsAndLabelsGoThroughThem) {
    int count = 0;
    Expression face(loginTimeline(&count));
    face.stopAt(std::string_view("error"));
    face.playFrom(std::string_view("register"));
    EXPECT_EQ(face.calls, (std::vector<std::string>{"stopAt 4", "playFrom 3"}));
    EXPECT_EQ(face.currentFrame(), 3);
}

TEST_F(ClipTest, InstanceThatCannotBeMadeIsLeftOut) {
    auto timeline = std::make_shared<Timeline>();
    timeline->instances = {{"broken", [] { return std::shared_ptr<Node>(); }}};
    // Instance 0 has a maker that returns null, and index 5 is outside a list of one. Both
    // placements are skipped.
    timeline->frames = {{{{0, {}}, {5, {}}}, false, ""}};
    Clip clipWithHoles(timeline);
    EXPECT_EQ(clipWithHoles.numChildren(), 0u);
}

} // namespace
} // namespace runtime
