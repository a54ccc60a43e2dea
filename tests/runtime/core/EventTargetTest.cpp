/*
 * Checks the order in which an event target calls its listeners, what makes two listeners the
 * same, and what happens when the list changes during a dispatch. Listeners are given as an object
 * with a method, as a function with a tagged key, or as a bare function whose returned key is
 * needed to remove it. Handlers write into one shared log, so its order is the order of the calls.
 */
#include "runtime/core/EventTarget.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
namespace {

// The braces that fill a Screen depend on the order of the two fields. The log is only borrowed
// and has to outlive the calls.
struct Screen {
    void onTap(Event&) { log->push_back(name + ".onTap"); }
    void onOther(Event&) { log->push_back(name + ".onOther"); }
    // A handler may leave out the event parameter; addListener takes both forms.
    void onPlain() { log->push_back(name + ".onPlain"); }
    std::string name;
    std::vector<std::string>* log;
};

class EventTargetTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Screen a{"a", &log};
    Screen b{"b", &log};
    EventTarget target;
};

TEST_F(EventTargetTest, SameHandlerAddedTwiceRunsOnce) {
    target.addListener("tap", &a, &Screen::onTap);
    target.addListener("tap", &a, &Screen::onTap);
    target.addListener("tap", &b, &Screen::onTap);
    target.addListener("tap", &a, &Screen::onOther);
    target.addListener("tap", &a, &Screen::onPlain);
    target.addListener("tap", &a, &Screen::onPlain);
    const auto key = ListenerKey::tagged(&a, 7);
    target.addListener("tap", key, [this](Event&) { log.push_back("tagged"); });
    target.addListener("tap", key, [this](Event&) { log.push_back("tagged again"); });
    target.dispatchEvent("tap");
    // Eight additions leave five listeners. Object and method together make the identity, so
    // b.onTap and a.onOther are separate from a.onTap. A repeat changes nothing: the first one
    // keeps its place and its function, hence "tagged" and not "tagged again".
    EXPECT_EQ(log, (std::vector<std::string>{"a.onTap", "b.onTap", "a.onOther", "a.onPlain", "tagged"}));
}

TEST_F(EventTargetTest, RemoveAndHasListener) {
    target.addListener("tap", &a, &Screen::onTap);
    // A lambda has no object and method to be found by, so the returned key has to be kept.
    const auto id = target.addListener("tap", [this](Event&) { log.push_back("lambda"); });
    EXPECT_TRUE(target.hasListener("tap"));
    EXPECT_FALSE(target.hasListener("press"));
    target.removeListener("tap", &a, &Screen::onTap);
    // This handler was never added; removing it does nothing and leaves the lambda in place.
    target.removeListener("tap", &b, &Screen::onTap);
    EXPECT_TRUE(target.hasListener("tap"));
    target.removeListener("tap", id);
    EXPECT_FALSE(target.hasListener("tap"));
    target.dispatchEvent("tap");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTargetTest, RemovalDuringDispatchTakesEffectAtOnce) {
    // Declared first and captured by reference, because the key is only known once the second
    // listener has been added below.
    ListenerKey second;
    target.addListener("tap", [&](Event&) {
        log.push_back("first");
        target.removeListener("tap", second);
    });
    second = target.addListener("tap", [&](Event&) { log.push_back("second"); });
    target.addListener("tap", [&](Event&) { log.push_back("third"); });
    target.dispatchEvent("tap");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST_F(EventTargetTest, ListenerMayRemoveItselfAndAddOthersForTheNextEvent) {
    ListenerKey self;
    self = target.addListener("tap", [&](Event&) {
        log.push_back("once");
        target.removeListener("tap", self);
        // Added during the first dispatch, this listener is not called until the second one. By
        // then the outer listener has removed itself, so each entry appears once.
        target.addListener("tap", [&](Event&) { log.push_back("added"); });
    });
    target.dispatchEvent("tap");
    target.dispatchEvent("tap");
    EXPECT_EQ(log, (std::vector<std::string>{"once", "added"}));
}

TEST_F(EventTargetTest, TargetDestroyedByItsOwnListenerIsSafe) {
    auto owned = std::make_unique<EventTarget>();
    owned->addListener("tap", [&](Event&) {
        log.push_back("destroying");
        // Destroys the target in the middle of its own dispatch, which must then stop without
        // calling the second listener. Nothing follows in this lambda, as the target that held it
        // is gone.
        owned.reset();
    });
    owned->addListener("tap", [&](Event&) { log.push_back("after destruction"); });
    owned->dispatchEvent("tap");
    EXPECT_EQ(log, (std::vector<std::string>{"destroying"}));
}

TEST_F(EventTargetTest, RemoveListenersOfOneOwner) {
    target.addListener("tap", &a, &Screen::onTap);
    target.addListener("press", &a, &Screen::onOther);
    target.addListener("tap", &b, &Screen::onTap);
    // Removes the handlers of one object under all event names at once, so "press" is left without
    // a listener while b still hears "tap".
    target.removeListenersOf(&a);
    EXPECT_FALSE(target.hasListener("press"));
    target.dispatchEvent("tap");
    EXPECT_EQ(log, (std::vector<std::string>{"b.onTap"}));
}

TEST_F(EventTargetTest, StopImmediatePropagationSkipsLaterListeners) {
    target.addListener("tap", [&](Event& e) {
        log.push_back("stopper");
        e.stopImmediatePropagation();
    });
    target.addListener("tap", [&](Event&) { log.push_back("skipped"); });
    // The event belongs to the test and is passed by reference, so its targets can still be read
    // after the dispatch.
    Event event("tap");
    target.dispatchEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper"}));
    EXPECT_EQ(event.target(), &target);
    EXPECT_EQ(event.currentTarget(), &target);
}

} // namespace
} // namespace runtime
