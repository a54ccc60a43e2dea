#include "render/TextPainter.h"

#include <algorithm>
#include <pango/pangocairo.h>

namespace render {

namespace {

// Enough for every label of a busy screen, small enough to never matter.
constexpr std::size_t maxCachedLayouts = 512;

std::string keyOf(const std::string& text, const TextStyle& s) {
    std::string key = s.font;
    key += '\x1f' + std::to_string(s.size) + '\x1f' + std::to_string(s.bold) + '\x1f' +
           std::to_string(static_cast<int>(s.align)) + '\x1f' + std::to_string(s.wrap) + '\x1f' +
           std::to_string(s.wrap ? s.width : 0.0) + '\x1f';
    key += text;
    return key;
}

} // namespace

struct TextPainter::Entry {
    PangoLayout* layout = nullptr;
    std::list<std::string>::iterator position;
    ~Entry() { g_object_unref(layout); }
};

TextPainter::TextPainter() {
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Metrics that do not depend on the device keep one layout valid under
    // any transform, so cached layouts can be drawn scaled or rotated.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

TextPainter::~TextPainter() {
    cache_.clear();
    g_object_unref(context_);
}

std::string TextPainter::bullets(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // One bullet per code point: count every byte that starts one.
        if ((c & 0xC0) != 0x80) {
            out += "\u2022";
        }
    }
    return out;
}

PangoLayout* TextPainter::layoutFor(const std::string& text, const TextStyle& style) {
    const std::string key = keyOf(text, style);
    if (auto it = cache_.find(key); it != cache_.end()) {
        order_.splice(order_.begin(), order_, it->second->position);
        return it->second->layout;
    }
    if (cache_.size() >= maxCachedLayouts) {
        cache_.erase(order_.back());
        order_.pop_back();
    }
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* font = pango_font_description_from_string(style.font.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, std::max(1.0, style.size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    if (style.wrap) {
        pango_layout_set_width(layout, static_cast<int>(std::max(1.0, style.width) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        const PangoAlignment align[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
        pango_layout_set_alignment(layout, align[static_cast<int>(style.align)]);
    }
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    auto entry = std::make_unique<Entry>();
    entry->layout = layout;
    order_.push_front(key);
    entry->position = order_.begin();
    cache_.emplace(key, std::move(entry));
    return layout;
}

double TextPainter::alignOffset(PangoLayout* layout, const TextStyle& style) const {
    if (style.wrap || style.align == TextStyle::Align::Left) {
        return 0.0;
    }
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    const double room = style.width - width;
    return style.align == TextStyle::Align::Center ? room / 2 : room;
}

void TextPainter::draw(cairo_t* cr, const std::string& text, const TextStyle& style, Rgb fill, Rgb outline,
                       double alpha) {
    if (text.empty()) {
        return;
    }
    PangoLayout* layout = layoutFor(text, style);
    cairo_save(cr);
    const double margin = style.outlineWidth + 1;
    cairo_rectangle(cr, -margin, -margin, style.width + 2 * margin, style.height + 2 * margin);
    cairo_clip(cr);
    cairo_move_to(cr, alignOffset(layout, style), 0);
    if (style.outlineColor && style.outlineWidth > 0) {
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, alpha);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, alignOffset(layout, style), 0);
    }
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, alpha);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

void TextPainter::drawCaret(cairo_t* cr, const std::string& text, const TextStyle& style, Rgb colour,
                            double alpha) {
    PangoLayout* layout = layoutFor(text.empty() ? std::string(" ") : text, style);
    PangoRectangle caret{};
    pango_layout_get_cursor_pos(layout, text.empty() ? 0 : static_cast<int>(text.size()), &caret, nullptr);
    const double x = alignOffset(layout, style) + static_cast<double>(caret.x) / PANGO_SCALE;
    const double top = static_cast<double>(caret.y) / PANGO_SCALE;
    const double height = static_cast<double>(caret.height) / PANGO_SCALE;
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
    cairo_rectangle(cr, x, top, std::max(1.0, style.size / 14), height);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::pair<double, double> TextPainter::measure(const std::string& text, const TextStyle& style) {
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layoutFor(text, style), &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

} // namespace render
