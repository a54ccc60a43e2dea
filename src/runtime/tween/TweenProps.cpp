/*
 * Collects what a tween should change: plain numbers in one list, and the colour transform, glow
 * colour and curve as optional extras beside it. The setters return the object so calls can be
 * chained, and most of them pass through to(), which keeps at most one entry per property. A
 * running tween later asks touches() and shrinks its set with drop().
 */
#include "runtime/tween/TweenProps.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>

namespace runtime {

TweenProps& TweenProps::to(TweenProperty property, double value) {
    if (!std::isfinite(value)) {
        Log::warn("TweenProps", "to", "not a finite number; property left out");
        return *this;
    }
    // The latest call wins: x(100) followed by byX(20) leaves only the relative 20.
    std::erase_if(scalars_, [property](const Scalar& s) { return s.property == property; });
    scalars_.push_back({property, value, false});
    return *this;
}

TweenProps& TweenProps::by(TweenProperty property, double delta) {
    // Stored as an absolute entry first, which replaces an earlier one, then marked relative.
    to(property, delta);
    for (auto& scalar : scalars_) {
        if (scalar.property == property) {
            scalar.relative = true;
        }
    }
    return *this;
}

TweenProps& TweenProps::colorTransform(const ColorTransform& end) {
    color_ = end;
    return *this;
}

TweenProps& TweenProps::colorMatrix(double saturation, double brightness) {
    return to(TweenProperty::Saturation, saturation).to(TweenProperty::Brightness, brightness);
}

TweenProps& TweenProps::glow(std::uint32_t rgb, double alpha, double blurX, double blurY, double strength) {
    // Keeps the three colour channels only, so 0xFF3366CC becomes 0x3366CC.
    glowColor_ = rgb & 0xFFFFFF;
    return to(TweenProperty::GlowAlpha, alpha)
        .to(TweenProperty::GlowBlurX, blurX)
        .to(TweenProperty::GlowBlurY, blurY)
        .to(TweenProperty::GlowStrength, strength);
}

TweenProps& TweenProps::curveVia(double controlX, double controlY) {
    curve_ = Curve{controlX, controlY, false};
    return *this;
}

TweenProps& TweenProps::curveThrough(double pointX, double pointY) {
    curve_ = Curve{pointX, pointY, true};
    return *this;
}

bool TweenProps::touches(TweenProperty property) const {
    if (property == TweenProperty::Color) {
        return color_.has_value();
    }
    if (property == TweenProperty::GlowColor) {
        return glowColor_.has_value();
    }
    return std::any_of(scalars_.begin(), scalars_.end(),
                       [property](const Scalar& s) { return s.property == property; });
}

bool TweenProps::drop(TweenProperty property) {
    if (property == TweenProperty::Color) {
        color_.reset();
    } else if (property == TweenProperty::GlowColor) {
        glowColor_.reset();
    } else {
        std::erase_if(scalars_, [property](const Scalar& s) { return s.property == property; });
    }
    // The curve needs both axes, so losing one ends it; the other axis, if it has a target, goes
    // on in a straight line.
    if (property == TweenProperty::X || property == TweenProperty::Y) {
        curve_.reset();
    }
    return empty();
}

} // namespace runtime
