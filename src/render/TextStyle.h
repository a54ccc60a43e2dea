#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace render {

// What the text painter needs of a text field, in the field's own space.
struct TextStyle {
    enum class Align { Left, Center, Right };
    std::string font = "Noto Sans";
    double size = 16; // pixels
    std::uint32_t color = 0x000000;
    bool bold = false;
    Align align = Align::Left;
    bool wrap = false;
    double width = 100;
    double height = 24;
    std::optional<std::uint32_t> outlineColor;
    double outlineWidth = 0;

    bool operator==(const TextStyle&) const = default;
};

} // namespace render
