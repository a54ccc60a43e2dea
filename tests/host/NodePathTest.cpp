#include "host/NodePath.h"

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using runtime::Container;

std::shared_ptr<Container> named(const std::string& name, bool visible = true) {
    auto node = std::make_shared<Container>();
    node->setName(name);
    node->setVisible(visible);
    return node;
}

// stage
//   hiddenBox (hidden) > btnLogin "hiddenLogin"
//   screen > popup > btnOk
//          > panel > btnLogin "deepLogin"
//   btnLogin (hidden) "topHidden"
class NodePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto hiddenBox = named("hiddenBox", false);
        hiddenBox->addChild(tag(named("btnLogin"), "hiddenLogin"));
        stage->addChild(hiddenBox);
        auto screen = named("screen");
        auto popup = named("popup");
        popup->addChild(tag(named("btnOk"), "ok"));
        screen->addChild(popup);
        auto panel = named("panel");
        panel->addChild(tag(named("btnLogin"), "deepLogin"));
        screen->addChild(panel);
        stage->addChild(screen);
        stage->addChild(tag(named("btnLogin", false), "topHidden"));
        auto twin = named("twin", false);
        twin->addChild(tag(named("only"), "hiddenTwinChild"));
        stage->addChild(twin);
        auto shownTwin = named("twin");
        shownTwin->addChild(tag(named("only"), "shownTwinChild"));
        stage->addChild(shownTwin);
    }

    static std::shared_ptr<Container> tag(std::shared_ptr<Container> node, const std::string& id) {
        node->setField("id", id);
        return node;
    }

    std::string find(std::string_view path) {
        const auto node = NodePath::resolve(stage, path);
        return node ? node->fieldOr<std::string>("id", "(no id)") : "(none)";
    }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(100, 100);
};

TEST_F(NodePathTest, ResolvesByTheRulesOfScripts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"screen/popup/btnOk", "ok"},
        {"**/btnOk", "ok"},
        {"screen/**/btnOk", "ok"},
        {"**/popup/btnOk", "ok"},
        // A showing match anywhere wins over hidden ones found earlier.
        {"**/btnLogin", "deepLogin"},
        // With only hidden matches, the hidden one is taken.
        {"hiddenBox/btnLogin", "hiddenLogin"},
        {"btnLogin", "topHidden"},
        // Of two nodes of one name, the one that shows is searched first.
        {"twin/only", "shownTwinChild"},
        {"screen//popup/btnOk", "ok"},
        // "#N" is the N-th child in stacking order, named or not.
        {"screen/#1/#0", "deepLogin"},
        {"**/panel/#0", "deepLogin"},
        {"screen/#2", "(none)"},
        {"screen/#x", "(none)"},
        {"#0/btnLogin", "hiddenLogin"},
        {"screen/popup/btnMissing", "(none)"},
        {"**/nothing", "(none)"},
        {"", "(none)"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(find(path), expected) << path;
    }
}

TEST_F(NodePathTest, DoubleStarMatchesZeroLevelsToo) {
    stage->addChild(tag(named("btnOk"), "topOk"));
    EXPECT_EQ(find("**/btnOk"), "topOk") << "a nearer match wins over a deeper one";
    EXPECT_EQ(find("btnOk"), "topOk");
    EXPECT_EQ(find("screen/**/popup/btnOk"), "ok");
}

} // namespace
} // namespace host
