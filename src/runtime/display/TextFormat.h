/*
 * Holds the look of a text field's text as plain values that can be copied and compared.
 */
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = "Comfortaa";
    double size = 16;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    double letterSpacing = 0;
    bool multiline = false;
    bool wordWrap = false;
    std::uint32_t outlineColor = 0x000000;
    double outlineWidth = 0; // 0: no outline

    // Defaulted, so a member added later is compared too.
    bool operator==(const TextFormat&) const = default;
};

} // namespace runtime
