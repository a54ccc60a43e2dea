/*
 * Looks up frames by label or number, turning 1-based frame numbers into vector indexes.
 */
#include "runtime/display/Timeline.h"

namespace runtime {

int Timeline::frameOfLabel(std::string_view label) const {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].label == label) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

std::string Timeline::labelAt(int frame) const {
    // Walks back from the given frame, clamped to the last one: with labels on frames 1 and 5,
    // frame 4 gives the label of frame 1.
    for (int i = std::min(frame, static_cast<int>(frames.size())); i >= 1; --i) {
        if (!frames[static_cast<std::size_t>(i - 1)].label.empty()) {
            return frames[static_cast<std::size_t>(i - 1)].label;
        }
    }
    return {};
}

const Timeline::Frame* Timeline::frame(int number) const {
    if (number < 1 || number > static_cast<int>(frames.size())) {
        return nullptr;
    }
    return &frames[static_cast<std::size_t>(number - 1)];
}

} // namespace runtime
