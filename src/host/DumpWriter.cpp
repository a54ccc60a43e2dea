/*
 * Turns a node and everything below it into nested JSON objects by recursion, and writes the tree
 * to a file indented by two spaces. Each object names its node's class, taken from a recorded
 * field or else from the C++ type.
 */
#include "host/DumpWriter.h"

#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

#include <cxxabi.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace host {

namespace {

// "runtime::TextField" becomes "TextField". The demangler allocates its result with malloc, hence
// the std::free deleter; if it fails, the raw type name is used.
std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace

std::string DumpWriter::classOf(const runtime::Node& node) {
    if (const auto* recorded = node.field<std::string>("className"); recorded && !recorded->empty()) {
        return *recorded;
    }
    return demangled(typeid(node));
}

nlohmann::json DumpWriter::toJson(const runtime::Node& node) {
    // A node with empty bounds still gets a place: its own origin on the stage, with width and
    // height 0.
    const runtime::Rect bounds = node.boundsIn(nullptr);
    const runtime::Point origin = node.localToGlobal({0, 0});
    nlohmann::json out = {
        {"name", node.name()},
        {"class", classOf(node)},
        {"visible", node.visible()},
        {"alpha", node.alpha()},
        {"x", bounds.empty ? origin.x : bounds.x},
        {"y", bounds.empty ? origin.y : bounds.y},
        {"width", bounds.empty ? 0.0 : bounds.width},
        {"height", bounds.empty ? 0.0 : bounds.height},
    };
    // "frame" and "text" appear only for nodes of these types, while "children" is present for
    // each node, as [] on a leaf.
    if (const auto* clip = dynamic_cast<const runtime::Clip*>(&node)) {
        out["frame"] = clip->currentFrame();
    }
    if (const auto* text = dynamic_cast<const runtime::TextField*>(&node)) {
        out["text"] = text->displayText();
    }
    nlohmann::json children = nlohmann::json::array();
    if (const auto* container = dynamic_cast<const runtime::Container*>(&node)) {
        for (const auto& child : container->children()) {
            children.push_back(toJson(*child));
        }
    }
    out["children"] = std::move(children);
    return out;
}

bool DumpWriter::write(const runtime::Node& root, const std::string& path) {
    std::ofstream file(path, std::ios::trunc);
    if (file) {
        file << toJson(root).dump(2) << '\n';
    }
    // A failed open leaves the stream in a failed state and skips the writing, so it ends up here
    // too.
    if (!file) {
        runtime::Log::error("DumpWriter", "write", "cannot write " + path);
        return false;
    }
    return true;
}

} // namespace host
