/*
 * Checks how a registry of classes behaves when code and art files both define them: the first
 * definition of a name wins, a file with a missing or looping symbol adds nothing, and an unknown
 * name still gives a clip. Each test parses JSON text with ArtParser, hands the result to an
 * ArtLibrary, then builds instances and looks at their children to learn which definition made
 * them. Log lines are caught through a global sink, which has to be set before a test and cleared
 * after it.
 */
#include "runtime/art/ArtLibrary.h"

#include "runtime/art/ArtParser.h"
#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace runtime {
namespace {

// GoogleTest builds a new fixture for each test, so classes defined in one test do not reach the
// next.
class ArtLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds this fixture's address, so it has to go before the fixture does; a later log
    // call would write into a destroyed vector.
    void TearDown() override { Log::setSink({}); }

    // Gives null both when the text does not parse and when the library refuses the file. Only the
    // first fails the test by itself; after a refusal the caller finds the reason in error.
    std::shared_ptr<ArtFile> add(const char* text) {
        auto parsed = ArtParser::parse(text);
        EXPECT_TRUE(parsed.data) << parsed.error;
        return parsed.data ? library.addFile(std::move(*parsed.data), {}, error) : nullptr;
    }

    // A code class, told apart from art by a record field.
    void defineCodeClass(const std::string& name) {
        library.defineClass(name, [] {
            auto clip = std::make_shared<Clip>();
            clip->setField("code", true);
            return clip;
        });
    }

    // Art never sets the field, so the default of false marks its nodes as not code. A null node
    // counts as not code too.
    static bool isCode(const std::shared_ptr<Node>& node) { return node && node->fieldOr("code", false); }
    static std::shared_ptr<Container> asContainer(const std::shared_ptr<Node>& n) {
        return std::dynamic_pointer_cast<Container>(n);
    }

    ArtLibrary library;
    std::string error;
    std::vector<std::string> lines;
};

// SkinA refers to Part before the list reaches it, so symbols may stand in any order. Part is not
// exported, which leaves its name free in the registry for a later file.
constexpr const char* skinFile = R"({"symbols": [
    {"class": "Piece", "children": [{"name": "artCopy", "shape": []}]},
    {"class": "SkinA", "children": [{"name": "face", "symbol": "Piece"}, {"name": "back", "symbol": "Part"}]},
    {"class": "Part", "export": false, "children": [{"name": "fromFileA", "shape": []}]}
]})";

// Both names were used by skinFile, but only SkinA is taken by then.
constexpr const char* laterFile = R"({
    "root": {"children": [{"name": "skin", "symbol": "SkinA"}, {"name": "part", "symbol": "Part"}]},
    "symbols": [
        {"class": "SkinA", "children": [{"name": "fromFileB", "shape": []}]},
        {"class": "Part", "children": [{"name": "fromFileB", "shape": []}]}
]})";

TEST_F(ArtLibraryTest, theFirstDefinitionOfAClassWins) {
    // Has to run before the file is added, because the order of definition decides who owns the
    // name.
    defineCodeClass("Piece");
    auto fileA = add(skinFile);
    ASSERT_TRUE(fileA) << error;
    auto fileB = add(laterFile);
    ASSERT_TRUE(fileB) << error;

    // The app's code class stays in force, through the registry and through the file.
    EXPECT_TRUE(isCode(library.create("Piece")));
    // The file still lists Piece as its own although its definition lost; creating it gives the
    // class in force.
    EXPECT_TRUE(fileA->hasClass("Piece"));
    EXPECT_TRUE(isCode(fileA->createClass("Piece")));
    auto skin = asContainer(library.create("SkinA"));
    ASSERT_TRUE(skin);
    EXPECT_TRUE(isCode(skin->childByName("face")));
    // A file-local symbol is the file's own; it does not join the registry.
    EXPECT_TRUE(asContainer(skin->childByName("back"))->childByName("fromFileA"));

    // A later file's copy of SkinA loses, inside that file too; its own Part is new and joins.
    EXPECT_TRUE(asContainer(fileB->createClass("SkinA"))->childByName("face"));
    auto root = fileB->createRoot();
    EXPECT_TRUE(asContainer(root->childByName("skin"))->childByName("face"));
    EXPECT_TRUE(asContainer(root->childByName("part"))->childByName("fromFileB"));
    EXPECT_TRUE(library.hasClass("Part"));
    // The second file holds the name by now, so code that comes later is turned down with false
    // and replaces nothing.
    EXPECT_FALSE(library.defineClass("Part", [] { return std::make_shared<Clip>(); }));
}

