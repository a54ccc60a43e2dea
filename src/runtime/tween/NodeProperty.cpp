#include "runtime/tween/NodeProperty.h"

#include "runtime/display/Node.h"

namespace runtime {

GlowFilter& NodeProperty::glow(Node& node, std::uint32_t startColor) {
    if (auto* existing = node.filterOf<GlowFilter>()) {
        return *existing;
    }
    // A glow that appears starts from nothing in its final colour.
    auto filters = node.filters();
    filters.push_back(GlowFilter{startColor, 0, 0, 0, 0, 1, false, false});
    node.setFilters(std::move(filters));
    return *node.filterOf<GlowFilter>();
}

ColorMatrixFilter& NodeProperty::colorMatrix(Node& node) {
    if (auto* matrix = node.filterOf<ColorMatrixFilter>()) {
        return *matrix;
    }
    auto filters = node.filters();
    filters.push_back(ColorMatrixFilter{});
    node.setFilters(std::move(filters));
    return *node.filterOf<ColorMatrixFilter>();
}

double NodeProperty::read(Node& node, TweenProperty property, std::uint32_t glowColor) {
    switch (property) {
    case TweenProperty::X:
        return node.x();
    case TweenProperty::Y:
        return node.y();
    case TweenProperty::Alpha:
        return node.alpha();
    case TweenProperty::ScaleX:
        return node.scaleX();
    case TweenProperty::ScaleY:
        return node.scaleY();
    case TweenProperty::Width:
        return node.width();
    case TweenProperty::Height:
        return node.height();
    case TweenProperty::Saturation:
        return colorMatrix(node).saturation;
    case TweenProperty::Brightness:
        return colorMatrix(node).brightness;
    case TweenProperty::GlowAlpha:
        return glow(node, glowColor).alpha;
    case TweenProperty::GlowBlurX:
        return glow(node, glowColor).blurX;
    case TweenProperty::GlowBlurY:
        return glow(node, glowColor).blurY;
    case TweenProperty::GlowStrength:
        return glow(node, glowColor).strength;
    case TweenProperty::Color:
    case TweenProperty::GlowColor:
        break;
    }
    return 0;
}

void NodeProperty::write(Node& node, TweenProperty property, double value) {
    switch (property) {
    case TweenProperty::X:
        return node.setX(value);
    case TweenProperty::Y:
        return node.setY(value);
    case TweenProperty::Alpha:
        return node.setAlpha(value);
    case TweenProperty::ScaleX:
        return node.setScaleX(value);
    case TweenProperty::ScaleY:
        return node.setScaleY(value);
    case TweenProperty::Width:
        return node.setWidth(value);
    case TweenProperty::Height:
        return node.setHeight(value);
    case TweenProperty::Saturation:
    case TweenProperty::Brightness: {
        auto& matrix = colorMatrix(node);
        const double s = property == TweenProperty::Saturation ? value : matrix.saturation;
        const double b = property == TweenProperty::Brightness ? value : matrix.brightness;
        matrix = ColorMatrixFilter::saturationBrightness(s, b);
        return node.filtersChanged();
    }
    case TweenProperty::GlowAlpha:
    case TweenProperty::GlowBlurX:
    case TweenProperty::GlowBlurY:
    case TweenProperty::GlowStrength: {
        auto& filter = glow(node, 0);
        double& field = property == TweenProperty::GlowAlpha   ? filter.alpha
                        : property == TweenProperty::GlowBlurX ? filter.blurX
                        : property == TweenProperty::GlowBlurY ? filter.blurY
                                                               : filter.strength;
        field = value;
        return node.filtersChanged();
    }
    case TweenProperty::Color:
    case TweenProperty::GlowColor:
        return;
    }
}

} // namespace runtime
