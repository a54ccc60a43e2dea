/*
 * Turns the text of a JSON art file into plain structs, or into one message that says where the
 * file went wrong. Control runs from the file to its root and symbols, then to their children, and
 * from there to each child's content, frame span and key frames. Each level wraps its JSON object
 * in an ObjectReader, which knows the path to that object and checks keys, types and ranges as
 * values are taken out. The first fault throws a Refusal that unwinds all levels at once, so no
 * half-read data leaves the parser. Order matters inside a symbol: children are read before the
 * frame count, and the frame count before labels and stops.
 */
#include "runtime/art/ArtParser.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace runtime {

using nlohmann::json;
using namespace art;

namespace {

// Thrown inside the parser only; parse() turns it into Result::error.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One JSON object being read, with its path in the file for messages. Every
// key must be one the reader expects, so a misspelt key is refused instead
// of silently falling back to a default.
class ObjectReader {
public:
    // Checks the value's type and its keys before any field is read. `allowed` is used during
    // construction and not kept, so callers may pass a temporary list.
    ObjectReader(const json& value, std::string path, const std::vector<std::string_view>& allowed)
        : value_(value)
        , path_(std::move(path)) {
        if (!value_.is_object()) {
            fail("expected an object");
        }
        for (const auto& [key, _] : value_.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                fail("unknown key \"" + key + "\"");
            }
        }
    }

    // True for a key whose value is null as well, so a null counts as given and meets the type
    // check instead of the default.
    bool has(const char* key) const { return value_.contains(key); }
    // Callers test has() first, or know the key exists, because the library throws its own
    // exception for a missing key and parse() catches just Refusal.
    const json& at(const char* key) const { return value_.at(key); }
    std::string pathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    // The top-level object has an empty path, so its messages carry no prefix.
    [[noreturn]] void fail(const std::string& why) const {
        throw Refusal(path_.empty() ? why : path_ + ": " + why);
    }
    [[noreturn]] void fail(const char* key, const std::string& why) const {
        throw Refusal(pathOf(key) + ": " + why);
    }

    double number(const char* key, double fallback) const {
        if (!has(key)) {
            return fallback;
        }
        if (!at(key).is_number()) {
            fail(key, "expected a number");
        }
        return at(key).get<double>();
    }
    // Both bounds are inclusive. The default passes through the same check as a value from the
    // file.
    double number(const char* key, double fallback, double low, double high) const {
        const double v = number(key, fallback);
        if (v < low || v > high) {
            fail(key, "out of range");
        }
        return v;
    }
    int integer(const char* key, int fallback, int low, int high) const {
        if (!has(key)) {
            return fallback;
        }
        // A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does
        // not.
        if (!at(key).is_number_integer()) {
            fail(key, "expected a whole number");
        }
        // Read as long long so that the range is tested before narrowing to int. An unsigned value
        // too large for long long wraps to a negative one and fails the lower bound, which is 0 or
        // 1 for the callers here.
        const auto v = at(key).get<long long>();
        if (v < low || v > high) {
            fail(key, "out of range");
        }
        return static_cast<int>(v);
    }
    bool boolean(const char* key, bool fallback) const {
        if (!has(key)) {
            return fallback;
        }
        if (!at(key).is_boolean()) {
            fail(key, "expected true or false");
        }
        return at(key).get<bool>();
    }
    std::string text(const char* key, const std::string& fallback) const {
        if (!has(key)) {
            return fallback;
        }
        if (!at(key).is_string()) {
            fail(key, "expected a text");
        }
        return at(key).get<std::string>();
    }
    std::uint32_t color(const char* key, std::uint32_t fallback) const {
        return has(key) ? colorValue(at(key), pathOf(key)) : fallback;
    }
    template <class Enum>
    Enum choice(const char* key, Enum fallback,
                std::initializer_list<std::pair<std::string_view, Enum>> options) const {
        if (!has(key)) {
            return fallback;
        }
        // text() refuses a value that is not a string, so the empty default is never used: the key
        // is known to be present.
        const std::string name = text(key, "");
        for (const auto& [optionName, option] : options) {
            if (optionName == name) {
                return option;
            }
        }
        // fail() does not return, so this path needs no return value.
        fail(key, "unknown value \"" + name + "\"");
    }

