/*
 * Replays a shape's command list against a Cairo context through one functor with an overload for
 * each command type, picked by std::visit. Path commands add to Cairo's current path, and style
 * commands first paint what has gathered under the old style, so paint needs one more flush after
 * its last command. For masks the same functor runs without style commands or flushes, which
 * leaves the bare outlines in the caller's path.
 */
#include "render/ShapePainter.h"

#include "render/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace render {

namespace {

// Gradients are defined on a square of this side centred on the origin and
// stretched onto their box, as the art tools that made the art do.
constexpr double gradientSquare = 1638.4;

const runtime::ColorTransform noColourChange{};

// Holds only the current styles; the geometry gathers in the context itself. The transform is kept
// by reference, so it must outlive the replay.
class Replay {
public:
    Replay(cairo_t* cr, const runtime::ColorTransform& ct, double alpha)
        : cr_(cr)
        , ct_(ct)
        , alpha_(alpha) {}

    void operator()(const runtime::draw::BeginFill& c) {
        // The waiting path belongs to the old fill, so it has to be painted before the fill is
        // replaced.
        flush();
        fill_ = c.fill;
    }
    void operator()(const runtime::draw::EndFill&) {
        flush();
        fill_.reset();
    }
    void operator()(const runtime::draw::SetLineStyle& c) {
        flush();
        line_ = c.style;
    }
    void operator()(const runtime::draw::MoveTo& c) { cairo_move_to(cr_, c.x, c.y); }
    void operator()(const runtime::draw::LineTo& c) { lineTo(c.x, c.y); }
    void operator()(const runtime::draw::CurveTo& c) {
        double x0 = 0;
        double y0 = 0;
        // With no current point Cairo would start the curve at its first control point, so the
        // origin is set as the start.
        if (!cairo_has_current_point(cr_)) {
            cairo_move_to(cr_, 0, 0);
        }
        // From (0,0) with control (30,0) to (30,30), the cubic's control points come out as (20,0)
        // and (30,10).
        cairo_get_current_point(cr_, &x0, &y0);
        // A quadratic through one control point as the equivalent cubic.
        cairo_curve_to(cr_, x0 + 2.0 / 3.0 * (c.controlX - x0), y0 + 2.0 / 3.0 * (c.controlY - y0),
                       c.x + 2.0 / 3.0 * (c.controlX - c.x), c.y + 2.0 / 3.0 * (c.controlY - c.y), c.x, c.y);
    }
    void operator()(const runtime::draw::ClosePath&) { cairo_close_path(cr_); }
    void operator()(const runtime::draw::Rectangle& c) { cairo_rectangle(cr_, c.x, c.y, c.width, c.height); }
    void operator()(const runtime::draw::RoundRect& c) {
        // The command gives whole corner widths and heights, and roundedRectangle takes radii,
        // hence the halves.
        ShapePainter::roundedRectangle(cr_, c.x, c.y, c.width, c.height, c.ellipseWidth / 2,
                                       c.ellipseHeight / 2);
    }
    void operator()(const runtime::draw::Circle& c) {
        // Without a new sub-path Cairo would draw a line from the current point to the start of
        // the arc.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, c.x, c.y, std::max(0.0, c.radius), 0, 2 * std::numbers::pi);
        cairo_close_path(cr_);
    }
    void operator()(const runtime::draw::Ellipse& c) {
        // Scaling by zero would put the context into an error state, after which it draws nothing
        // more.
        if (c.width <= 0 || c.height <= 0) {
            return;
        }
        cairo_save(cr_);
        cairo_translate(cr_, c.x + c.width / 2, c.y + c.height / 2);
        cairo_scale(cr_, c.width / 2, c.height / 2);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr_);
        // Points are fixed in place as they are added, so undoing the scale keeps the ellipse but
        // stops a later outline from being stretched with it.
        cairo_restore(cr_);
    }

    // Fills and outlines what was drawn since the last change of style.
    void flush() {
        // The fill preserves the path because the outline runs along the same one, and comes
        // second so that it lies on top.
        if (fill_) {
            setFillSource();
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill_preserve(cr_);
        }
        // A negative thickness draws no outline, and zero is the hairline case below.
        if (line_ && line_->thickness >= 0) {
            Paint::of(line_->rgb, line_->alpha, ct_).setSource(cr_, alpha_);
            // Hairlines (thickness 0) stay one pixel wide whatever the scale.
            double width = line_->thickness;
            if (width == 0) {
                double dx = 1;
                double dy = 0;
                // One device pixel is measured in user units: at a scale of 4 it gives a width of
                // 0.25.
                cairo_device_to_user_distance(cr_, &dx, &dy);
                width = std::hypot(dx, dy);
            }
            cairo_set_line_width(cr_, width);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr_);
        }
        // Emptied here so that the next style does not paint these outlines again.
        cairo_new_path(cr_);
    }

