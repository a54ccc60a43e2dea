#pragma once

#include "runtime/core/Random.h"
#include "runtime/display/Container.h"

#include <memory>
#include <sstream>
#include <string>

namespace app::testing {

// A part of an art instance by its dotted path, or null; unlike
// Container::findPath it also takes a node that is not a container.
inline std::shared_ptr<runtime::Node> findPart(const std::shared_ptr<runtime::Node>& node,
                                               const std::string& path) {
    std::shared_ptr<runtime::Node> at = node;
    std::istringstream steps(path);
    for (std::string step; at && std::getline(steps, step, '.');) {
        auto container = std::dynamic_pointer_cast<runtime::Container>(at);
        at = container ? container->childByName(step) : nullptr;
    }
    return at;
}

// Pieces pick their expressions at random; art tests want the same picture each run.
class FixedRandom : public runtime::Random {
public:
    double next() override { return 0.5; }
};

} // namespace app::testing
