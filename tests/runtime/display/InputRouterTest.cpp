/*
 * Builds small display trees, feeds them pointer, key and text input, and checks which node is hit
 * and which events arrive. The hit table asks HitTester directly, with a new Scene for each row.
 * The other tests inherit a Scene through the fixture and send input through its router. Listeners
 * are attached before the input, and many of them write to one shared log that is compared whole,
 * so a missing, extra or reordered event fails the test.
 */
#include "runtime/display/InputRouter.h"

#include "runtime/core/EventType.h"
#include "runtime/display/HitTester.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
namespace {

// The rectangle is drawn from the shape's own origin and the shape is then moved, so x and y are a
// position in the parent while w and h are the drawn size. The fill matters for hits, because an
// outline alone takes none.
std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto shape = std::make_shared<Shape>();
    shape->setName(name);
    shape->beginFill(0x00FF00);
    shape->drawRect(0, 0, w, h);
    shape->endFill();
    shape->setPosition(x, y);
    return shape;
}

std::shared_ptr<Container> group(const std::string& name) {
    auto container = std::make_shared<Container>();
    container->setName(name);
    return container;
}

// A stage with a tall column on the left and a button (a group holding an
// icon) at (200, 200).
struct Scene {
    // The icon sits at the button's origin, so moving the button puts it at 200 to 240 on both
    // axes. That makes (210, 210) the usual point on the icon and (50, 50) the one on the column.
    Scene() {
        stage->addChild(layer);
        layer->addChild(column);
        layer->addChild(button);
        button->addChild(box("icon", 0, 0, 40, 40));
        button->setPosition(200, 200);
    }
    // A null hit reads as "none", which keeps it apart from a hit on the stage, the expected
    // answer where nothing else takes the point.
    std::string hitName(double x, double y) {
        Node* hit = HitTester::hit(*stage, {x, y});
        return hit ? hit->name() : "none";
    }
    // Each log line reads "type target/currentTarget@node", where the last name is the node the
    // listener was attached to. The lambda keeps a view of the type, a reference to the node and
    // this Scene's address, so all three must outlive the listener.
    void listen(Node& node, std::string_view type) {
        node.addListener(type, [this, type, &node](Event& e) {
            auto* target = e.targetAs<Node>();
            log.push_back(std::string(type) + " " + target->name() + "/" + e.currentTargetAs<Node>()->name() +
                          "@" + node.name());
        });
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 800);
    std::shared_ptr<Container> layer = group("layer");
    std::shared_ptr<Shape> column = box("column", 0, 0, 100, 400);
    std::shared_ptr<Container> button = group("button");
    // Dereferences stage while it is being built, so stage has to stay declared above it.
    InputRouter input{*stage};
    std::vector<std::string> log;
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own tree and
// an empty log.
class InputRouterTest : public ::testing::Test, protected Scene {};

TEST(HitTesting, Rules) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> arrange;
        double x, y;
        const char* expected;
    };
    const Case cases[] = {
        {"plain hit", [](Scene&) {}, 50, 50, "column"},
        {"alpha 0 still takes taps", [](Scene& t) { t.column->setAlpha(0); }, 50, 50, "column"},
        {"hidden takes none", [](Scene& t) { t.column->setVisible(false); }, 50, 50, "stage"},
        {"not tappable lets through",
         [](Scene& t) {
             // Added to the stage after the layer and as large as the stage, the cover lies in
             // front of the column. The backdrop row shows that the same box takes the hit when it
             // stays tappable.
             auto cover = box("cover", 0, 0, 480, 800);
             cover->setTappable(false);
             t.stage->addChild(cover);
         },
         50, 50, "column"},
        {"filled backdrop swallows", [](Scene& t) { t.stage->addChild(box("backdrop", 0, 0, 480, 800)); }, 50,
         50, "backdrop"},
        {"children not tappable: parent is the target",
         [](Scene& t) { t.button->setChildrenTappable(false); }, 210, 210, "button"},
        {"children tappable: the child is the target", [](Scene&) {}, 210, 210, "icon"},
        {"hidden parent hides its children", [](Scene& t) { t.button->setVisible(false); }, 210, 210,
         "stage"},
        {"neither parent nor children tappable passes through",
         [](Scene& t) {
             t.button->setChildrenTappable(false);
             t.button->setTappable(false);
             // Moves the column behind the button, where it spans 200 to 300 by 200 to 600, so
             // that a hit passing through the button has something to land on.
             t.column->setPosition(200, 200);
         },
         210, 210, "column"},
        {"mask clips hits", [](Scene& t) { t.column->setMask(box("mask", 0, 0, 10, 10)); }, 50, 50, "stage"},
        {"a mask in the tree takes no taps",
         [](Scene& t) {
             // The box is both a child of the stage and the column's mask. It covers the whole
             // stage, so it clips nothing at (50, 50), and the row shows only that it does not
             // take the hit itself.
             auto mk = box("mk", 0, 0, 480, 800);
             t.stage->addChild(mk);
             t.column->setMask(mk);
         },
         50, 50, "column"},
        {"outside everything", [](Scene&) {}, 300, 600, "stage"},
        {"scaled to no width takes none",
         [](Scene& t) {
             auto bar = box("bar", 0, 0, 480, 800);
             bar->setScaleX(0);
             t.stage->addChild(bar);
         },
         50, 50, "column"},
        {"a group scaled to no height hides its children's hits",
         [](Scene& t) {
             t.button->setScaleY(0);
             t.column->setPosition(200, 200);
         },
         210, 210, "column"},
        {"a zero-width cover does not block a parent that swallows its children's taps",
         [](Scene& t) {
             // With its children not tappable, the button answers for hits on them. The flat child
             // has no width, so it must not make the button claim the point.
             t.button->setChildrenTappable(false);
             auto flat = box("flat", 0, 0, 480, 800);
             flat->setScaleX(0);
             t.button->addChild(flat);
         },
         50, 50, "column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per row keeps one row's masks, covers and scales from reaching the next.
        Scene fresh;
        c.arrange(fresh);
        EXPECT_EQ(fresh.hitName(c.x, c.y), c.expected);
    }
}