    // Colours are whole numbers or texts "0xRRGGBB" / "#RRGGBB".
    static std::uint32_t colorValue(const json& v, const std::string& path) {
        // The JSON parser marks non-negative whole numbers as unsigned, so -1 and 1.5 both fall
        // through to the refusal below, as does anything above 0xFFFFFF.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= 0xFFFFFF) {
            return static_cast<std::uint32_t>(v.get<std::uint64_t>());
        }
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            // The length of the prefix doubles as a flag: 0 means there was none, and the text is
            // then refused. "#FF6600" gives start 1 and digits "FF6600", which reads as 16737792.
            std::size_t start = s.starts_with("#") ? 1 : (s.starts_with("0x") || s.starts_with("0X")) ? 2 : 0;
            const std::string digits = s.substr(start);
            // Exactly six hex digits are needed, so short forms such as "#F60" are refused. This
            // also guarantees that stoul below can neither throw nor overflow.
            if (start > 0 && digits.size() == 6 &&
                std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); })) {
                return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
            }
        }
        throw Refusal(path + ": expected a colour such as \"0xFF6600\"");
    }

private:
    // A reference into the parsed document, which must outlive the reader. parse() keeps the
    // document alive until all readers are gone.
    const json& value_;
    std::string path_;
};

// Call this after has(key). It returns a reference into the document, not a copy.
const json& arrayAt(const ObjectReader& r, const char* key) {
    if (!r.at(key).is_array()) {
        r.fail(key, "expected a list");
    }
    return r.at(key);
}

// An absent key gives colour 0, full alpha and ratio 0. Ratios run from 0 to 255.
GradientStop readStop(const json& v, const std::string& path) {
    ObjectReader r(v, path, {"color", "alpha", "ratio"});
    return {r.color("color", 0), r.number("alpha", 1, 0, 1), r.integer("ratio", 0, 0, 255)};
}

// Accepts three forms: a bare colour, an object with colour and alpha, or an object with a
// gradient. The first two become Solid, the last Linear.
Fill readFill(const json& v, const std::string& path) {
    Fill fill;
    // A value that is not an object is taken as the colour itself, so "fill": "#FF0000" is short
    // for an object with just that colour. A list or a null ends in the colour refusal.
    if (!v.is_object()) {
        fill.kind = Fill::Kind::Solid;
        fill.color = ObjectReader::colorValue(v, path);
        return fill;
    }
    ObjectReader r(v, path, {"color", "alpha", "gradient"});
    fill.alpha = r.number("alpha", 1, 0, 1);
    if (!r.has("gradient")) {
        fill.kind = Fill::Kind::Solid;
        fill.color = r.color("color", 0);
        return fill;
    }
    fill.kind = Fill::Kind::Linear;
    ObjectReader g(r.at("gradient"), r.pathOf("gradient"),
                   {"stops", "width", "height", "rotation", "x", "y"});
    // The stops start out empty and are added one by one below, after the list itself has been
    // checked.
    fill.gradient = {{},
                     g.number("width", 100),
                     g.number("height", 100),
                     g.number("rotation", 0),
                     g.number("x", 0),
                     g.number("y", 0)};
    if (!g.has("stops") || !g.at("stops").is_array() || g.at("stops").empty()) {
        g.fail("stops", "expected a list of at least one stop");
    }
    // Ratios may repeat but not fall: 0, 128, 128, 255 passes, while 0, 200, 100 is refused at the
    // third stop. A first stop above 0 is allowed.
    int lastRatio = 0;
    for (std::size_t i = 0; i < g.at("stops").size(); ++i) {
        auto stop = readStop(g.at("stops")[i], g.pathOf("stops") + "[" + std::to_string(i) + "]");
        if (stop.ratio < lastRatio) {
            g.fail("stops", "ratios must not go down");
        }
        lastRatio = stop.ratio;
        fill.gradient.stops.push_back(stop);
    }
    return fill;
}

