/*
 * Checks how TextField limits and masks its text, and how Shape derives bounds and hits from its
 * drawing commands. Each test works on objects of its own, without a stage or a router.
 */
#include "runtime/display/TextField.h"

#include "runtime/display/Shape.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(TextField, PasswordNeverShowsItsText) {
    TextField pass(TextKind::Password);
    pass.setText("s3cr\u00e9t");
    EXPECT_EQ(pass.text(), "s3cr\u00e9t");
    // One dot stands for each character, not each byte: the accented letter takes two bytes in
    // UTF-8 but adds a single dot.
    EXPECT_EQ(pass.displayText(), "\u2022\u2022\u2022\u2022\u2022\u2022");
    TextField plain;
    plain.setText("hello");
    EXPECT_EQ(plain.displayText(), "hello");
}

TEST(TextField, MaxCharsCutsWholeCharacters) {
    TextField nick(TextKind::Input);
    nick.setText("\u00f1and\u00fa");
    // Lowering the limit also cuts text already held, and it counts characters, so the two-byte
    // first letter uses up only one of the two.
    nick.setMaxChars(2);
    EXPECT_EQ(nick.text(), "\u00f1a");
    nick.typeText("xyz");
    EXPECT_EQ(nick.text(), "\u00f1a");
    nick.typeBackspace();
    nick.typeBackspace();
    EXPECT_EQ(nick.text(), "");
    nick.typeBackspace();
    EXPECT_EQ(nick.text(), "");
}

TEST(TextField, PlainFieldsTakeNoTyping) {
    TextField label;
    label.setText("coins");
    label.typeText("9");
    label.typeBackspace();
    EXPECT_EQ(label.text(), "coins");
}

TEST(Shape, BoundsAndHitsFollowTheDrawing) {
    Shape shape;
    EXPECT_TRUE(shape.contentBounds().empty);
    shape.lineStyle(2, 0x3E2600);
    shape.moveTo(0, 0);
    shape.lineTo(10, 0);
    EXPECT_EQ(shape.contentBounds(), Rect::of(-1, -1, 12, 2));
    EXPECT_FALSE(shape.hitsContent({5, 0})) << "an outline alone takes no taps";
    shape.beginFill(0xFFCC66);
    shape.drawCircle(50, 50, 10);
    shape.endFill();
    EXPECT_TRUE(shape.hitsContent({50, 45}));
    // The circle ends at 60 and the line style still adds 1, so the bounds run from -1 to 61.
    EXPECT_EQ(shape.contentBounds(), Rect::of(-1, -1, 62, 62));
    shape.beginGradientFill(GradientType::Linear, {{0, 0.7, 30}, {0, 0.7, 300}}, {960, 1600, 1.5708, 25, 0});
    shape.drawRect(-100, -100, 10, 10);
    EXPECT_TRUE(shape.hitsContent({-95, -95}));
    // The rectangle was recorded last, so the fill is the command before it. Its second stop was
    // given as 300 and is held to 255.
    const auto& fill = std::get<draw::BeginFill>(shape.commands()[shape.commands().size() - 2]).fill;
    EXPECT_EQ(std::get<GradientFill>(fill).stops[1].ratio, 255);
    shape.drawCircle(0, 0, -3);
    const auto drawn = shape.changeStamp();
    shape.clear();
    EXPECT_TRUE(shape.commands().empty());
    EXPECT_TRUE(shape.contentBounds().empty) << "the kept bounds go with the drawing";
    EXPECT_NE(shape.changeStamp(), drawn);
}

} // namespace
} // namespace runtime
