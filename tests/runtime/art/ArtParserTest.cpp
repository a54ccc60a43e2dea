/*
 * Feeds JSON text to ArtParser::parse and checks its two outcomes: data with symbols, children and
 * frames, or no data and an error that tells what is wrong. One valid file is read in detail and
 * then cut short at many lengths, and a table pairs malformed texts with the message each must
 * give. Frame numbers start at 1 throughout.
 */
#include "runtime/art/ArtParser.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

using art::ChildDef;

// Two tests rest on details of this text. The stops are unsorted and repeat 6, the knob has keys
// but no frames, the bar has a single frame number, and Helper leaves its frame count out. The
// last character has to stay the closing brace, or a shortened copy could still be valid JSON.
constexpr const char* switchFile = R"({
  "format": 1,
  "root": {"children": [{"name": "slider", "symbol": "Switch", "x": 10, "y": 20}]},
  "symbols": [
    {"class": "Switch", "frames": 6, "labels": {"on": 1, "off": 6}, "stops": [6, 1, 6],
     "children": [
       {"name": "knob", "shape": [{"type": "circle", "radius": 8, "fill": "0xFFCC33"}],
        "x": 0, "keys": {"3": {"x": 10}, "6": {"x": 20, "alpha": 0.5}}},
       {"name": "txt", "frames": [1, 2], "text": {"text": "ON", "size": 12, "color": "#FFFFFF", "bold": true}},
       {"name": "bar", "frames": 4,
        "shape": [{"type": "rect", "width": 40, "height": 10,
                   "fill": {"gradient": {"stops": [{"color": "0x0DC4F9", "ratio": 0},
                                                   {"color": "0x0066CC", "alpha": 0.9, "ratio": 180}],
                                         "width": 40, "height": 10, "rotation": 1.5708}}}]}
     ]},
    {"class": "Helper", "export": false}
  ]
})";

TEST(ArtParser, readsSymbolsFramesAndChildren) {
    auto result = ArtParser::parse(switchFile);
    ASSERT_TRUE(result.data) << result.error;
    const auto& file = *result.data;
    ASSERT_EQ(file.root.children.size(), 1u);
    EXPECT_EQ(file.root.children[0].symbol, "Switch");
    EXPECT_EQ(file.root.children[0].placementAt(1).x, 10);

    const auto* sw = file.find("Switch");
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->exported);
    EXPECT_EQ(sw->frameCount, 6);
    EXPECT_EQ(sw->labels.at("off"), 6);
    // The list [6, 1, 6] comes out sorted and without the repeat.
    EXPECT_EQ(sw->stops, (std::vector<int>{1, 6}));
    ASSERT_EQ(sw->children.size(), 3u);

    const ChildDef& knob = sw->children[0];
    EXPECT_EQ(knob.kind, ChildDef::Kind::Shape);
    // The knob gives no frames of its own, so it covers its symbol from frame 1 to frame 6.
    EXPECT_EQ(knob.firstFrame, 1);
    EXPECT_EQ(knob.lastFrame, 6);
    // Placements step from key to key and do not blend. Frame 2 keeps the child's own x of 0, key
    // 3 moves it to 10, and alpha is still 1 on frame 5 before key 6 sets it to 0.5.
    EXPECT_EQ(knob.placementAt(2).x, 0);
    EXPECT_EQ(knob.placementAt(3).x, 10);
    EXPECT_EQ(knob.placementAt(5).alpha, 1);
    EXPECT_EQ(knob.placementAt(6).x, 20);
    EXPECT_EQ(knob.placementAt(6).alpha, 0.5);

    const ChildDef& txt = sw->children[1];
    EXPECT_EQ(txt.kind, ChildDef::Kind::Text);
    // The pair [1, 2] includes both ends, so frame 3 is the first one without the text.
    EXPECT_TRUE(txt.presentOn(2));
    EXPECT_FALSE(txt.presentOn(3));
    // Colours may be written with a leading # as here, or with 0x as in the fills.
    EXPECT_EQ(txt.text.color, 0xFFFFFFu);
    EXPECT_TRUE(txt.text.bold);

    const auto& fill = sw->children[2].shape.items[0].fill;
    EXPECT_EQ(fill.kind, art::Fill::Kind::Linear);
    ASSERT_EQ(fill.gradient.stops.size(), 2u);
    // The ratio is kept as written, not turned into a fraction. The table below has 300 refused as
    // out of range.
    EXPECT_EQ(fill.gradient.stops[1].ratio, 180);
    EXPECT_DOUBLE_EQ(fill.gradient.stops[1].alpha, 0.9);
    // A single number for frames means a span of one frame, here 4 to 4.
    EXPECT_EQ(sw->children[2].firstFrame, 4);
    EXPECT_EQ(sw->children[2].lastFrame, 4);

    ASSERT_NE(file.find("Helper"), nullptr);
    EXPECT_FALSE(file.find("Helper")->exported);
    // With neither a frame count nor children, a symbol has one frame.
    EXPECT_EQ(file.find("Helper")->frameCount, 1);
}

TEST(ArtParser, frameCountFollowsTheChildrenWhenNotGiven) {
    auto result = ArtParser::parse(R"({"symbols": [{"class": "A", "children": [
        {"symbol": "B", "frames": [2, 3]}, {"symbol": "B", "keys": {"5": {"x": 1}}}]},
        {"class": "B"}]})");
    ASSERT_TRUE(result.data) << result.error;
    const auto* a = result.data->find("A");
    // The first child ends on frame 3 and the second has a key on frame 5, so the symbol needs 5
    // frames. The second child names no span and therefore lasts to that end.
    EXPECT_EQ(a->frameCount, 5);
    EXPECT_EQ(a->children[1].lastFrame, 5);
}