// A step is a list with its name first and its numbers after it, such as ["lineTo", 10, 20].
PathStep readStep(const json& v, const std::string& path) {
    if (!v.is_array() || v.empty() || !v[0].is_string()) {
        throw Refusal(path + ": expected a step such as [\"lineTo\", 10, 20]");
    }
    const std::string op = v[0].get<std::string>();
    // Has to run before the numbers are taken out: it proves that the elements exist and are
    // numeric, so the indexing and get<double>() calls in each branch cannot fail. The count
    // excludes the name, so "curveTo" with 4 numbers needs a list of 5.
    auto numbers = [&](std::size_t count) {
        if (v.size() != count + 1 ||
            !std::all_of(v.begin() + 1, v.end(), [](const json& n) { return n.is_number(); })) {
            throw Refusal(path + ": \"" + op + "\" takes " + std::to_string(count) + " numbers");
        }
    };
    PathStep step;
    if (op == "moveTo" || op == "lineTo") {
        numbers(2);
        step = {op == "moveTo" ? PathStep::Kind::MoveTo : PathStep::Kind::LineTo, v[1].get<double>(),
                v[2].get<double>()};
    } else if (op == "curveTo") {
        numbers(4);
        // The second pair in the file is stored first, in the places that "moveTo" and "lineTo"
        // use for their only pair. ["curveTo", 1, 2, 3, 4] is stored as 3, 4, 1, 2.
        step = {PathStep::Kind::CurveTo, v[3].get<double>(), v[4].get<double>(), v[1].get<double>(),
                v[2].get<double>()};
    } else if (op == "close") {
        numbers(0);
        step.kind = PathStep::Kind::Close;
    } else {
        throw Refusal(path + ": unknown path step \"" + op + "\"");
    }
    return step;
}

// Only "type" is required. The same keys are accepted for all kinds, so a circle that carries a
// "width" is not refused, and absent sizes stay 0.
ShapeItem readShapeItem(const json& v, const std::string& path) {
    ObjectReader r(v, path, {"type", "x", "y", "width", "height", "radius", "path", "fill", "line"});
    if (!r.has("type")) {
        r.fail("missing \"type\"");
    }
    ShapeItem item;
    item.kind = r.choice("type", ShapeItem::Kind::Rect,
                         {{"rect", ShapeItem::Kind::Rect},
                          {"roundRect", ShapeItem::Kind::RoundRect},
                          {"circle", ShapeItem::Kind::Circle},
                          {"ellipse", ShapeItem::Kind::Ellipse},
                          {"path", ShapeItem::Kind::Path}});
    item.x = r.number("x", 0);
    item.y = r.number("y", 0);
    item.width = r.number("width", 0, 0, 1e6);
    item.height = r.number("height", 0, 0, 1e6);
    item.radius = r.number("radius", 0, 0, 1e6);
    if (r.has("path")) {
        const json& steps = arrayAt(r, "path");
        // The index goes into the path, so a bad third step is reported as path[2].
        for (std::size_t i = 0; i < steps.size(); ++i) {
            item.path.push_back(readStep(steps[i], r.pathOf("path") + "[" + std::to_string(i) + "]"));
        }
    }
    // Without the key the item keeps the fill it was constructed with. "line" below works the same
    // way.
    if (r.has("fill")) {
        item.fill = readFill(r.at("fill"), r.pathOf("fill"));
    }
    if (r.has("line")) {
        ObjectReader line(r.at("line"), r.pathOf("line"), {"thickness", "color", "alpha"});
        item.line = {line.number("thickness", 1, 0, 1000), line.color("color", 0),
                     line.number("alpha", 1, 0, 1)};
    }
    return item;
}

