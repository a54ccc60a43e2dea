#pragma once

#include "runtime/display/ColorTransform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Node;

// What a clip shows on each frame, as the art loader describes it. Each
// instance is made once per clip and keeps its identity (and listeners) on
// every frame that places it; it is removed on frames that do not.
struct Timeline {
    struct Instance {
        std::string name;
        std::function<std::shared_ptr<Node>()> make;
    };
    struct Props {
        double x = 0;
        double y = 0;
        double scaleX = 1;
        double scaleY = 1;
        double rotation = 0;
        double alpha = 1;
        bool visible = true;
        std::optional<ColorTransform> color;

        bool operator==(const Props&) const = default;
    };
    struct Placement {
        std::size_t instance = 0; // index into instances
        Props props;
    };
    struct Frame {
        // Bottom first.
        std::vector<Placement> placements;
        // The playhead stops by itself on arriving here.
        bool stop = false;
        std::string label;
    };

    std::vector<Instance> instances;
    std::vector<Frame> frames;

    int totalFrames() const { return frames.empty() ? 1 : static_cast<int>(frames.size()); }
    // 1-based; 0 when no frame has this label.
    int frameOfLabel(std::string_view label) const;
    // The label of this frame or of the last labelled frame before it; empty when none.
    std::string labelAt(int frame) const;
    const Frame* frame(int number) const;
};

} // namespace runtime
