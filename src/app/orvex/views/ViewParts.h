#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvex::parts {

// The store screens' named parts, found by path ("actualCoins.txt1"); a part
// the art lacks is skipped, so a screen still works with art that is short.

inline std::shared_ptr<runtime::Container> container(const runtime::Container& in, std::string_view path) {
    return std::dynamic_pointer_cast<runtime::Container>(in.findPath(path));
}

inline void setText(const runtime::Container& in, std::string_view path, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<runtime::TextField>(in.findPath(path))) {
        field->setText(text);
    }
}

inline std::string text(const runtime::Container& in, std::string_view path) {
    auto field = std::dynamic_pointer_cast<runtime::TextField>(in.findPath(path));
    return field ? field->text() : std::string();
}

inline void setVisible(const runtime::Container& in, std::string_view path, bool visible) {
    if (auto node = in.findPath(path)) {
        node->setVisible(visible);
    }
}

// A tap anywhere on the part reaches the part itself, not its pieces.
inline std::shared_ptr<runtime::Node> button(const runtime::Container& in, std::string_view path) {
    auto node = in.findPath(path);
    if (auto group = std::dynamic_pointer_cast<runtime::Container>(node)) {
        group->setChildrenTappable(false);
    }
    return node;
}

} // namespace orvex::parts