TextDef readText(const json& v, const std::string& path) {
    ObjectReader r(
        v, path,
        {"text", "font", "size", "color", "bold", "align", "width", "height", "kind", "wrap", "outline"});
    TextDef t;
    t.text = r.text("text", "");
    // Passing the field itself as the default keeps the value that TextDef starts with. Size,
    // width and height do the same, so those defaults live in the model and not here.
    t.font = r.text("font", t.font);
    t.size = r.number("size", t.size, 1, 1000);
    t.color = r.color("color", 0);
    t.bold = r.boolean("bold", false);
    t.align = r.choice("align", TextDef::Align::Left,
                       {{"left", TextDef::Align::Left},
                        {"center", TextDef::Align::Center},
                        {"right", TextDef::Align::Right}});
    t.width = r.number("width", t.width, 0, 1e6);
    t.height = r.number("height", t.height, 0, 1e6);
    t.kind = r.choice("kind", TextDef::Kind::Plain,
                      {{"plain", TextDef::Kind::Plain},
                       {"input", TextDef::Kind::Input},
                       {"password", TextDef::Kind::Password}});
    t.wrap = r.boolean("wrap", false);
    if (r.has("outline")) {
        // An outline object may be empty: it then gets colour 0 and width 1. Leaving the key out
        // leaves the field untouched.
        ObjectReader o(r.at("outline"), r.pathOf("outline"), {"color", "width"});
        t.outline = TextOutline{o.color("color", 0), o.number("width", 1, 0, 100)};
    }
    return t;
}

// One key list serves all three filter types, so a key that belongs to another type is read and
// stored rather than refused.
FilterDef readFilter(const json& v, const std::string& path) {
    ObjectReader r(v, path,
                   {"type", "blurX", "blurY", "strength", "quality", "inner", "knockout", "color", "alpha",
                    "distance", "angle", "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha",
                    "saturation", "brightness"});
    if (!r.has("type")) {
        r.fail("missing \"type\"");
    }
    FilterDef f;
    f.kind = r.choice("type", FilterDef::Kind::Glow,
                      {{"bevel", FilterDef::Kind::Bevel},
                       {"glow", FilterDef::Kind::Glow},
                       {"colorMatrix", FilterDef::Kind::ColorMatrix}});
    f.blurX = r.number("blurX", f.blurX, 0, 255);
    f.blurY = r.number("blurY", f.blurY, 0, 255);
    f.strength = r.number("strength", f.strength, 0, 255);
    f.quality = r.integer("quality", f.quality, 1, 15);
    // The default depends on the type: true for a bevel, false for the others. That is why the
    // kind must be read before this line.
    f.inner = r.boolean("inner", f.kind == FilterDef::Kind::Bevel);
    f.knockout = r.boolean("knockout", false);
    f.color = r.color("color", f.color);
    f.alpha = r.number("alpha", f.alpha, 0, 1);
    f.distance = r.number("distance", f.distance);
    f.angle = r.number("angle", f.angle);
    f.highlightColor = r.color("highlightColor", f.highlightColor);
    f.highlightAlpha = r.number("highlightAlpha", f.highlightAlpha, 0, 1);
    f.shadowColor = r.color("shadowColor", f.shadowColor);
    f.shadowAlpha = r.number("shadowAlpha", f.shadowAlpha, 0, 1);
    f.saturation = r.number("saturation", f.saturation, 0, 10);
    f.brightness = r.number("brightness", f.brightness, 0, 10);
    return f;
}

// Keys a placement shares between a child and its key frames.
const std::vector<std::string_view> placementKeys = {"x",        "y",     "scaleX",  "scaleY", "scale",
                                                     "rotation", "alpha", "visible", "tint",   "filters"};