private:
    void lineTo(double x, double y) {
        // Cairo treats a line without a current point as a plain move, which would lose the
        // segment, so it starts from the origin.
        if (!cairo_has_current_point(cr_)) {
            cairo_move_to(cr_, 0, 0);
        }
        cairo_line_to(cr_, x, y);
    }

    // Call only while a fill is set, since the optional is read unchecked.
    void setFillSource() {
        if (const auto* solid = std::get_if<runtime::SolidFill>(&*fill_)) {
            Paint::of(solid->rgb, solid->alpha, ct_).setSource(cr_, alpha_);
            return;
        }
        cairo_pattern_t* pattern =
            ShapePainter::gradientPattern(std::get<runtime::GradientFill>(*fill_), ct_, alpha_);
        cairo_set_source(cr_, pattern);
        // The context holds its own reference to its source, so the one gained by creating the
        // pattern is given up here.
        cairo_pattern_destroy(pattern);
    }

    cairo_t* cr_;
    const runtime::ColorTransform& ct_;
    double alpha_;
    std::optional<runtime::Fill> fill_;
    std::optional<runtime::LineStyle> line_;
};

} // namespace

void ShapePainter::paint(cairo_t* cr, const runtime::Shape& shape, const runtime::ColorTransform& ct,
                         double alpha) {
    // Restores the caller's source, line settings and fill rule, but not its path: Cairo keeps
    // that outside the saved state, so any path the caller had is gone.
    cairo_save(cr);
    cairo_new_path(cr);
    Replay replay(cr, ct, alpha);
    for (const auto& command : shape.commands()) {
        std::visit(replay, command);
    }
    // No style command follows the last run of paths, so it is painted here.
    replay.flush();
    cairo_restore(cr);
}

// Neither clears nor saves, so the outlines of several shapes can gather in one path.
void ShapePainter::appendPath(cairo_t* cr, const runtime::Shape& shape) {
    Replay geometry(cr, noColourChange, 1);
    for (const auto& command : shape.commands()) {
        std::visit(
            [&geometry](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                // Style commands only matter for painting.
                if constexpr (!std::is_same_v<C, runtime::draw::BeginFill> &&
                              !std::is_same_v<C, runtime::draw::EndFill> &&
                              !std::is_same_v<C, runtime::draw::SetLineStyle>) {
                    geometry(c);
                }
            },
            command);
    }
}

void ShapePainter::roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double rx,
                                    double ry) {
    // Radii stop at half a side so that corners never overlap: 15 by 15 on a 100 by 20 box becomes
    // 15 by 10.
    rx = std::clamp(rx, 0.0, width / 2);
    ry = std::clamp(ry, 0.0, height / 2);
    // Square corners need no arcs, and a zero radius could not be used as a scale below.
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, width, height);
        return;
    }
    const double half = std::numbers::pi / 2;
    // Adds a quarter of a unit circle stretched to the radii. Cairo joins each arc to the previous
    // point with a line, which draws the straight sides, so the corners must be called in order
    // around the box.
    const auto corner = [cr, rx, ry](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + std::numbers::pi / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(x + width - rx, y + ry, -half);
    corner(x + width - rx, y + height - ry, 0);
    corner(x + rx, y + height - ry, half);
    corner(x + rx, y + ry, std::numbers::pi);
    cairo_close_path(cr);
}

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* ShapePainter::gradientPattern(const runtime::GradientFill& fill,
                                               const runtime::ColorTransform& ct, double alpha) {
    const double half = gradientSquare / 2;
    cairo_pattern_t* pattern = fill.type == runtime::GradientType::Linear
                                   ? cairo_pattern_create_linear(-half, 0, half, 0)
                                   : cairo_pattern_create_radial(0, 0, 0, 0, 0, half);
    auto stops = fill.stops;
    // Stops sharing a ratio keep their given order, which decides the colour on each side of a
    // hard edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.ratio < b.ratio; });
    for (const auto& stop : stops) {
        const Paint paint = Paint::of(stop.rgb, stop.alpha, ct);
        // Ratios run from 0 to 255, so 51 lands at 0.2; values outside are held at the ends.
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.ratio, 0, 255) / 255.0, paint.r, paint.g,
                                          paint.b, paint.a * alpha);
    }
    const auto& box = fill.box;
    cairo_matrix_t toUser;
    // Cairo applies the step added last first, so a point is scaled, rotated, then moved to the
    // box's centre. For a width of 200 the square's edge at 819.2 lands 100 from the centre.
    cairo_matrix_init_translate(&toUser, box.tx + box.width / 2, box.ty + box.height / 2);
    cairo_matrix_rotate(&toUser, box.rotation);
    // The small floor keeps a box of no width or height from making a matrix that cannot be
    // inverted.
    cairo_matrix_scale(&toUser, std::max(box.width, 1e-6) / gradientSquare,
                       std::max(box.height, 1e-6) / gradientSquare);
    // Cairo wants the opposite direction: from user space to the pattern's.
    if (cairo_matrix_invert(&toUser) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_set_matrix(pattern, &toUser);
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    return pattern;
}

} // namespace render
