/*
 * Checks the registry that keeps managers by string key, and how a generic view loads a skin. No
 * app or server takes part: small subclasses count or record the calls they receive, and the tests
 * read those records back.
 */
#include "orvex/controllers/BaseController.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

class CountingManager : public BaseManager {
public:
    void destroyWindow() override { ++closed; }
    int closed = 0;
};

TEST(BaseControllerTest, RegistryKeepsTheFirstInstanceOfAKey) {
    BaseController controller;
    auto first = std::make_shared<CountingManager>();
    controller.addInstance("chat", first);
    controller.addInstance("chat", std::make_shared<CountingManager>());
    EXPECT_EQ(controller.getManagerInstance("chat"), first);
    EXPECT_EQ(controller.getManagerInstance("none"), nullptr);
    EXPECT_EQ(controller.getTotalInstances(), 1);
    // Removing an unknown key, or the same key twice, is harmless: the count ends at 0.
    controller.removeInstance("none");
    controller.removeInstance("chat");
    controller.removeInstance("chat");
    EXPECT_EQ(controller.getTotalInstances(), 0);
}

TEST(BaseControllerTest, RemovingAllClosesEveryWindowAndKeepsTheEntries) {
    BaseController controller;
    auto a = std::make_shared<CountingManager>();
    auto b = std::make_shared<CountingManager>();
    controller.addInstance("a", a);
    controller.addInstance("b", b);
    controller.removeAllInstances();
    EXPECT_EQ(a->closed, 1);
    EXPECT_EQ(b->closed, 1);
    // Closing a window does not unregister its manager, hence 2 and not 0.
    EXPECT_EQ(controller.getTotalInstances(), 2);
}

class SkinRecorder : public BaseGeneric {
public:
    void setSkin(const std::string& key, const std::string& skin, const std::string& file) override {
        calls.push_back(key + "|" + skin + "|" + file);
    }
    std::vector<std::string> calls;
};

TEST(BaseControllerTest, LoadViewSetsTheSkinThenTheVisibility) {
    for (const bool visible : {true, false}) {
        SkinRecorder view;
        // Starting from the opposite visibility makes the last check fail if loadView leaves the
        // flag untouched.
        view.setVisible(!visible);
        view.loadView("k", "t", "f.art", visible);
        EXPECT_EQ(view.calls, std::vector<std::string>{"k|t|f.art"});
        EXPECT_EQ(view.visible(), visible);
    }
}

} // namespace
} // namespace orvex