// Reads the placement keys present in r over a copy of base, so a key frame
// names only what changes.
Placement readPlacement(const ObjectReader& r, Placement p) {
    p.x = r.number("x", p.x);
    p.y = r.number("y", p.y);
    // "scale" sets both axes, so combining it with either single axis would be ambiguous. The
    // check covers one object: a key frame may use "scale" where an earlier one used "scaleX".
    if (r.has("scale") && (r.has("scaleX") || r.has("scaleY"))) {
        r.fail("scale", "give either \"scale\" or \"scaleX\"/\"scaleY\"");
    }
    const double scale = r.number("scale", 1);
    // The scale read above defaults to 1, which must not be taken for a given value. Testing has()
    // again lets a key frame without any scale keep the inherited one.
    p.scaleX = r.has("scale") ? scale : r.number("scaleX", p.scaleX);
    p.scaleY = r.has("scale") ? scale : r.number("scaleY", p.scaleY);
    p.rotation = r.number("rotation", p.rotation);
    p.alpha = r.number("alpha", p.alpha, 0, 1);
    p.visible = r.boolean("visible", p.visible);
    if (r.has("tint")) {
        // A null takes away the inherited tint, while leaving the key out keeps it. An empty
        // object sets colour 0 at full amount.
        if (r.at("tint").is_null()) {
            p.tint.reset();
        } else {
            ObjectReader t(r.at("tint"), r.pathOf("tint"), {"color", "amount"});
            p.tint = TintDef{t.color("color", 0), t.number("amount", 1, 0, 1)};
        }
    }
    if (r.has("filters")) {
        const json& list = arrayAt(r, "filters");
        // The list replaces the inherited filters instead of adding to them, so an empty list
        // removes them all.
        p.filters.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            p.filters.push_back(readFilter(list[i], r.pathOf("filters") + "[" + std::to_string(i) + "]"));
        }
    }
    return p;
}

// The views point at string literals, so the returned list stays valid for as long as the program
// runs.
std::vector<std::string_view> withPlacementKeys(std::initializer_list<std::string_view> own) {
    std::vector<std::string_view> keys(own);
    keys.insert(keys.end(), placementKeys.begin(), placementKeys.end());
    return keys;
}

