#pragma once

#include "runtime/display/ColorTransform.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace runtime {

enum class TweenProperty {
    X,
    Y,
    Alpha,
    ScaleX,
    ScaleY,
    Width,
    Height,
    Color,      // the colour transform (tint, brightness, exposure)
    Saturation, // of the first colour-matrix filter
    Brightness, // of the first colour-matrix filter
    GlowColor,
    GlowAlpha,
    GlowBlurX,
    GlowBlurY,
    GlowStrength,
};

// What a tween moves and where to: absolute end values or relative ("by")
// changes, built fluently: TweenProps().x(100).byY(-20).alpha(0).
class TweenProps {
public:
    struct Scalar {
        TweenProperty property;
        double value;
        bool relative;
    };
    // A quadratic path for x and y: through the control point's pull, or
    // through the point itself at the halfway mark.
    struct Curve {
        double x;
        double y;
        bool through;
    };

    TweenProps& to(TweenProperty property, double value);
    TweenProps& by(TweenProperty property, double delta);
    TweenProps& x(double value) { return to(TweenProperty::X, value); }
    TweenProps& y(double value) { return to(TweenProperty::Y, value); }
    TweenProps& byX(double delta) { return by(TweenProperty::X, delta); }
    TweenProps& byY(double delta) { return by(TweenProperty::Y, delta); }
    TweenProps& alpha(double value) { return to(TweenProperty::Alpha, value); }
    TweenProps& scaleX(double value) { return to(TweenProperty::ScaleX, value); }
    TweenProps& scaleY(double value) { return to(TweenProperty::ScaleY, value); }
    TweenProps& scale(double value) { return scaleX(value).scaleY(value); }
    TweenProps& width(double value) { return to(TweenProperty::Width, value); }
    TweenProps& height(double value) { return to(TweenProperty::Height, value); }
    TweenProps& colorTransform(const ColorTransform& end);
    TweenProps& tint(std::uint32_t rgb, double amount) {
        return colorTransform(ColorTransform::tint(rgb, amount));
    }
    TweenProps& colorMatrix(double saturation, double brightness);
    TweenProps& glow(std::uint32_t rgb, double alpha, double blurX, double blurY, double strength);
    TweenProps& curveVia(double controlX, double controlY);
    TweenProps& curveThrough(double pointX, double pointY);

    const std::vector<Scalar>& scalars() const { return scalars_; }
    const std::optional<ColorTransform>& color() const { return color_; }
    const std::optional<std::uint32_t>& glowColor() const { return glowColor_; }
    const std::optional<Curve>& curve() const { return curve_; }

    bool touches(TweenProperty property) const;
    // Leaves out one property; true when nothing is left.
    bool drop(TweenProperty property);
    bool empty() const { return scalars_.empty() && !color_ && !glowColor_; }

private:
    std::vector<Scalar> scalars_;
    std::optional<ColorTransform> color_;
    std::optional<std::uint32_t> glowColor_;
    std::optional<Curve> curve_;
};

} // namespace runtime
