#pragma once

#include "render/TextStyle.h"

#include <cairo.h>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace render {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// Lays text out with Pango (fonts found through fontconfig) and draws it
// into a Cairo context. Layouts are kept between frames, keyed by text and
// style, because shaping is the costly part of drawing a label.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws `text` in the box (0, 0, width, height) of the current user
    // space, clipped to it; colours are given already transformed.
    void draw(cairo_t* cr, const std::string& text, const TextStyle& style, Rgb fill, Rgb outline,
              double alpha);
    // Draws a caret after the last character, as an input field with focus shows.
    void drawCaret(cairo_t* cr, const std::string& text, const TextStyle& style, Rgb colour, double alpha);
    // Logical size of the laid-out text, for tests and auto-sizing callers.
    std::pair<double, double> measure(const std::string& text, const TextStyle& style);

    static std::string bullets(const std::string& text);

private:
    struct Entry;
    PangoLayout* layoutFor(const std::string& text, const TextStyle& style);
    // Left offset of the text inside its box for the style's alignment.
    double alignOffset(PangoLayout* layout, const TextStyle& style) const;

    PangoContext* context_ = nullptr;
    std::list<std::string> order_; // most recently used first
    std::unordered_map<std::string, std::unique_ptr<Entry>> cache_;
};

} // namespace render
