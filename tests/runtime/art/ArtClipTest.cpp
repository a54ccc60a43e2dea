/*
 * Runs a small JSON login box through parsing, registration in a library and instantiation, then
 * checks the resulting clip. The fixture repeats that path for each test, so every test starts
 * with a new box on frame 1. The tests move the playhead by label, by number or by stepping, and
 * check which children exist, what they look like and whether playback halts.
 */
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtParser.h"
#include "runtime/core/EventType.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

// A login box in the shape the app uses: buttons on frame 1, input fields on
// frame 3, a background on every frame that fades at frame 3.
constexpr const char* loginBoxFile = R"({"symbols": [
  {"class": "Button", "children": [
     {"name": "bg", "shape": [{"type": "roundRect", "width": 80, "height": 30, "radius": 8, "fill": "0x00A3D9"}]},
     {"name": "txt", "text": {"text": "OK", "size": 14, "align": "center", "width": 80, "height": 30}}]},
  {"class": "LoginBox", "frames": 4, "stops": [1, 3, 4], "labels": {"login": 1, "register": 3},
   "children": [
     {"name": "bg", "shape": [{"type": "rect", "width": 300, "height": 200, "fill": {"color": "0xFFFFFF", "alpha": 0.9}}],
      "filters": [{"type": "glow", "color": "0x00FF00", "blurX": 30, "blurY": 30, "strength": 3}],
      "keys": {"3": {"alpha": 0.5, "tint": {"color": "0xFF0000", "amount": 0.5}}}},
     {"name": "btnLogin", "symbol": "Button", "frames": [1, 2], "x": 20, "y": 150},
     {"name": "nick", "frames": [3, 4], "text": {"kind": "input", "width": 200, "font": "Noto Sans", "bold": true}},
     {"name": "pass", "frames": [3, 3], "text": {"kind": "password", "width": 200}, "x": 10, "y": 40}
   ]}
]})";

class ArtClipTest : public ::testing::Test {
protected:
    // Each stage needs the result of the one before: the parsed data is moved into the library,
    // and only then can LoginBox be created by name. A failed ASSERT here keeps the test body from
    // running, so the tests use box without checking it.
    void SetUp() override {
        auto parsed = ArtParser::parse(loginBoxFile);
        ASSERT_TRUE(parsed.data) << parsed.error;
        std::string error;
        file = library.addFile(std::move(*parsed.data), {}, error);
        ASSERT_TRUE(file) << error;
        box = std::dynamic_pointer_cast<Clip>(library.create("LoginBox"));
        ASSERT_TRUE(box);
    }

    ArtLibrary library;
    std::shared_ptr<ArtFile> file;
    std::shared_ptr<Clip> box;
};

TEST_F(ArtClipTest, theChildrenOfAFrameAreThereAtOnce) {
    EXPECT_EQ(box->currentFrame(), 1);
    EXPECT_FALSE(box->playing()); // frame 1 is a stop point
    auto btn = std::dynamic_pointer_cast<Container>(box->childByName("btnLogin"));
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->x(), 20);
    EXPECT_EQ(btn->y(), 150);
    ASSERT_TRUE(btn->childAs<TextField>("txt"));
    EXPECT_EQ(btn->childAs<TextField>("txt")->text(), "OK");
    EXPECT_FALSE(box->childByName("nick"));

    // The label register maps to frame 3. There btnLogin, which spans frames 1 to 2, must be gone,
    // while nick (3 to 4) and pass (3 only) must have appeared.
    box->stopAt("register");
    EXPECT_EQ(box->currentFrame(), 3);
    EXPECT_FALSE(box->childByName("btnLogin"));
    auto nick = box->childAs<TextField>("nick");
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->kind(), TextKind::Input);
    EXPECT_EQ(nick->format().font, "Noto Sans");
    EXPECT_TRUE(nick->format().bold);
    EXPECT_EQ(nick->fieldWidth(), 200);
    ASSERT_TRUE(box->childAs<TextField>("pass"));
    EXPECT_EQ(box->childAs<TextField>("pass")->kind(), TextKind::Password);
    EXPECT_EQ(box->childByName("pass")->x(), 10);
    // Stacking follows the file: background at the bottom.
    EXPECT_EQ(box->childAt(0)->name(), "bg");
}

TEST_F(ArtClipTest, aChildThatContinuesKeepsItsIdentityAndListeners) {
    auto bg = box->childByName("bg");
    bg->addListener(EventType::tap, [](Event&) {});
    box->stopAt(3);
    // Comparing the pointers proves that bg is the same object after the jump, not an equal copy;
    // the listener added on frame 1 survives for that reason.
    EXPECT_EQ(box->childByName("bg"), bg);
    EXPECT_TRUE(bg->hasListener(EventType::tap));
    // Key frame 3 changes its look; the filters set when it appeared stay.
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.5);
    EXPECT_EQ(bg->colorTransform(), ColorTransform::tint(0xFF0000, 0.5));
    ASSERT_NE(bg->filterOf<GlowFilter>(), nullptr);
    EXPECT_EQ(bg->filterOf<GlowFilter>()->color, 0x00FF00u);
    EXPECT_EQ(bg->filterOf<GlowFilter>()->blurX, 30);
    // Going back before the key must undo it: alpha returns from 0.5 to 1 and the tint disappears,
    // since frame 1 has no key of its own.
    box->stopAt(1);
    EXPECT_DOUBLE_EQ(bg->alpha(), 1);
    EXPECT_TRUE(bg->colorTransform().isIdentity());
}

TEST_F(ArtClipTest, playingStopsAtTheNextAuthoredStop) {
    // Frame 1 is itself a stop, yet playFrom must leave it. The first step reaches frame 2, which
    // is not in stops, so play goes on; the second reaches 3, which is, and halts.
    box->playFrom(1);
    box->advanceTimeline();
    EXPECT_EQ(box->currentFrame(), 2);
    EXPECT_TRUE(box->playing());
    box->advanceTimeline();
    EXPECT_EQ(box->currentFrame(), 3);
    EXPECT_FALSE(box->playing());
}

TEST_F(ArtClipTest, shapesCarryTheirDrawing) {
    auto bg = std::dynamic_pointer_cast<Shape>(box->childByName("bg"));
    ASSERT_TRUE(bg);
    const auto& commands = bg->commands();
    ASSERT_FALSE(commands.empty());
    const auto* fill = std::get_if<draw::BeginFill>(&commands[1]);
    ASSERT_NE(fill, nullptr);
    // The file gives the fill as an object with color and alpha, and both parts must arrive
    // separately in the solid fill.
    EXPECT_EQ(std::get<SolidFill>(fill->fill).rgb, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(std::get<SolidFill>(fill->fill).alpha, 0.9);
    // The size is that of the 300 by 200 rectangle alone; the glow with its blur of 30 does not
    // widen it.
    EXPECT_EQ(bg->width(), 300);
    EXPECT_EQ(bg->height(), 200);
}

TEST_F(ArtClipTest, eachInstanceIsNew) {
    auto other = std::dynamic_pointer_cast<Clip>(library.create("LoginBox"));
    EXPECT_NE(other->childByName("bg"), box->childByName("bg"));
    // Moving one instance to frame 3 must leave the other on frame 1, so the playhead belongs to
    // the instance and not to the shared symbol.
    other->stopAt(3);
    EXPECT_EQ(box->currentFrame(), 1);
}

} // namespace
} // namespace runtime
