#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace runtime {

struct GradientStop {
    std::uint32_t rgb = 0;
    double alpha = 1;
    int ratio = 0; // 0..255 along the gradient
};

// The gradient's square (or circle) mapped onto a box of this size, rotated
// (radians) and moved.
struct GradientBox {
    double width = 100;
    double height = 100;
    double rotation = 0;
    double tx = 0;
    double ty = 0;
};

enum class GradientType { Linear, Radial };

struct SolidFill {
    std::uint32_t rgb = 0;
    double alpha = 1;
};

struct GradientFill {
    GradientType type = GradientType::Linear;
    std::vector<GradientStop> stops;
    GradientBox box;
};

using Fill = std::variant<SolidFill, GradientFill>;

struct LineStyle {
    double thickness = 1;
    std::uint32_t rgb = 0;
    double alpha = 1;
};

// The drawing commands a shape stores for the renderer, in order.
namespace draw {

struct BeginFill {
    Fill fill;
};
struct EndFill {};
// No style means no outline from here on.
struct SetLineStyle {
    std::optional<LineStyle> style;
};
struct MoveTo {
    double x, y;
};
struct LineTo {
    double x, y;
};
// A quadratic curve through one control point.
struct CurveTo {
    double controlX, controlY, x, y;
};
struct ClosePath {};
struct Rectangle {
    double x, y, width, height;
};
struct RoundRect {
    double x, y, width, height, ellipseWidth, ellipseHeight;
};
struct Circle {
    double x, y, radius;
};
struct Ellipse {
    double x, y, width, height;
};

} // namespace draw

using ShapeCommand = std::variant<draw::BeginFill, draw::EndFill, draw::SetLineStyle, draw::MoveTo,
                                  draw::LineTo, draw::CurveTo, draw::ClosePath, draw::Rectangle,
                                  draw::RoundRect, draw::Circle, draw::Ellipse>;

} // namespace runtime
