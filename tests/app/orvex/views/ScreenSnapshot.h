#pragma once

#include "render/Renderer.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <memory>
#include <string>
#include <vector>

namespace orvex::test {

// A drawn frame of the whole stage, written beside the other snapshots, and
// what a broken screen would lack in it: a node that drew nothing, a text
// that runs out of its box.
class ScreenSnapshot {
public:
    static constexpr std::uint32_t background = 0x0DC4F9;

    ScreenSnapshot(const runtime::Stage& stage, const std::string& name);

    // Something other than the background shows at the centre of the node.
    bool drawnAt(const runtime::Node& node) const;
    // The shown texts below the node that are cut off: wrapped ones taller than
    // their box, single lines drawn at under two thirds of their size to fit.
    static std::vector<std::string> cutTexts(const runtime::Node& node);

private:
    render::Renderer renderer_;
};

} // namespace orvex::test
