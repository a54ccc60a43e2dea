/*
 * Translates the art model's plain definitions into runtime objects, keeping no state between
 * calls. shape() replays its items through drawItem() onto one Shape, text() fills a TextFormat
 * for a new field, filters() maps each definition through filter() in order, and props() converts
 * a placement for the timeline.
 */
#include "runtime/art/PrimitiveBuilder.h"

namespace runtime {

using namespace art;

std::shared_ptr<Shape> PrimitiveBuilder::shape(const ShapeDef& def) {
    auto node = std::make_shared<Shape>();
    // Items share one node and are drawn in list order; an empty list still gives a Shape, not
    // null.
    for (const auto& item : def.items) {
        drawItem(*node, item);
    }
    return node;
}

void PrimitiveBuilder::drawItem(Shape& shape, const ShapeItem& item) {
    // The line is set or switched off for each item, so one item's line is not carried into the
    // next. A thickness of zero or less means no line.
    if (item.line.thickness > 0) {
        shape.lineStyle(item.line.thickness, item.line.color, item.line.alpha);
    } else {
        shape.noLineStyle();
    }
    if (item.fill.kind == art::Fill::Kind::Solid) {
        shape.beginFill(item.fill.color, item.fill.alpha);
    } else if (item.fill.kind == art::Fill::Kind::Linear) {
        std::vector<runtime::GradientStop> stops;
        for (const auto& stop : item.fill.gradient.stops) {
            // The fill's own alpha scales each stop: a stop at 0.5 in a fill at 0.8 becomes 0.4.
            stops.push_back({stop.color, stop.alpha * item.fill.alpha, stop.ratio});
        }
        const auto& g = item.fill.gradient;
        shape.beginGradientFill(GradientType::Linear, std::move(stops),
                                {g.width, g.height, g.rotation, g.x, g.y});
    }
    switch (item.kind) {
    case ShapeItem::Kind::Rect:
        shape.drawRect(item.x, item.y, item.width, item.height);
        break;
    case ShapeItem::Kind::RoundRect:
        // Both corner sizes are passed as twice the radius: radius 6 goes in as 12 and 12.
        shape.drawRoundRect(item.x, item.y, item.width, item.height, 2 * item.radius, 2 * item.radius);
        break;
    case ShapeItem::Kind::Circle:
        shape.drawCircle(item.x, item.y, item.radius);
        break;
    case ShapeItem::Kind::Ellipse:
        shape.drawEllipse(item.x, item.y, item.width, item.height);
        break;
    case ShapeItem::Kind::Path:
        for (const auto& step : item.path) {
            switch (step.kind) {
            case PathStep::Kind::MoveTo:
                shape.moveTo(step.x, step.y);
                break;
            case PathStep::Kind::LineTo:
                shape.lineTo(step.x, step.y);
                break;
            case PathStep::Kind::CurveTo:
                shape.curveTo(step.controlX, step.controlY, step.x, step.y);
                break;
            case PathStep::Kind::Close:
                shape.closePath();
                break;
            }
        }
        break;
    }
    // Ends only a fill begun above; an item of kind None opened none.
    if (item.fill.kind != art::Fill::Kind::None) {
        shape.endFill();
    }
}

std::shared_ptr<TextField> PrimitiveBuilder::text(const TextDef& def) {
    // Both tables are indexed by the numeric value of the definition's enum, so their order must
    // match its declaration. A new enumerator needs an entry here, or the index picks a wrong
    // value or runs past the end.
    static constexpr TextKind kinds[] = {TextKind::Plain, TextKind::Input, TextKind::Password};
    static constexpr TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    auto field = std::make_shared<TextField>(kinds[static_cast<int>(def.kind)]);
    TextFormat format;
    format.font = def.font;
    format.size = def.size;
    format.color = def.color;
    format.bold = def.bold;
    format.align = aligns[static_cast<int>(def.align)];
    format.multiline = def.wrap;
    format.wordWrap = def.wrap;
    if (def.outline) {
        format.outlineColor = def.outline->color;
        format.outlineWidth = def.outline->width;
    }
    field->setFormat(format);
    field->setFieldSize(def.width, def.height);
    field->setText(def.text);
    return field;
}

Filter PrimitiveBuilder::filter(const FilterDef& d) {
    switch (d.kind) {
    case FilterDef::Kind::Bevel:
        // Values meet the filter's fields by position, so a change of field order in the filter
        // type must be repeated here; neighbouring values of the same type could swap without a
        // compile error.
        return BevelFilter{d.distance,    d.angle,       d.highlightColor, d.highlightAlpha,
                           d.shadowColor, d.shadowAlpha, d.blurX,          d.blurY,
                           d.strength,    d.quality,     d.inner,          d.knockout};
    case FilterDef::Kind::Glow:
        return GlowFilter{d.color, d.alpha, d.blurX, d.blurY, d.strength, d.quality, d.inner, d.knockout};
    case FilterDef::Kind::ColorMatrix:
        // Leaves the switch for the return below, so the function ends in a return on every path.
        break;
    }
    return ColorMatrixFilter::saturationBrightness(d.saturation, d.brightness);
}

std::vector<Filter> PrimitiveBuilder::filters(const std::vector<FilterDef>& defs) {
    std::vector<Filter> out;
    for (const auto& def : defs) {
        out.push_back(filter(def));
    }
    return out;
}

Timeline::Props PrimitiveBuilder::props(const Placement& p) {
    Timeline::Props props{p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha, p.visible, std::nullopt};
    // Only a placement with a tint gets a colour transform; otherwise color is not assigned here.
    if (p.tint) {
        props.color = ColorTransform::tint(p.tint->color, p.tint->amount);
    }
    return props;
}

} // namespace runtime
