#pragma once

#include "runtime/display/Node.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace host {

// The display list as a JSON tree, for scripts and tests to read back what
// a run showed. Bounds are in stage coordinates; a password field shows
// bullets, never its text.
class DumpWriter {
public:
    static nlohmann::json toJson(const runtime::Node& node);
    // Writes the tree; a failure is logged and reported.
    static bool write(const runtime::Node& root, const std::string& path);
    // The node's class: the art class it was made from when recorded in its
    // "className" field, else its C++ class without namespaces.
    static std::string classOf(const runtime::Node& node);
};

} // namespace host
