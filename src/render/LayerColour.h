#pragma once

#include "render/Image.h"
#include "runtime/display/ColorTransform.h"

#include <memory>

namespace render {

// A kept layer seen through a colour transform, as it is composited: a tint
// over a filtered drawing then costs one pass over its pixels, not a
// drawing and filtering again.
class LayerColour {
public:
    static std::shared_ptr<Image> of(const Image& layer, const runtime::ColorTransform& ct);
};

} // namespace render
