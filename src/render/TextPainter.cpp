/*
 * Turns text into Pango layouts and paints them with Cairo. Drawing, the caret and measuring all
 * go through layoutFor, which finds or builds a layout and, once the cache is full, drops the one
 * unused for longest. fitOf then tells how far a line too wide for its box shrinks, and
 * alignOffset corrects for a layout wider than the box. The cache owns the layouts, so a pointer
 * from layoutFor must not be kept past the next layoutFor call.
 */
#include "render/TextPainter.h"

#include <algorithm>
#include <pango/pangocairo.h>

namespace render {

namespace {

// Enough for every label of a busy screen, small enough to never matter.
constexpr std::size_t maxCachedLayouts = 512;

bool wraps(const runtime::TextFormat& f) {
    return f.wordWrap;
}

// Colours and outline are left out, as they are applied while drawing. The box width counts as 0
// for left-aligned text that does not wrap, so such a label shares one layout across boxes. A new
// format field that changes the layout must be added here, or a stale layout comes back.
std::string keyOf(const std::string& text, const runtime::TextFormat& f, TextPainter::Box box) {
    std::string key = f.font;
    const bool boxMatters = wraps(f) || f.align != runtime::TextAlign::Left;
    for (double number : {f.size, f.letterSpacing, boxMatters ? box.width : 0.0}) {
        key.push_back('\x1f');
        key.append(std::to_string(number));
    }
    key.push_back('\x1f');
    // One character packs the style: bold adds 1, italic 2 and the alignment's number times 4, so
    // bold centred text gives 1 + 4, the character '5'.
    key.push_back(static_cast<char>('0' + f.bold + 2 * f.italic + 4 * static_cast<int>(f.align)));
    key.push_back('\x1f');
    key.append(text);
    return key;
}

// The caller frees the result. The weight, style and size set here replace any named in the font
// string; the size is in pixels, not points.
PangoFontDescription* fontOf(const runtime::TextFormat& f) {
    PangoFontDescription* font = pango_font_description_from_string(f.font.c_str());
    pango_font_description_set_weight(font, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(font, std::max(1.0, f.size) * PANGO_SCALE);
    return font;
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

PangoLayout* TextPainter::layoutFor(const std::string& text, const runtime::TextFormat& format, Box box) {
    const std::string key = keyOf(text, format, box);
    if (auto it = cache_.find(key); it != cache_.end()) {
        order_.splice(order_.begin(), order_, it->second->position);
        return it->second->layout;
    }
    if (cache_.size() >= maxCachedLayouts) {
        // The map entry goes first, since the key to erase by lives in the list's last node.
        cache_.erase(order_.back());
        order_.pop_back();
    }
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* font = fontOf(format);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    if (format.letterSpacing != 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(
            attributes, pango_attr_letter_spacing_new(static_cast<int>(format.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    const PangoAlignment align[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(layout, align[static_cast<int>(format.align)]);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    // Pango reads a width of -1 as no width, so the floor of one pixel keeps wrapping on for an
    // empty or negative box.
    const int boxWidth = static_cast<int>(std::max(1.0, box.width) * PANGO_SCALE);
    if (wraps(format)) {
        pango_layout_set_width(layout, boxWidth);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else if (format.align != runtime::TextAlign::Left) {
        // Each line aligns within the box, or within the longest line when
        // that is wider: text that does not wrap never breaks.
        int natural = 0;
        pango_layout_get_size(layout, &natural, nullptr);
        // A set width also lets Pango break lines, so it stays a pixel above the longest one: an
        // 80 px line in a 50 px box gets 81 px.
        pango_layout_set_width(layout, std::max(boxWidth, natural + PANGO_SCALE));
    }
    auto entry = std::make_unique<Entry>();
    entry->layout = layout;
    order_.push_front(key);
    entry->position = order_.begin();
    cache_.emplace(key, std::move(entry));
    return layout;
}

TextPainter::Fit TextPainter::fitOf(PangoLayout* layout, const runtime::TextFormat& format, Box box) const {
    if (wraps(format)) {
        return {};
    }
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const double natural = logical.width;
    if (natural <= box.width || natural <= 0) {
        return {};
    }
    // A line too wide for its box is drawn smaller, kept at the middle of its
    // height, so that no label runs past its button in any language.
    const double scale = box.width / natural;
    // An 80 px line in a 50 px box has scale 0.625, so with a height of 20 it moves down 0.375 *
    // 20 / 2 = 3.75. Below, logical.x is where alignment put the text, taken off to start it at 0.
    const double top = (1 - scale) * logical.height / 2;
    const double left = -logical.x * scale;
    return {scale, left, top};
}

double TextPainter::alignOffset(PangoLayout* layout, const runtime::TextFormat& format, Box box) const {
    if (wraps(format) || format.align == runtime::TextAlign::Left) {
        return 0.0;
    }
    // Negative when the layout was widened past the box. A 49.5 px line in a 50 px box has a 50.5
    // px layout, so right-aligned text moves back 0.5 px and centred text 0.25.
    const double room = box.width - static_cast<double>(pango_layout_get_width(layout)) / PANGO_SCALE;
    return format.align == runtime::TextAlign::Center ? room / 2 : room;
}

void TextPainter::draw(cairo_t* cr, const std::string& text, const runtime::TextFormat& format, Box box,
                       Paint fill, Paint outline) {
    if (text.empty()) {
        return;
    }
    PangoLayout* layout = layoutFor(text, format, box);
    const Fit fit = fitOf(layout, format, box);
    cairo_save(cr);
    // The clip is set before any scaling, so it stays in box units; the margin leaves room for an
    // outline at the box's edge.
    const double margin = format.outlineWidth + 1;
    cairo_rectangle(cr, -margin, -margin, box.width + 2 * margin, box.height + 2 * margin);
    cairo_clip(cr);
    double left = alignOffset(layout, format, box);
    if (fit.scale != 1) {
        cairo_translate(cr, fit.left, fit.top);
        cairo_scale(cr, fit.scale, fit.scale);
        left = 0;
    }
    if (format.outlineWidth > 0) {
        cairo_move_to(cr, left, 0);
        pango_cairo_layout_path(cr, layout);
        outline.setSource(cr);
        // Half of a stroke falls inside the glyph, where the fill is painted over it, so a width
        // of 2 is stroked as 4 to show 2 outside.
        cairo_set_line_width(cr, format.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, left, 0);
    fill.setSource(cr);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

void TextPainter::drawCaret(cairo_t* cr, const std::string& text, const runtime::TextFormat& format, Box box,
                            Paint colour) {
    // An empty field still needs a line's height and alignment for its caret.
    PangoLayout* layout = layoutFor(text.empty() ? std::string(" ") : text, format, box);
    PangoRectangle caret{};
    // The index counts bytes, so text.size() is the end of the text, and 0 for an empty field.
    pango_layout_get_cursor_pos(layout, static_cast<int>(text.size()), &caret, nullptr);
    const Fit fit = fitOf(layout, format, box);
    double x = fit.left + fit.scale * static_cast<double>(caret.x) / PANGO_SCALE;
    // Shrunk text reaches the box's right edge, so its caret is held 2 px inside.
    if (fit.scale != 1) {
        // The caret follows the text drawn smaller to fit.
        x = std::min(x, box.width - 2);
    } else if (!text.empty() || format.align == runtime::TextAlign::Left) {
        x += alignOffset(layout, format, box);
    } else {
        // The added space has a width of its own that would shift the caret, so its place comes
        // from the box alone.
        x = format.align == runtime::TextAlign::Center ? box.width / 2 : box.width - 2;
    }
    cairo_save(cr);
    colour.setSource(cr);
    cairo_rectangle(cr, x, fit.top + fit.scale * static_cast<double>(caret.y) / PANGO_SCALE,
                    std::max(1.0, format.size / 14),
                    fit.scale * static_cast<double>(caret.height) / PANGO_SCALE);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Gives the size before fitOf shrinks anything: an 80 px line still measures 80 in a 50 px box.
// Wrapped text is measured after breaking.
std::pair<double, double> TextPainter::measure(const std::string& text, const runtime::TextFormat& format,
                                               Box box) {
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layoutFor(text, format, box), &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

} // namespace render