TEST(ArtParser, everyTruncatedFileIsRefusedWithAReason) {
    const std::string whole = switchFile;
    // Starts with the empty text. For a whole of 10 characters the lengths tried would be 0 to 8.
    // The outer brace is never closed in any of them, so none is valid JSON.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        auto result = ArtParser::parse(whole.substr(0, length));
        EXPECT_FALSE(result.data) << length;
        EXPECT_FALSE(result.error.empty()) << length;
    }
}

// The reason is only a part of the expected message. A case can therefore pin the full path to the
// bad value, such as symbols[0].children[0].x, or just the wording.
struct Malformed {
    const char* what;
    const char* text;
    const char* reason;
};

TEST(ArtParser, refusesMalformedFilesWithTheReason) {
    // Several texts show a symbol B that they do not define. That is not what gets them refused,
    // because the parser leaves names unresolved and looking them up falls to ArtLibrary::addFile.
    // The frame cases each go past a limit set in the same text: key 3 in a span of 1 to 2, a
    // child on frame 3 of 2, a label on frame 3 of 2, a stop on frame 5 of 2.
    const Malformed cases[] = {
        {"not JSON", "{\"symbols\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "expected an object"},
        {"unknown top key", R"({"symbol": []})", "unknown key \"symbol\""},
        {"future format", R"({"format": 2})", "format: out of range"},
        {"symbols not a list", R"({"symbols": {}})", "symbols: expected a list"},
        {"missing class", R"({"symbols": [{}]})", "symbols[0]: missing \"class\""},
        {"duplicate class", R"({"symbols": [{"class": "A"}, {"class": "A"}]})",
         "symbols[1]: class \"A\" is defined twice"},
        {"wrong type", R"({"symbols": [{"class": "A", "children": [{"symbol": "A", "x": "10"}]}]})",
         "symbols[0].children[0].x: expected a number"},
        {"unknown primitive", R"({"symbols": [{"class": "A", "children": [{"sprite": "x"}]}]})",
         "symbols[0].children[0]: unknown key \"sprite\""},
        {"no content", R"({"symbols": [{"class": "A", "children": [{"name": "x"}]}]})",
         "expected exactly one of"},
        {"two contents", R"({"symbols": [{"class": "A", "children": [{"symbol": "B", "bitmap": "b.png"}]}]})",
         "expected exactly one of"},
        {"unknown shape", R"({"root": {"children": [{"shape": [{"type": "star"}]}]}})",
         "root.children[0].shape[0].type: unknown value \"star\""},
        {"bad path step",
         R"({"root": {"children": [{"shape": [{"type": "path", "path": [["arcTo", 1, 2]]}]}]}})",
         "unknown path step \"arcTo\""},
        {"bad colour", R"({"root": {"children": [{"shape": [{"type": "rect", "fill": "orange"}]}]}})",
         "fill: expected a colour"},
        {"gradient without stops",
         R"({"root": {"children": [{"shape": [{"type": "rect", "fill": {"gradient": {"stops": []}}}]}]}})",
         "expected a list of at least one stop"},
        {"ratio out of range",
         R"({"root": {"children": [{"shape": [{"type": "rect", "fill": {"gradient": {"stops": [{"ratio": 300}]}}}]}]}})",
         "ratio: out of range"},
        {"two ways to scale", R"({"root": {"children": [{"symbol": "B", "scale": 2, "scaleX": 1}]}})",
         "give either \"scale\" or"},
        {"alpha out of range", R"({"root": {"children": [{"symbol": "B", "alpha": 2}]}})",
         "alpha: out of range"},
        {"unknown text kind", R"({"root": {"children": [{"text": {"kind": "secret"}}]}})",
         "kind: unknown value \"secret\""},
        {"unknown filter", R"({"root": {"children": [{"symbol": "B", "filters": [{"type": "blur"}]}]}})",
         "unknown value \"blur\""},
        {"frames reversed", R"({"root": {"children": [{"symbol": "B", "frames": [3, 2]}]}})",
         "the last frame comes before the first"},
        {"frame zero", R"({"root": {"children": [{"symbol": "B", "frames": 0}]}})",
         "expected frame numbers from 1"},
        {"key outside span",
         R"({"root": {"children": [{"symbol": "B", "frames": [1, 2], "keys": {"3": {}}}]}})",
         "lies outside the child's frames"},
        {"key not a number", R"({"root": {"children": [{"symbol": "B", "keys": {"two": {}}}]}})",
         "key frame \"two\""},
        {"unknown key in key frame",
         R"({"root": {"children": [{"symbol": "B", "keys": {"1": {"name": "x"}}}]}})",
         "keys.1: unknown key \"name\""},
        {"filters changed later",
         R"({"root": {"children": [{"symbol": "B", "keys": {"2": {"filters": []}}}]}})",
         "filters are set on a child's first frame only"},
        {"too few frames", R"({"root": {"frames": 2, "children": [{"symbol": "B", "frames": 3}]}})",
         "children reach frame 3"},
        {"label beyond the end", R"({"root": {"frames": 2, "labels": {"over": 3}}})",
         "\"over\" expects a frame"},
        {"two labels on a frame", R"({"root": {"frames": 2, "labels": {"normal": 1, "up": 1}}})",
         "both name frame 1"},
        {"stop beyond the end", R"({"root": {"frames": 2, "stops": [5]}})", "stops: expected frame numbers"},
    };
    for (const auto& c : cases) {
        auto result = ArtParser::parse(c.text);
        EXPECT_FALSE(result.data) << c.what;
        // The full message is printed on a mismatch, since the search alone would only tell that
        // the fragment was not found.
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
    }
}

} // namespace
} // namespace runtime
