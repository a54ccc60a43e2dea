#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The art file as plain data, exactly as read and checked, before any node
// exists. Clips are built from it on demand, so one file serves any number of
// instances. The JSON form of every field is described in docs/art-format.md.
namespace runtime::art {

struct GradientStop {
    std::uint32_t color = 0;
    double alpha = 1;
    int ratio = 0; // 0..255 along the gradient box
};

struct LinearGradient {
    std::vector<GradientStop> stops;
    // The box the gradient spans before it is turned and moved.
    double width = 100;
    double height = 100;
    double rotation = 0; // radians
    double x = 0;
    double y = 0;
};

struct Fill {
    enum class Kind { None, Solid, Linear };
    Kind kind = Kind::None;
    std::uint32_t color = 0;
    double alpha = 1;
    LinearGradient gradient;
};

struct LineStyle {
    double thickness = 0; // 0 draws no outline
    std::uint32_t color = 0;
    double alpha = 1;
};

struct PathStep {
    enum class Kind { MoveTo, LineTo, CurveTo, Close };
    Kind kind = Kind::MoveTo;
    double x = 0;
    double y = 0;
    double controlX = 0; // quadratic control point of CurveTo
    double controlY = 0;
};

struct ShapeItem {
    enum class Kind { Rect, RoundRect, Circle, Ellipse, Path };
    Kind kind = Kind::Rect;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double radius = 0; // corner radius of RoundRect, radius of Circle
    std::vector<PathStep> path;
    Fill fill;
    LineStyle line;
};

struct ShapeDef {
    std::vector<ShapeItem> items;
};

struct TextOutline {
    std::uint32_t color = 0;
    double width = 1;
};

struct TextDef {
    enum class Kind { Plain, Input, Password };
    enum class Align { Left, Center, Right };
    std::string text;
    std::string font = "Comfortaa";
    double size = 16;
    std::uint32_t color = 0;
    bool bold = false;
    Align align = Align::Left;
    double width = 100;
    double height = 24;
    Kind kind = Kind::Plain;
    bool wrap = false; // breaks lines at the field's width, for messages of any length
    std::optional<TextOutline> outline;
};

struct BitmapDef {
    std::string file; // relative to the art file's folder
};

struct FilterDef {
    enum class Kind { Bevel, Glow, ColorMatrix };
    Kind kind = Kind::Glow;
    // Bevel and glow.
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    // Glow.
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    // Bevel.
    double distance = 4;
    double angle = 45; // degrees
    std::uint32_t highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    std::uint32_t shadowColor = 0x000000;
    double shadowAlpha = 1;
    // Colour matrix, as saturation and brightness factors (1 leaves colours as they are).
    double saturation = 1;
    double brightness = 1;
};

struct TintDef {
    std::uint32_t color = 0;
    double amount = 1; // 1 paints the colour solid, alpha kept
};

// What an instance looks like on one frame.
struct Placement {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0; // degrees
    double alpha = 1;
    bool visible = true;
    std::optional<TintDef> tint;
    std::vector<FilterDef> filters;
};

// One instance in a symbol: present on frames first..last, keeping its
// identity throughout, with its placement changed at key frames.
struct ChildDef {
    enum class Kind { Symbol, Shape, Text, Bitmap };
    std::string name;
    Kind kind = Kind::Symbol;
    std::string symbol;
    ShapeDef shape;
    TextDef text;
    BitmapDef bitmap;
    int firstFrame = 1;
    int lastFrame = 1;
    // Ascending by frame; the first key is at firstFrame. A placement holds
    // until the next key.
    std::vector<std::pair<int, Placement>> keys;

    const Placement& placementAt(int frame) const;
    bool presentOn(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
};

struct SymbolDef {
    std::string className; // empty for a file's root
    bool exported = true;
    int frameCount = 1;
    std::map<std::string, int> labels;
    std::vector<int> stops;
    std::vector<ChildDef> children; // in stacking order, bottom first
};

struct ArtFileData {
    SymbolDef root;
    std::vector<SymbolDef> symbols;

    const SymbolDef* find(const std::string& className) const;
};

} // namespace runtime::art
