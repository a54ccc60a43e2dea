#pragma once

#include "render/Paint.h"
#include "runtime/display/TextFormat.h"

#include <cairo.h>
#include <list>
#include <memory>
#include <pango/pango-layout.h>
#include <string>
#include <unordered_map>
#include <utility>

namespace render {

// Lays text out with Pango (fonts found through fontconfig) and draws it
// into a Cairo context. Layouts are kept between frames, keyed by text and
// format, because shaping is the costly part of drawing a label.
class TextPainter {
public:
    // The field's box (0, 0, width, height) in the current user space.
    struct Box {
        double width = 100;
        double height = 20;
    };

    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws `text` clipped to the box, a single line too wide for it smaller;
    // colours come already transformed.
    void draw(cairo_t* cr, const std::string& text, const runtime::TextFormat& format, Box box, Paint fill,
              Paint outline);
    // A caret after the last character, as an input field with focus shows.
    void drawCaret(cairo_t* cr, const std::string& text, const runtime::TextFormat& format, Box box,
                   Paint colour);
    // Logical size of the laid-out text.
    std::pair<double, double> measure(const std::string& text, const runtime::TextFormat& format, Box box);

private:
    struct Entry;
    // How a line wider than its box is drawn: scaled, then moved by left and top.
    struct Fit {
        double scale = 1;
        double left = 0;
        double top = 0;
    };
    Fit fitOf(PangoLayout* layout, const runtime::TextFormat& format, Box box) const;
    PangoLayout* layoutFor(const std::string& text, const runtime::TextFormat& format, Box box);
    // Left offset of a single-line text inside its box for the alignment.
    double alignOffset(PangoLayout* layout, const runtime::TextFormat& format, Box box) const;

    PangoContext* context_ = nullptr;
    std::list<std::string> order_; // most recently used first
    std::unordered_map<std::string, std::unique_ptr<Entry>> cache_;
};

} // namespace render
