/*
 * Drawing calls are recorded as a list of commands, and geometry is read back later by walking
 * that list. Both add and clear end in edited, which drops the cached bounds and reports the
 * change. walk turns the commands into bounding boxes, each with the fill and line in force;
 * contentBounds joins them into a cached box, while hitsContent tests a point against them afresh
 * on each call.
 */
#include "runtime/display/Shape.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// Walks the commands once, tracking the pen and the fill, and reports each
// piece of geometry with whether it is filled and how thick its outline is.
template <class Visit>
void walk(const std::vector<ShapeCommand>& commands, Visit&& visit) {
    bool filled = false;
    double line = 0;
    Point pen;
    Rect path;
    // Moves, lines and curves gather in one box until the fill changes or the commands end, and
    // are then reported as a single piece.
    auto flushPath = [&] {
        if (!path.empty) {
            visit(path, filled, line);
        }
        path = Rect{};
    };
    // A box of zero size is not empty, so united takes the point in.
    auto extend = [&](Point p) { path = path.united(Rect::of(p.x, p.y, 0, 0)); };
    for (const auto& command : commands) {
        if (std::get_if<draw::BeginFill>(&command)) {
            flushPath();
            filled = true;
        } else if (std::get_if<draw::EndFill>(&command)) {
            flushPath();
            filled = false;
        } else if (const auto* style = std::get_if<draw::SetLineStyle>(&command)) {
            line = style->style ? style->style->thickness : 0;
        } else if (const auto* move = std::get_if<draw::MoveTo>(&command)) {
            pen = {move->x, move->y};
            extend(pen);
        } else if (const auto* to = std::get_if<draw::LineTo>(&command)) {
            // The pen outlives a flush, so the start of the line has to be added again: after a
            // beginFill the box is empty although the pen is still in place.
            extend(pen);
            pen = {to->x, to->y};
            extend(pen);
        } else if (const auto* curve = std::get_if<draw::CurveTo>(&command)) {
            // The control point bounds the curve from outside: safe, if a little generous.
            extend(pen);
            extend({curve->controlX, curve->controlY});
            pen = {curve->x, curve->y};
            extend(pen);
        } else if (std::get_if<draw::ClosePath>(&command)) {
            // A closing line between two points already in the box cannot widen it.
            continue;
        } else if (const auto* r = std::get_if<draw::Rectangle>(&command)) {
            visit(Rect::of(r->x, r->y, r->width, r->height), filled, line);
        } else if (const auto* rr = std::get_if<draw::RoundRect>(&command)) {
            visit(Rect::of(rr->x, rr->y, rr->width, rr->height), filled, line);
        } else if (const auto* c = std::get_if<draw::Circle>(&command)) {
            // A circle is given by its centre: x 10 with radius 5 spans 5 to 15. An ellipse is
            // given by the corner of its box.
            visit(Rect::of(c->x - c->radius, c->y - c->radius, 2 * c->radius, 2 * c->radius), filled, line);
        } else if (const auto* e = std::get_if<draw::Ellipse>(&command)) {
            visit(Rect::of(e->x, e->y, e->width, e->height), filled, line);
        }
    }
    // Reports a path that no endFill closed off.
    flushPath();
}

// One NaN or infinity in a command would spoil the joined bounds, so callers drop the whole
// command.
bool finiteAll(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

void Shape::edited() {
    // The cache goes first, so whatever markChanged sets off measures the new commands.
    bounds_.reset();
    markChanged();
}

void Shape::add(ShapeCommand command) {
    commands_.push_back(std::move(command));
    edited();
}

void Shape::beginFill(std::uint32_t rgb, double alpha) {
    // Only the low 24 bits are kept, so 0xFF336699 is stored as 0x336699; opacity comes from alpha
    // alone.
    add(draw::BeginFill{SolidFill{rgb & 0xFFFFFF, alpha}});
}

void Shape::beginGradientFill(GradientType type, std::vector<GradientStop> stops, GradientBox box) {
    for (auto& stop : stops) {
        // Out-of-range stops are pulled to the nearest end: 300 becomes 255.
        stop.ratio = std::clamp(stop.ratio, 0, 255);
    }
    add(draw::BeginFill{GradientFill{type, std::move(stops), box}});
}

void Shape::endFill() {
    add(draw::EndFill{});
}

void Shape::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    // A negative thickness becomes 0, which contentBounds treats as no outline.
    add(draw::SetLineStyle{LineStyle{std::max(thickness, 0.0), rgb & 0xFFFFFF, alpha}});
}

void Shape::noLineStyle() {
    // An empty style reads as thickness 0 in walk, and later pieces count only if they are filled.
    add(draw::SetLineStyle{std::nullopt});
}

void Shape::moveTo(double x, double y) {
    if (finiteAll({x, y})) {
        add(draw::MoveTo{x, y});
    }
}

void Shape::lineTo(double x, double y) {
    if (finiteAll({x, y})) {
        add(draw::LineTo{x, y});
    }
}

void Shape::curveTo(double controlX, double controlY, double x, double y) {
    if (finiteAll({controlX, controlY, x, y})) {
        add(draw::CurveTo{controlX, controlY, x, y});
    }
}

void Shape::closePath() {
    add(draw::ClosePath{});
}

void Shape::drawRect(double x, double y, double width, double height) {
    if (finiteAll({x, y, width, height})) {
        // Negative sizes are recorded as given; Rect::of turns them round when the shape is
        // measured.
        add(draw::Rectangle{x, y, width, height});
    }
}

void Shape::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                          double ellipseHeight) {
    if (finiteAll({x, y, width, height, ellipseWidth, ellipseHeight})) {
        add(draw::RoundRect{x, y, width, height, ellipseWidth, ellipseHeight});
    }
}

void Shape::drawCircle(double x, double y, double radius) {
    // A negative radius is refused rather than turned round, as negative widths are.
    if (finiteAll({x, y, radius}) && radius >= 0) {
        add(draw::Circle{x, y, radius});
    } else {
        Log::warn("Shape", "drawCircle", "bad circle ignored");
    }
}

void Shape::drawEllipse(double x, double y, double width, double height) {
    if (finiteAll({x, y, width, height})) {
        add(draw::Ellipse{x, y, width, height});
    }
}

void Shape::clear() {
    commands_.clear();
    edited();
}

Rect Shape::contentBounds() const {
    // Measured on the first request after an edit and kept until the next one. A shape with no
    // visible piece caches an empty box.
    if (!bounds_) {
        Rect bounds;
        walk(commands_, [&bounds](const Rect& piece, bool filled, double line) {
            if (filled || line > 0) {
                // Half of the outline lies outside the path, so a box 10 wide with a line of 4
                // measures 14.
                bounds = bounds.united(piece.grown(line / 2));
            }
        });
        bounds_ = bounds;
    }
    return *bounds_;
}

bool Shape::hitsContent(Point local) const {
    bool hit = false;
    walk(commands_, [&](const Rect& piece, bool filled, double) {
        // Outlines take no taps, and the test is against each piece's box: a filled circle of
        // radius 10 at 0, 0 is hit at (9, 9).
        if (filled && piece.contains(local)) {
            hit = true;
        }
    });
    return hit;
}

} // namespace runtime