std::string indexed(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Fills in the content and its kind. Each branch overwrites the kind, which does no harm because a
// child with two contents is refused by the count at the end.
void readContent(const ObjectReader& r, ChildDef& c) {
    int kinds = 0;
    if (r.has("symbol")) {
        c.kind = ChildDef::Kind::Symbol;
        c.symbol = r.text("symbol", "");
        if (c.symbol.empty()) {
            r.fail("symbol", "expected a class name");
        }
        ++kinds;
    }
    if (r.has("shape")) {
        c.kind = ChildDef::Kind::Shape;
        const json& items = arrayAt(r, "shape");
        for (std::size_t i = 0; i < items.size(); ++i) {
            c.shape.items.push_back(readShapeItem(items[i], indexed(r.pathOf("shape"), i)));
        }
        ++kinds;
    }
    if (r.has("text")) {
        c.kind = ChildDef::Kind::Text;
        c.text = readText(r.at("text"), r.pathOf("text"));
        ++kinds;
    }
    if (r.has("bitmap")) {
        c.kind = ChildDef::Kind::Bitmap;
        c.bitmap.file = r.text("bitmap", "");
        if (c.bitmap.file.empty()) {
            r.fail("bitmap", "expected the name of a PNG file");
        }
        ++kinds;
    }
    // Catches both a child without content (0) and one with several, such as "shape" together with
    // "text" (2).
    if (kinds != 1) {
        r.fail("expected exactly one of \"symbol\", \"shape\", \"text\", \"bitmap\"");
    }
}

// A child spans [first, last]; 0 as last means "to the symbol's last frame",
// settled once the symbol's frame count is known.
void readSpan(const ObjectReader& r, ChildDef& c) {
    c.firstFrame = 1;
    c.lastFrame = 0;
    if (!r.has("frames")) {
        // Returns before the order check at the end, which would refuse the open span from 1 to 0.
        return;
    }
    const json& f = r.at("frames");
    auto frameNumber = [&](const json& n) {
        // The bound is tested on the wide type, so the cast to int below loses nothing.
        if (!n.is_number_integer() || n.get<long long>() < 1 || n.get<long long>() > 100000) {
            r.fail("frames", "expected frame numbers from 1");
        }
        return static_cast<int>(n.get<long long>());
    };
    // [3, 7] spans frames 3 to 7, and a plain 5 spans frame 5 alone. A fraction such as 2.5
    // reaches frameNumber through the second branch and is refused there.
    if (f.is_array() && f.size() == 2) {
        c.firstFrame = frameNumber(f[0]);
        c.lastFrame = frameNumber(f[1]);
    } else if (f.is_number()) {
        c.firstFrame = c.lastFrame = frameNumber(f);
    } else {
        r.fail("frames", "expected a frame number or [first, last]");
    }
    if (c.lastFrame < c.firstFrame) {
        r.fail("frames", "the last frame comes before the first");
    }
}

// Builds the list of placements by frame. It needs the span from readSpan, and it always leaves at
// least one entry, which lastFrameNamed relies on.
void readKeys(const ObjectReader& r, ChildDef& c) {
    // The child's own placement keys form the entry for its first frame. Later key frames build on
    // it.
    c.keys.emplace_back(c.firstFrame, readPlacement(r, Placement{}));
    if (!r.has("keys")) {
        return;
    }
    const json& keys = r.at("keys");
    if (!keys.is_object()) {
        r.fail("keys", "expected an object of frame numbers");
    }
    // JSON object keys come sorted as text, with "10" before "2". The map puts them in numeric
    // order, which matters because each key frame starts from the one before it. The pointers
    // refer to the document and are not owned.
    std::map<int, const json*> byFrame;
    for (const auto& [frameText, patch] : keys.items()) {
        // At most six digits, so stoi cannot overflow an int.
        const bool digits = !frameText.empty() && frameText.size() < 7 &&
                            std::all_of(frameText.begin(), frameText.end(),
                                        [](unsigned char ch) { return std::isdigit(ch); });
        // Text that is not a frame number becomes 0, which lies below any first frame and is
        // therefore refused by the range check that follows.
        const int frame = digits ? std::stoi(frameText) : 0;
        // For an open-ended child the last frame is still 0 here, so just the lower bound applies.
        // Its key frames then help to set the symbol's length.
        if (frame < c.firstFrame || (c.lastFrame > 0 && frame > c.lastFrame)) {
            r.fail("keys", "key frame \"" + frameText + "\" lies outside the child's frames");
        }
        byFrame[frame] = &patch;
    }
    for (const auto& [frame, patch] : byFrame) {
        ObjectReader k(*patch, r.pathOf("keys") + "." + std::to_string(frame), placementKeys);
        if (frame != c.firstFrame && k.has("filters")) {
            // A clip sets an instance's filters once, when it appears; later frames keep them.
            k.fail("filters", "filters are set on a child's first frame only");
        }
        // Starts from the previous entry, so changes add up. With x 0 and y 0 at frame 1, {"x":
        // 10} at 5 and {"y": 4} at 10 give (10, 0) at 5 and (10, 4) at 10.
        Placement p = readPlacement(k, c.keys.back().second);
        // A key on the first frame replaces the entry made above, so that no frame appears twice
        // in the list.
        if (frame == c.firstFrame) {
            c.keys.back().second = p;
        } else {
            c.keys.emplace_back(frame, p);
        }
    }
}

// The order is fixed: readKeys checks its frames against the span that readSpan sets.
ChildDef readChild(const json& v, const std::string& path) {
    static const auto allowed =
        withPlacementKeys({"name", "symbol", "shape", "text", "bitmap", "frames", "keys"});
    ObjectReader r(v, path, allowed);
    ChildDef c;
    c.name = r.text("name", "");
    readContent(r, c);
    readSpan(r, c);
    readKeys(r, c);
    return c;
}

// An open-ended child has 0 as its last frame, so its highest key frame decides. The keys are in
// ascending order, which makes the last entry the highest.
int lastFrameNamed(const ChildDef& c) {
    return std::max(c.lastFrame, c.keys.back().first);
}

// Needs the final frameCount, since labels and stops are checked against it.
void readFrameMarks(const ObjectReader& r, SymbolDef& s) {
    if (r.has("labels")) {
        if (!r.at("labels").is_object()) {
            r.fail("labels", "expected an object of label names and frame numbers");
        }
        for (const auto& [name, frame] : r.at("labels").items()) {
            if (!frame.is_number_integer() || frame.get<long long>() < 1 ||
                frame.get<long long>() > s.frameCount) {
                r.fail("labels",
                       "\"" + name + "\" expects a frame number from 1 to " + std::to_string(s.frameCount));
            }
            const int number = static_cast<int>(frame.get<long long>());
            // A frame can carry one label at most. A repeated name needs no check here, because a
            // parsed JSON object holds each key once.
            for (const auto& [other, otherFrame] : s.labels) {
                if (otherFrame == number) {
                    r.fail("labels", "\"" + name + "\" and \"" + other + "\" both name frame " +
                                         std::to_string(number));
                }
            }
            s.labels[name] = number;
        }
    }
    if (r.has("stops")) {
        for (const json& frame : arrayAt(r, "stops")) {
            if (!frame.is_number_integer() || frame.get<long long>() < 1 ||
                frame.get<long long>() > s.frameCount) {
                r.fail("stops", "expected frame numbers from 1 to " + std::to_string(s.frameCount));
            }
            s.stops.push_back(static_cast<int>(frame.get<long long>()));
        }
        // Leaves the stops ascending and without repeats: [5, 2, 5] becomes [2, 5].
        std::sort(s.stops.begin(), s.stops.end());
        s.stops.erase(std::unique(s.stops.begin(), s.stops.end()), s.stops.end());
    }
}

// Shared by the root and the named symbols, which differ just in their "class" and "export" keys.
void readSymbolBody(const ObjectReader& r, SymbolDef& s) {
    if (r.has("children")) {
        const json& list = arrayAt(r, "children");
        for (std::size_t i = 0; i < list.size(); ++i) {
            s.children.push_back(readChild(list[i], indexed(r.pathOf("children"), i)));
        }
    }
    // The lowest frame count that holds all children. A child spanning [2, 8] and an open-ended
    // one with a key at 12 need 12: leaving "frames" out gives 12, and writing 10 is refused.
    int needed = 1;
    for (const auto& c : s.children) {
        needed = std::max(needed, lastFrameNamed(c));
    }
    s.frameCount = r.integer("frames", needed, 1, 100000);
    if (s.frameCount < needed) {
        r.fail("frames", "children reach frame " + std::to_string(needed));
    }
    // Open-ended children can be closed now that the count is known. Doing it earlier would have
    // left out children further down the list.
    for (auto& c : s.children) {
        c.lastFrame = c.lastFrame == 0 ? s.frameCount : c.lastFrame;
    }
    readFrameMarks(r, s);
}

SymbolDef readSymbol(const json& v, const std::string& path) {
    ObjectReader r(v, path, {"class", "export", "frames", "labels", "stops", "children"});
    SymbolDef s;
    s.className = r.text("class", "");
    if (s.className.empty()) {
        r.fail("missing \"class\"");
    }
    s.exported = r.boolean("export", true);
    readSymbolBody(r, s);
    return s;
}

ArtFileData readFile(const json& v) {
    ObjectReader r(v, "", {"format", "root", "symbols"});
    // The result is dropped because the call is there for its check: an absent format counts as 1,
    // and any other value is refused.
    r.integer("format", 1, 1, 1);
    ArtFileData file;
    if (r.has("root")) {
        ObjectReader root(r.at("root"), "root", {"frames", "labels", "stops", "children"});
        readSymbolBody(root, file.root);
    }
    std::set<std::string> seen;
    if (r.has("symbols")) {
        const json& list = arrayAt(r, "symbols");
        for (std::size_t i = 0; i < list.size(); ++i) {
            SymbolDef s = readSymbol(list[i], indexed("symbols", i));
            // insert() reports whether the name was new. Names are compared exactly, so two that
            // differ in case count as different classes.
            if (!seen.insert(s.className).second) {
                throw Refusal(indexed("symbols", i) + ": class \"" + s.className + "\" is defined twice");
            }
            file.symbols.push_back(std::move(s));
        }
    }
    return file;
}

} // namespace

ArtParser::Result ArtParser::parse(std::string_view text) {
    // The last argument turns exceptions off, so bad syntax yields a discarded value, tested
    // below, instead of a throw.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return {std::nullopt, "not valid JSON"};
    }
    try {
        return {readFile(document), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.what()};
    }
}

} // namespace runtime
