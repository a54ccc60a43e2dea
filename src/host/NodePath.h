#pragma once

#include "runtime/display/Node.h"

#include <memory>
#include <string_view>

namespace host {

// Finds a node by instance names joined with "/" from a root, as scripts
// name what they tap: the first match at each level, a node that shows
// before a hidden one, and "**" standing for any number of levels.
class NodePath {
public:
    // Null when nothing matches.
    static std::shared_ptr<runtime::Node> resolve(const std::shared_ptr<runtime::Node>& root,
                                                  std::string_view path);
};

} // namespace host
