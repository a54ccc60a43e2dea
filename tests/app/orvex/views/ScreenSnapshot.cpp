/*
 * Draws a stage once into an image, saves it as a PNG and answers what can be seen in it. The
 * constructor finishes the drawing, so drawnAt samples pixels of that one frame and never draws
 * again. cutTexts needs no frame: it walks the node tree and measures the texts with a painter of
 * its own.
 */
#include "ScreenSnapshot.h"

#include "render/TextPainter.h"
#include "runtime/display/TextField.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace orvex::test {

namespace {

constexpr double smallestFit = 2.0 / 3.0;

bool shown(const runtime::Node& node) {
    // Climbs past the node the search began at, so a hidden or fully transparent ancestor anywhere
    // above also hides the text.
    for (const auto* at = &node; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

void collectCut(const runtime::Node& node, render::TextPainter& painter, std::vector<std::string>& out) {
    if (const auto* field = dynamic_cast<const runtime::TextField*>(&node)) {
        if (shown(*field) && !field->text().empty()) {
            const render::TextPainter::Box box{field->fieldWidth(), field->fieldHeight()};
            const auto [width, height] = painter.measure(field->displayText(), field->format(), box);
            // A wrapped text gets one unit of slack in height; a single line is judged by width
            // alone. In a box 100 wide a line of 160 counts as cut (106.7 > 100), one of 140 does
            // not (93.3).
            const bool cut =
                field->format().wordWrap ? height > box.height + 1 : width * smallestFit > box.width;
            if (cut) {
                out.push_back(field->name() + ": " + field->text());
            }
        }
    }
    if (const auto* container = dynamic_cast<const runtime::Container*>(&node)) {
        for (const auto& child : container->children()) {
            collectCut(*child, painter, out);
        }
    }
}

} // namespace

ScreenSnapshot::ScreenSnapshot(const runtime::Stage& stage, const std::string& name)
    : renderer_(static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight())) {
    renderer_.setBackground(background);
    renderer_.draw(stage);
    std::filesystem::create_directories(SCREENS_SNAPSHOT_DIR);
    EXPECT_TRUE(renderer_.image().writePng(std::filesystem::path(SCREENS_SNAPSHOT_DIR) / (name + ".png")));
}

bool ScreenSnapshot::drawnAt(const runtime::Node& node) const {
    const auto box = node.boundsIn(nullptr);
    const auto p = renderer_.image().pixel(static_cast<int>(box.x + box.width / 2),
                                           static_cast<int>(box.y + box.height / 2));
    return p.r != ((background >> 16) & 0xFF) || p.g != ((background >> 8) & 0xFF) ||
           p.b != (background & 0xFF);
}

std::vector<std::string> ScreenSnapshot::cutTexts(const runtime::Node& node) {
    render::TextPainter painter;
    std::vector<std::string> out;
    collectCut(node, painter, out);
    return out;
}

} // namespace orvex::test