TEST_F(ArtLibraryTest, aFileThatCannotBeBuiltAddsNothing) {
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    };
    // Each text also holds a class Good, so its absence afterwards shows that the whole file was
    // dropped and not just the bad symbol. In the loop of three, B is not exported but is still
    // followed: Good shows B, B shows C, C shows Good again.
    const Case cases[] = {
        {"missing symbol",
         R"({"symbols": [{"class": "Good"}, {"class": "Bad", "children": [{"symbol": "Gone"}]}]})",
         "\"Bad\" shows the class \"Gone\", which is defined nowhere"},
        {"missing in the main clip",
         R"({"root": {"children": [{"symbol": "Gone"}]}, "symbols": [{"class": "Good"}]})",
         "the main clip shows the class \"Gone\""},
        {"contains itself",
         R"({"symbols": [{"class": "Good"}, {"class": "Bad", "children": [{"symbol": "Bad"}]}]})",
         "\"Bad\" contains itself (Bad > Bad)"},
        {"loop of three", R"({"symbols": [{"class": "Good", "children": [{"symbol": "B"}]},
            {"class": "B", "export": false, "children": [{"symbol": "C"}]},
            {"class": "C", "children": [{"symbol": "Good"}]}]})",
         "contains itself (Good > B > C > Good)"},
    };
    // The cases share one library, so a Good left behind by one of them would also show up in
    // those that follow.
    for (const auto& c : cases) {
        EXPECT_FALSE(add(c.text)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(library.hasClass("Good")) << c.what;
    }
}

TEST_F(ArtLibraryTest, aNameDefinedBeforeTheFileBreaksNoLoop) {
    // Without this line the text below would be refused, like the "contains itself" case above.
    defineCodeClass("Piece");
    // The file's Piece refers to Piece, which means the app's class: no loop.
    auto file =
        add(R"({"symbols": [{"class": "Piece", "children": [{"name": "inner", "symbol": "Piece"}]}]})");
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(isCode(file->createClass("Piece")));
}

TEST_F(ArtLibraryTest, anUnknownClassGivesThePlaceholderOrAnEmptyClip) {
    ASSERT_TRUE(add(R"({"symbols": [{"class": "Soon", "children": [{"name": "soonMark", "shape": []}]}]})"));
    // Counting starts here, so the lines checked below come from the two create calls alone.
    lines.clear();
    auto placeholder = asContainer(library.create("Missing", "Soon"));
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->childByName("soonMark"));
    auto empty = asContainer(library.create("Missing", "AlsoMissing"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->numChildren(), 0u);
    // Two calls give two lines: the first logs although its placeholder was found, the second logs
    // once although both of its names are missing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ArtLibrary >> create >> no class \"Missing\"");
}

TEST_F(ArtLibraryTest, aFileStaysAliveWhileTheRegistryCanMakeItsClasses) {
    // The shared pointer returned by add is a temporary that ends with this statement, so from
    // here on only the library can keep the file alive.
    std::weak_ptr<ArtFile> weak =
        add(R"({"symbols": [{"class": "Kept", "children": [{"name": "mark", "shape": []}]}]})");
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(asContainer(library.create("Kept"))->childByName("mark"));
}

} // namespace
} // namespace runtime