TEST_F(InputRouterTest, TapBubblesWithTargetAndCurrentTarget) {
    auto icon = button->childByName("icon");
    listen(*icon, EventType::tap);
    listen(*button, EventType::tap);
    listen(*stage, EventType::tap);
    input.pointerDown({210, 210});
    input.pointerUp({210, 210});
    // The target stays the icon all the way up while the current target changes with each
    // ancestor. The layer has no listener, so the log goes from the button straight to the stage.
    EXPECT_EQ(log, (std::vector<std::string>{"tap icon/icon@icon", "tap icon/button@button",
                                             "tap icon/stage@stage"}));
}

TEST_F(InputRouterTest, StopPropagationEndsBubbling) {
    button->addListener(EventType::tap, [](Event& e) { e.stopPropagation(); });
    listen(*stage, EventType::tap);
    input.pointerDown({210, 210});
    input.pointerUp({210, 210});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputRouterTest, TapNeedsPressAndReleaseOnTheSameNode) {
    listen(*column, EventType::tap);
    listen(*column, EventType::press);
    listen(*column, EventType::release);
    // The first gesture goes from the column to the icon and the second goes back. The column
    // therefore sees one press and one release, but from different gestures, and no tap.
    input.pointerDown({50, 50});
    input.pointerUp({210, 210});
    input.pointerDown({210, 210});
    input.pointerUp({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"press column/column@column", "release column/column@column"}));
}

TEST_F(InputRouterTest, OverAndOutFollowThePointer) {
    listen(*column, EventType::over);
    listen(*column, EventType::out);
    input.pointerMove({50, 50});
    // This move stays inside the column, so it must not add a second "over".
    input.pointerMove({60, 60});
    input.pointerMove({300, 600});
    EXPECT_EQ(log, (std::vector<std::string>{"over column/column@column", "out column/column@column"}));
}

TEST_F(InputRouterTest, HandCursorOverNodesThatAskForIt) {
    button->setHandCursor(true);
    input.pointerMove({210, 210});
    EXPECT_TRUE(input.wantsHandCursor()) << "the icon's parent asks for it";
    input.pointerMove({50, 50});
    EXPECT_FALSE(input.wantsHandCursor());
}

TEST_F(InputRouterTest, MoveCarriesTheStagePosition) {
    double seenY = -1;
    stage->addListener(EventType::move, [&](Event& e) { seenY = e.stageY; });
    input.pointerMove({10, 123});
    EXPECT_EQ(seenY, 123);
}

TEST_F(InputRouterTest, NodeRemovedByItsOwnPressHandlerGetsNoTap) {
    // The fixture still holds the column after its removal, so the node stays alive and the test
    // is only about routing.
    column->addListener(EventType::press, [this](Event&) { column->removeFromParent(); });
    listen(*column, EventType::tap);
    input.pointerDown({50, 50});
    input.pointerUp({50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputRouterTest, FocusFollowsTapsAndTypedTextGoesToTheFocusedField) {
    auto nick = std::make_shared<TextField>(TextKind::Input);
    nick->setName("nick");
    nick->setFieldSize(100, 20);
    nick->setPosition(300, 0);
    nick->setMaxChars(5);
    stage->addChild(nick);
    listen(*nick, EventType::focusIn);
    listen(*nick, EventType::focusOut);
    listen(*nick, EventType::change);
    // No field has the focus yet, so this text reaches nobody and no change event is logged.
    input.text("ignored");
    input.pointerDown({310, 10});
    input.text("abc");
    // With a limit of 5, "abc" plus "defgh" becomes "abcde", and the backspace then leaves "abcd".
    // The two texts and the backspace make the three change events.
    input.text("defgh");
    input.keyDown(KeyCode::backspace);
    // The press alone moves the focus away, without a release, so the "zz" that follows is
    // dropped.
    input.pointerDown({50, 50});
    input.text("zz");
    EXPECT_EQ(nick->text(), "abcd");
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"focusIn nick/nick@nick", "change nick/nick@nick",
                                             "change nick/nick@nick", "change nick/nick@nick",
                                             "focusOut nick/nick@nick"}));
}

TEST_F(InputRouterTest, KeysGoToTheStageWithTheirCode) {
    int seen = 0;
    stage->addListener(EventType::keyDown, [&](Event& e) {
        seen = e.keyCode;
        e.preventDefault();
    });
    input.keyDown(KeyCode::back);
    // The literal pins the number listeners receive for KeyCode::back, so a change to the constant
    // shows up here.
    EXPECT_EQ(seen, 16777238);
}

} // namespace
} // namespace runtime
