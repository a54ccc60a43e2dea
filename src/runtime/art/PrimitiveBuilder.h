#pragma once

#include "runtime/art/ArtModel.h"
#include "runtime/display/Filter.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"

#include <memory>
#include <vector>

namespace runtime {

// Turns the art file's primitives and placements into display nodes and
// timeline properties.
class PrimitiveBuilder {
public:
    static std::shared_ptr<Shape> shape(const art::ShapeDef& def);
    static std::shared_ptr<TextField> text(const art::TextDef& def);
    static std::vector<Filter> filters(const std::vector<art::FilterDef>& defs);
    static Timeline::Props props(const art::Placement& placement);

private:
    static void drawItem(Shape& shape, const art::ShapeItem& item);
    static Filter filter(const art::FilterDef& def);
};

} // namespace runtime
