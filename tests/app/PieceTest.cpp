/*
 * Checks how a piece is stacked from skin layers, coloured, animated on timers and brought to
 * rest, and finally draws a few pieces to pictures. The fixture registers the app's own classes
 * first and then adds small drawn symbols, from which the tests take their skins. Chance comes
 * from a script and time from a virtual clock, so each change of face can be checked to the
 * millisecond. PieceSnapshot reuses all this but loads the shipped art ahead of the fixture's
 * symbols.
 */
#include "Piece.h"

#include "orvex/utils/SimpleUtils.h"
#include "render/Renderer.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtParser.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Shape.h"
#include "runtime/tween/Tweens.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app {
namespace {

using runtime::Clip;
using runtime::Container;
using runtime::Node;

// The piece symbols, a few skins and a colour item, drawn just enough to
// have bounds. Faces are centred on their origin; expressions are drawn from
// their top left, as the piece places them at (-30, -30). The file also
// carries its own copies of the two code classes, which must not win.
constexpr const char* fixtureArt = R"({
  "root": {"children": [{"name": "colourPiece", "symbol": "Piece", "scale": 0.9}]},
  "symbols": [
    {"class": "Piece", "children": [{"name": "copy", "shape": [{"type": "rect", "width": 9, "height": 9}]}]},
    {"class": "PieceExpression005", "children": [{"name": "copy", "shape": [{"type": "rect", "width": 9, "height": 9}]}]},
    {"class": "PieceNormalFace", "children": [
      {"name": "bg", "shape": [{"type": "circle", "radius": 28, "fill": "0xFF6699"}]},
      {"name": "shine", "shape": [{"type": "circle", "x": -10, "y": -12, "radius": 5, "fill": "0xFFFFFF"}]}]},
    {"class": "Eye", "export": false, "children": [
      {"name": "bg", "shape": [{"type": "circle", "radius": 6, "fill": "0xFFFFFF"}]},
      {"name": "pupil", "x": 2, "y": 1, "shape": [{"type": "circle", "radius": 3, "fill": "0x222222"}]}]},
    {"class": "PieceNormalEyes", "children": [
      {"name": "eye0", "symbol": "Eye", "x": -10, "y": -6},
      {"name": "eye1", "symbol": "Eye", "x": 10, "y": -6}]},
    {"class": "PieceNormalSmile", "children": [
      {"shape": [{"type": "path", "path": [["moveTo", -10, 8], ["curveTo", 0, 18, 10, 8]],
                  "line": {"thickness": 3, "color": "0x222222"}}]}]},
    {"class": "Hand", "export": false, "children": [
      {"shape": [{"type": "circle", "radius": 7, "fill": "0xFF6699", "line": {"thickness": 2}}]}]},
    {"class": "PieceNormalHands", "children": [
      {"name": "leftHand", "symbol": "LeftHand"},
      {"name": "rightHand", "symbol": "RightHand"}]},
    {"class": "LeftHand", "export": false, "children": [{"symbol": "Hand", "x": -32, "y": 10}]},
    {"class": "RightHand", "export": false, "children": [{"symbol": "Hand", "x": 32, "y": 10}]},
    {"class": "PieceExpression001", "frames": 3, "stops": [1], "children": [
      {"shape": [{"type": "ellipse", "x": 18, "y": 20, "width": 24, "height": 8, "fill": "0x222222"}]}]},
    {"class": "PieceExpression002", "frames": 3, "stops": [1], "children": [
      {"shape": [{"type": "circle", "x": 30, "y": 40, "radius": 6, "fill": "0x222222"}]}]},
    {"class": "PieceExpression003", "frames": 3, "stops": [1], "children": [
      {"shape": [{"type": "rect", "x": 18, "y": 22, "width": 24, "height": 4, "fill": "0x222222"}]}]},
    {"class": "PieceExpression004", "frames": 3, "stops": [1], "children": [
      {"shape": [{"type": "rect", "x": 18, "y": 36, "width": 24, "height": 4, "fill": "0x222222"}]}]},
    {"class": "PieceFart", "children": [{"shape": [{"type": "circle", "x": 60, "y": 60, "radius": 8, "fill": "0x99CC33"}]}]},
    {"class": "PieceNormalDeath", "children": [{"shape": [{"type": "rect", "width": 60, "height": 60, "fill": "0x444444"}]}]},
    {"class": "PieceNormalBright", "frames": 2, "stops": [1], "children": [
      {"frames": [2, 2], "shape": [{"type": "circle", "radius": 40, "fill": {"color": "0xFFFFFF", "alpha": 0.5}}]}]},
    {"class": "PieceNormalWinner", "children": [{"shape": [{"type": "circle", "radius": 4, "fill": "0xFFCC00"}]}]},
    {"class": "PieceNormalLooser", "children": [{"shape": [{"type": "circle", "radius": 4, "fill": "0x0066CC"}]}]},
    {"class": "Layer", "export": false, "children": [{"shape": [{"type": "rect", "x": -30, "y": -40, "width": 60, "height": 12, "fill": "0x3366CC"}]}]},
    {"class": "SkinFace", "export": false, "children": [
      {"shape": [{"type": "circle", "radius": 28, "fill": "0x66CC66"}]},
      {"name": "eyesNo", "shape": [{"type": "rect", "width": 4, "height": 4}]},
      {"name": "smileNo", "shape": [{"type": "rect", "width": 4, "height": 4}]},
      {"name": "eyes", "symbol": "PieceNormalEyes"},
      {"name": "smile", "symbol": "PieceNormalSmile"}]},
    {"class": "BareFace", "export": false, "children": [
      {"name": "bg", "shape": [{"type": "circle", "radius": 28, "fill": "0x999999"}]}]},
    {"class": "HandsLayer", "export": false, "children": [
      {"name": "hands", "symbol": "PieceNormalHands"}]},
    {"class": "hat01", "children": [
      {"name": "back01", "symbol": "Layer"},
      {"name": "backZ", "symbol": "Layer"},
      {"name": "face", "symbol": "SkinFace", "x": 3, "y": 4},
      {"name": "front01", "symbol": "Layer", "x": 5}]},
    {"class": "gloves01", "children": [
      {"name": "frontB", "symbol": "Layer"},
      {"name": "frontA", "symbol": "HandsLayer"},
      {"name": "backdrop", "symbol": "Layer"}]},
    {"class": "mask01", "children": [
      {"name": "face", "symbol": "BareFace"},
      {"name": "backShape", "shape": [{"type": "rect", "width": 4, "height": 4}]}]},
    {"class": "wick01", "children": [
      {"name": "backA", "symbol": "Layer"},
      {"name": "frontZ", "symbol": "Layer"}]}
  ]
})";

// Chance as the test scripts it; once the script runs out, the middle.
class ScriptedRandom : public runtime::Random {
public:
    // Every call is counted, even when the script is empty, so an unchanged count proves that no
    // timer asked for a delay or a face. The fallback of 0.5 means a delay of 2500 ms or the
    // expression at index 2.
    double next() override {
        ++draws;
        if (values.empty()) {
            return 0.5;
        }
        const double value = values.front();
        values.pop_front();
        return value;
    }
    std::deque<double> values;
    int draws = 0;
};

class PieceTest : public ::testing::Test {
protected:
    // Art added before the fixture keeps its classes; the fixture fills in the rest.
    explicit PieceTest(bool withFixture = true) {
        // The sink is set before any class or art is added, so their log lines are kept too. It
        // holds this fixture's address, which is why the destructor takes it out again.
        runtime::Log::setSink([this](runtime::LogLevel, std::string_view line) { logs.emplace_back(line); });
        // The app's classes go in before the art file. That order lets them win over the file's
        // own Piece and PieceExpression005.
        Piece::defineClasses(library, runtime, random);
        if (withFixture) {
            addFixture();
        }
    }
    ~PieceTest() override { runtime::Log::setSink({}); }

    void addFixture() {
        auto parsed = runtime::ArtParser::parse(fixtureArt);
        EXPECT_TRUE(parsed.data) << parsed.error;
        std::string error;
        // The file is kept because skin makes its symbols from it, and one test builds the file's
        // root.
        file = library.addFile(std::move(*parsed.data), {}, error);
        EXPECT_TRUE(file) << error;
    }

    std::shared_ptr<Piece> newPiece(std::deque<double> draws = {}) {
        // The script has to be in place before the piece is created, as the build itself draws the
        // first delay.
        random.values = std::move(draws);
        auto piece = std::dynamic_pointer_cast<Piece>(library.create("Piece"));
        EXPECT_TRUE(piece);
        return piece;
    }
    std::shared_ptr<Node> skin(const std::string& name) { return file->createClass(name); }
    std::shared_ptr<Piece> onStage(std::shared_ptr<Piece> piece) {
        piece->setPosition(200, 300);
        runtime.stage().addChild(piece);
        return piece;
    }

    // Lists the layers from the bottom up. The default parts have no name and appear as empty
    // strings, so their place and number can be checked but not which part each one is.
    static std::vector<std::string> layerNames(const Piece& piece) {
        std::vector<std::string> names;
        for (const auto& child : piece.emptySkin->children()) {
            names.push_back(child->name());
        }
        return names;
    }
    // Gives the index of the expression on show, or -1 for none. The loop runs on after a hit so
    // that a second visible expression is reported.
    static int visibleExpression(const Piece& piece) {
        int shown = -1;
        for (std::size_t i = 0; i < piece.expressions.size(); ++i) {
            if (piece.expressions[i]->visible()) {
                EXPECT_EQ(shown, -1) << "two expressions on show";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
    // The face at rest: eyes and smile on show, no expression.
    static void expectRestFace(const Piece& piece) {
        EXPECT_EQ(visibleExpression(piece), -1);
        EXPECT_TRUE(piece.smile->visible());
        EXPECT_TRUE(piece.eye0->visible());
        EXPECT_TRUE(piece.eye1->visible());
    }

    std::vector<std::string> logs;
    // The classes in the library are given both this and the runtime. Members are destroyed in
    // reverse order, so the two declared earlier outlive the library.
    ScriptedRandom random;
    runtime::Runtime runtime{std::make_shared<runtime::VirtualClock>()};
    runtime::ArtLibrary library;
    std::shared_ptr<runtime::ArtFile> file;
};

// The layers directly above the face and front layers: five named expressions, then the unnamed
// fart and death clips. The eyes, smile, hands and flash follow, depending on the skin.
const std::vector<std::string> normalTop = {"exp1", "exp2", "exp3", "exp4", "exp5", "", ""};

TEST_F(PieceTest, aNewPieceShowsTheDefaultFaceInItsDrawnColours) {
    const auto piece = newPiece();
    ASSERT_EQ(piece->numChildren(), 1u);
    EXPECT_EQ(piece->childAt(0)->name(), "emptySkin");
    // The value matches the fill of the fixture's bg, while the checks below show that no tint or
    // filter has been applied yet.
    EXPECT_EQ(piece->faceColor, 0xFF6699u);
    EXPECT_TRUE(piece->face->childByName("bg")->colorTransform().isIdentity());
    EXPECT_TRUE(piece->face->filters().empty());

    const std::vector<std::shared_ptr<Node>> expected = {
        piece->face,           piece->expressions[0], piece->expressions[1], piece->expressions[2],
        piece->expressions[3], piece->expressions[4], piece->fartExp,        piece->deathExp,
        piece->eyes,           piece->smile,          piece->hands,          piece->bright};
    // Compares the nodes themselves, which pins down the unnamed layers that layerNames cannot
    // tell apart.
    EXPECT_EQ(piece->emptySkin->children(), expected);
    for (const auto& clip : {piece->expressions[0], piece->expressions[4], piece->fartExp, piece->deathExp}) {
        EXPECT_EQ(clip->x(), -30);
        EXPECT_EQ(clip->y(), -30);
        EXPECT_FALSE(clip->visible());
    }
    EXPECT_FALSE(piece->hands->visible());
    EXPECT_FALSE(piece->skinEyesPresent || piece->skinSmilePresent || piece->skinHandsPresent);
}

TEST_F(PieceTest, aPieceInAnySkinAndColourIsComposedFromItsBackFaceAndFront) {
    struct Case {
        std::string skin; // empty: the default piece
        std::uint32_t colour;
        std::vector<std::string> under; // back layers, face, front layers, bottom first
        bool ownEyesAndSmile;
        bool ownHands;
        bool tintsBg;
    };
    // Back and front layers are each stacked in descending name order, so hat01 gives backZ before
    // back01, and gloves01 gives frontB before frontA. A skin without a face, such as gloves01,
    // gets the default one, shown as an empty name.
    const std::vector<Case> cases = {
        {"", 0x2E6EFF, {""}, false, false, true},
        {"hat01", 0xFF2700, {"backZ", "back01", "face", "front01"}, true, false, false},
        {"gloves01", 0xEAB82A, {"backdrop", "", "frontB", "frontA"}, false, true, true},
        {"mask01", 0xCCCCCC, {"face"}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin + " " + std::to_string(c.colour));
        const auto piece = newPiece();
        const auto look = c.skin.empty() ? nullptr : skin(c.skin);
        piece->buildSkin(look);
        piece->setFaceColor(c.colour);

        // The default eyes, smile and hands are added just where the skin brings none. For hat01
        // that makes 4 + 7 layers, then the hands and the flash, 13 in all; for gloves01 it makes
        // 4 + 7, then eyes, smile and flash, 14 in all.
        std::vector<std::string> expected = c.under;
        expected.insert(expected.end(), normalTop.begin(), normalTop.end());
        if (!c.ownEyesAndSmile) {
            expected.insert(expected.end(), {"", ""});
        }
        if (!c.ownHands) {
            expected.push_back("");
        }
        expected.push_back(""); // the flash
        EXPECT_EQ(layerNames(*piece), expected);

        // The fixture places hat01's face at x 3 and its front01 at x 5. Both must end at 0, while
        // the expressions, fart and death clips keep their offset of -30.
        for (const auto& layer : piece->emptySkin->children()) {
            EXPECT_EQ(layer->x(), layer->name().rfind("exp", 0) == 0 || layer == piece->fartExp ||
                                          layer == piece->deathExp
                                      ? -30
                                      : 0);
        }
        if (look) {
            // Layers move out of the skin and are not copied. mask01 keeps one child because its
            // backShape is a plain shape and not a clip.
            EXPECT_EQ(std::dynamic_pointer_cast<Container>(look)->numChildren(), c.skin == "mask01" ? 1u : 0u)
                << "the skin gives up its layers";
        }
        EXPECT_EQ(piece->skinEyesPresent, c.ownEyesAndSmile);
        EXPECT_EQ(piece->skinSmilePresent, c.ownEyesAndSmile);
        EXPECT_EQ(piece->skinHandsPresent, c.ownHands);
        if (c.ownEyesAndSmile) {
            // The piece must point at the skin's own eyes and smile, since those are the ones it
            // hides and shows during an expression.
            EXPECT_EQ(piece->eyes, piece->face->childByName("eyes"));
            EXPECT_EQ(piece->smile, piece->face->childByName("smile"));
            EXPECT_FALSE(piece->face->childByName("eyesNo")->visible());
            EXPECT_FALSE(piece->face->childByName("smileNo")->visible());
        }
        if (c.ownHands) {
            EXPECT_EQ(piece->hands, piece->emptySkin->findPath("frontA.hands"));
        }
        EXPECT_EQ(piece->hands->visible(), c.ownHands) << "the default hands stay hidden";

        const auto bg = piece->face->childByName("bg");
        // The tint goes to the face's bg if there is one, which leaves the rest of the face in its
        // drawn colours. Otherwise the whole face is tinted, as with hat01.
        const Node& tinted = c.tintsBg ? *bg : *piece->face;
        const auto& ct = tinted.colorTransform();
        // Zero multipliers drop the drawn colour and the offsets put the new one in its place. For
        // 0xFF2700 the offsets are 255, 39 and 0.
        EXPECT_EQ(ct.redMultiplier + ct.greenMultiplier + ct.blueMultiplier, 0);
        EXPECT_EQ(ct.alphaMultiplier, 1);
        EXPECT_EQ(ct.redOffset, (c.colour >> 16) & 0xFF);
        EXPECT_EQ(ct.greenOffset, (c.colour >> 8) & 0xFF);
        EXPECT_EQ(ct.blueOffset, c.colour & 0xFF);
        EXPECT_EQ(piece->faceColor, c.colour);
        // The bevel sits on the face even when the tint sits on its bg, and there must be exactly
        // one.
        ASSERT_EQ(piece->face->filters().size(), 1u);
        const auto* bevel = std::get_if<runtime::BevelFilter>(&piece->face->filters()[0]);
        ASSERT_TRUE(bevel);
        EXPECT_EQ(bevel->distance, 5);
        EXPECT_EQ(bevel->strength, 5);
        EXPECT_EQ(bevel->blurX, 5);
        EXPECT_EQ(bevel->highlightAlpha, 0.3);
        EXPECT_EQ(bevel->shadowAlpha, 0.3);
        EXPECT_EQ(bevel->quality, 1);
        EXPECT_TRUE(bevel->inner && !bevel->knockout);
    }
}

TEST_F(PieceTest, tapsOnAnyLayerReachTheCallerWithThePieceAsTarget) {
    const auto piece = onStage(newPiece());
    piece->buildSkin(skin("hat01"));
    runtime::EventTarget* target = nullptr;
    piece->addListener(runtime::EventType::tap, [&target](runtime::Event& e) { target = e.target(); });
    for (const auto& layer : {piece->emptySkin->childByName("front01"), std::shared_ptr<Node>(piece->face)}) {
        // Cleared for each layer, so the first tap's result cannot pass for the second's.
        target = nullptr;
        runtime.queueTapOn(*layer);
        runtime.advance(50);
        EXPECT_EQ(target, piece.get());
    }
}

TEST_F(PieceTest, aRebuildWithoutSkinKeepsWhatTheSkinBroughtAndMakesANewUntintedFace) {
    const auto piece = newPiece();
    piece->buildSkin(skin("gloves01"));
    // The second skin has no hands of its own, yet the mark left by gloves01 stays set. The
    // rebuild below therefore still adds no default hands.
    piece->buildSkin(skin("hat01"));
    piece->setFaceColor(0xFF2700);
    const auto skinEyes = piece->eyes;

    piece->buildSkin();
    EXPECT_EQ(layerNames(*piece),
              (std::vector<std::string>{"", "exp1", "exp2", "exp3", "exp4", "exp5", "", "", ""}))
        << "no default eyes, smile or hands";
    // The pointer still leads to the eyes of hat01, although the face on show is now a new default
    // one.
    EXPECT_EQ(piece->eyes, skinEyes);
    EXPECT_TRUE(piece->face->childByName("bg")->colorTransform().isIdentity());
    // The colour is remembered but not applied to the new face. A caller that wants it on show has
    // to call setFaceColor after buildSkin.
    EXPECT_EQ(piece->faceColor, 0xFF2700u);
}

TEST_F(PieceTest, anAddedItemSortsInAmongTheSkinsLayersAndKeepsItsFace) {
    const auto piece = newPiece();
    piece->buildSkin(skin("hat01"));
    const auto skinFace = piece->face;
    piece->addToSkin(skin("wick01"));
    // The added layers are merged by the same descending name order: backA falls between backZ and
    // back01, and frontZ goes below front01.
    EXPECT_EQ(layerNames(*piece),
              (std::vector<std::string>{"backZ", "backA", "back01", "face", "frontZ", "front01", "exp1",
                                        "exp2", "exp3", "exp4", "exp5", "", "", "", ""}));
    EXPECT_EQ(piece->face, skinFace);
    ASSERT_EQ(piece->frontClips.size(), 2u);
    EXPECT_EQ(piece->frontClips[0]->name(), "frontZ");
}

TEST_F(PieceTest, winnerAndLoserFormsShowTheirFaceWithoutExpressions) {
    struct Case {
        int win;
        std::string shownClass;
    };
    // In these cases 1 gives the winner and the other numbers, 0 and 7, give the loser.
    for (const Case& c :
         std::vector<Case>{{1, "PieceNormalWinner"}, {0, "PieceNormalLooser"}, {7, "PieceNormalLooser"}}) {
        SCOPED_TRACE(c.win);
        const auto piece = newPiece();
        piece->buildSkin(nullptr, c.win);
        // Five layers against the twelve of a normal default piece: the expressions, fart and
        // death clips are left out.
        ASSERT_EQ(piece->emptySkin->numChildren(), 5u);
        EXPECT_EQ(piece->emptySkin->childAt(0), piece->face);
        const auto shown = std::dynamic_pointer_cast<Clip>(piece->emptySkin->childAt(1));
        const auto drawn = std::dynamic_pointer_cast<Clip>(library.create(c.shownClass));
        // The two clips are separate objects, so they are matched by the timeline that clips of
        // one symbol share.
        EXPECT_EQ(shown->timeline(), drawn->timeline());
        EXPECT_EQ(piece->emptySkin->childAt(4), piece->bright);
    }
}

TEST_F(PieceTest, aColourItemsPieceIsTheAppsOwnPiece) {
    const auto root = file->createRoot();
    const auto piece = std::dynamic_pointer_cast<Piece>(root->childAt(0));
    ASSERT_TRUE(piece) << "the file's copy of Piece must not win";
    // The scale comes from the file's placement although the class comes from the app, so both
    // have to work together.
    EXPECT_EQ(piece->scaleX(), 0.9);
    EXPECT_EQ(piece->emptySkin->childByName("copy"), nullptr);
    piece->setFaceColor(orvex::SimpleUtils::getColorFromString("purple"));
    EXPECT_EQ(piece->face->childByName("bg")->colorTransform().blueOffset, 0xFF);
    // The waving expression is the second class made in code, and the file's copy of it must lose
    // as well.
    EXPECT_EQ(piece->expressions[4]->childByName("copy"), nullptr);
}

TEST_F(PieceTest, aSkinThatIsNotAClipChangesNothingAndIsLogged) {
    const auto piece = newPiece();
    const auto before = piece->emptySkin->children();
    logs.clear();
    piece->buildSkin(std::make_shared<runtime::Shape>());
    // The skin is refused before the old layers are taken down, so the piece stays whole.
    EXPECT_EQ(piece->emptySkin->children(), before);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Piece >> buildSkin >> "), std::string::npos) << logs[0];

    // A single unusable child is a milder case: it is logged by name and the rest of the skin is
    // still used.
    logs.clear();
    piece->buildSkin(skin("mask01"));
    EXPECT_EQ(layerNames(*piece)[0], "face");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("'backShape' is not a clip"), std::string::npos) << logs[0];
}

// The first face comes 2000 + 1000 r ms after the build, holds 3 s, and the
// cycle starts again 10 s after it began.
TEST_F(PieceTest, theExpressionCycleRunsAtItsTimes) {
    struct Case {
        double firstDelayDraw;
        double pick;
        int expression;
        double secondDelayDraw;
    };
    // Five expressions share the range from 0 to 1 equally, so the index is the whole part of 5
    // times the pick: 0.3 gives 1 and 0.9 gives 4.
    const std::vector<Case> cases = {
        {0.0, 0.1, 0, 0.999}, {0.5, 0.3, 1, 0.0}, {0.25, 0.5, 2, 0.5},
        {0.999, 0.7, 3, 0.1}, {0.1, 0.9, 4, 0.2}, {0.1, 0.0, 0, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // The draws are used in this order: first delay, first face, second delay, second face.
        const auto piece = onStage(newPiece({c.firstDelayDraw, c.pick, c.secondDelayDraw, 0.5}));
        const auto first = 2000 + static_cast<std::int64_t>(1000 * c.firstDelayDraw);
        // With draws of 0.5 and 0.0 the first face comes at 2500 ms and the second at 2500 + 10000
        // + 2000 = 14500 ms.
        const auto second = first + 10000 + 2000 + static_cast<std::int64_t>(1000 * c.secondDelayDraw);

        // Stopping one millisecond short and then taking one more step pins the change to its
        // exact time.
        runtime.advance(first - 1);
        expectRestFace(*piece);
        runtime.advance(1);
        EXPECT_EQ(visibleExpression(*piece), c.expression);
        const auto& shown = *piece->expressions[static_cast<std::size_t>(c.expression)];
        // The drawn expressions stop on frame 1, so the piece has to start them itself. The waving
        // one at index 4 is exempt, as it moves the hands instead.
        EXPECT_TRUE(c.expression == 4 || shown.playing() || shown.currentFrame() > 1) << "it plays";
        EXPECT_EQ(piece->hands->visible(), c.expression == 4);
        EXPECT_EQ(piece->smile->visible(), c.expression == 4) << "only the waving keeps the smile";
        EXPECT_FALSE(piece->eye0->visible());
        // The fixture draws the pupil at x 2, so 0 shows that the piece moved it.
        EXPECT_EQ(std::dynamic_pointer_cast<Container>(piece->eye0)->childByName("pupil")->x(), 0)
            << "pupils centred";

        runtime.advance(2999);
        EXPECT_EQ(visibleExpression(*piece), c.expression);
        runtime.advance(1);
        expectRestFace(*piece);

        // The rest after the 3 s hold, less one millisecond. With times of 2500 and 14500 this is
        // 8999 ms.
        runtime.advance(second - first - 3000 - 1);
        expectRestFace(*piece);
        runtime.advance(1);
        EXPECT_NE(visibleExpression(*piece), -1) << "the next face";
        // Removal stops the timers. A piece left on stage would go on drawing from the script
        // meant for the next case.
        runtime.stage().removeChild(piece);
    }
}

TEST_F(PieceTest, theWavingExpressionShowsAndWavesTheHandsThenHidesThem) {
    // A delay draw of 0.0 starts the face at 2000 ms, and a pick of 0.9 chooses the waving one.
    const auto piece = onStage(newPiece({0.0, 0.9}));
    const auto hands = std::dynamic_pointer_cast<Container>(piece->hands);
    const auto left = hands->childByName("leftHand");
    const auto right = hands->childByName("rightHand");

    runtime.advance(2000);
    EXPECT_TRUE(hands->visible());
    runtime.advance(200);
    // After 200 ms, the end of the first leg, the hands are 2 from their start in opposite
    // directions.
    EXPECT_NEAR(left->x(), 2, 0.01);
    EXPECT_NEAR(right->x(), -2, 0.01);
    runtime.advance(1000);
    // This is 1200 ms into the wave, the end of six legs of 200 ms. An even number of legs brings
    // the hands back to 0.
    EXPECT_NEAR(left->x(), 0, 0.01) << "six legs end where they began";
    EXPECT_FALSE(runtime.tweens().isTweening(left.get()));
    // Completes the 3000 ms hold, 200 + 1000 + 1800, after which the hands are hidden again.
    runtime.advance(1800);
    EXPECT_FALSE(hands->visible());
}

TEST_F(PieceTest, aPieceRemovedFromTheDisplayListFiresNoMoreTimers) {
    // Removed before the first face, during a face, during the wave, and after the face.
    struct Case {
        std::deque<double> draws;
        std::int64_t removeAt;
    };
    // With a delay draw of 0.5 the face starts at 2500 ms, so 1000 is before it and 3000 is during
    // it. With 0.0 it lasts from 2000 to 5000 ms, so 2100 falls in the wave and 6000 after the
    // face.
    const std::vector<Case> cases = {
        {{0.5, 0.1}, 1000}, {{0.5, 0.1}, 3000}, {{0.0, 0.9}, 2100}, {{0.0, 0.3}, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removeAt);
        const auto piece = onStage(newPiece(c.draws));
        const auto left = std::dynamic_pointer_cast<Container>(piece->hands)->childByName("leftHand");
        runtime.advance(c.removeAt);
        runtime.stage().removeChild(piece);
        const int draws = random.draws;

        // No time has passed since the removal, so the rest face must come from the removal itself
        // and not from a later timer.
        expectRestFace(*piece);
        EXPECT_FALSE(piece->hands->visible());
        EXPECT_FALSE(runtime.tweens().isTweening(left.get()));
        // A minute is long enough for several cycles, so a timer left running would show in the
        // count of draws.
        runtime.advance(60000);
        EXPECT_EQ(random.draws, draws) << "no timer drew a delay or a face";
        expectRestFace(*piece);

        // Back on the display list, the cycle starts afresh.
        random.values = {0.0, 0.3};
        runtime.stage().addChild(piece);
        // The new delay is counted from the return to the stage: a draw of 0.0 gives 2000 ms, and
        // the pick of 0.3 gives index 1.
        runtime.advance(1999);
        EXPECT_EQ(visibleExpression(*piece), -1);
        runtime.advance(1);
        EXPECT_EQ(visibleExpression(*piece), 1);
        runtime.stage().removeChild(piece);
    }
}

TEST_F(PieceTest, aStillPieceShowsNoFurtherExpressions) {
    struct Case {
        std::int64_t stopAt;
        bool eyesFirst; // as the still previews do
    };
    // Before the first face, and while it is on show (whose rest face then comes at once).
    for (const Case& c : std::vector<Case>{{500, true}, {2500, true}, {2500, false}}) {
        SCOPED_TRACE(c.stopAt);
        const auto piece = onStage(newPiece({0.0, 0.1}));
        runtime.advance(c.stopAt);
        if (c.eyesFirst) {
            piece->desactivateEyes();
        }
        // The piece stays on stage, so the silence that follows is due to this call and not to a
        // removal. The rest face must come whether or not the eyes were stopped first.
        piece->desactivateRandomExpression();
        expectRestFace(*piece);
        const int draws = random.draws;
        runtime.advance(60000);
        EXPECT_EQ(random.draws, draws);
        expectRestFace(*piece);
        runtime.stage().removeChild(piece);
    }
}

TEST_F(PieceTest, aPieceOffTheDisplayListStillChangesFaces) {
    const auto piece = newPiece({0.0, 0.5});
    // The piece has never been on the stage, so its timers start with the build. Being removed
    // stops them; not having been added does not.
    runtime.advance(2000);
    EXPECT_EQ(visibleExpression(*piece), 2);
}

// Pictures for a person to look at, in the shipped art once it is there
// (the fixture's symbols stand in for any that are missing).
class PieceSnapshot : public PieceTest {
protected:
    // The base class is told to hold back its fixture, because the class that is added first keeps
    // its name. The members declared below are ready before this body runs, so the loading may use
    // them.
    PieceSnapshot()
        : PieceTest(false) {
        loadShippedArt();
        addFixture();
    }

    // Takes the skin at this place among the shipped ones, or the named fixture skin when there
    // are not that many, so the pictures can be made with no shipped art at all.
    std::shared_ptr<Node> shippedOrFixtureSkin(std::size_t index, const std::string& fallback) {
        if (index < shippedSkins.size()) {
            return shippedSkins[index].second->createClass(shippedSkins[index].first);
        }
        return skin(fallback);
    }

    // A skin file holds a class with the file's own name, and that class has a direct child called
    // face. Anything else is passed over.
    static bool isSkin(const runtime::Loader& loader, const std::string& name) {
        const auto made = std::dynamic_pointer_cast<Container>(loader.createClass(name));
        return loader.hasClass(name) && made && made->childByName("face");
    }
    static bool isColourName(const std::string& name) {
        // A result of 0 counts as no colour, but 0 is also the value of black, so that name is
        // tested by itself.
        return name == "black" || orvex::SimpleUtils::getColorFromString(name) != 0;
    }
    std::shared_ptr<runtime::Loader> loadShipped(const std::string& address) {
        auto loader = std::make_shared<runtime::Loader>(context);
        loader->load(address);
        // Loading finishes on a later tick, so the clock has to move before the result is read. A
        // load that has not succeeded by then gives null.
        runtime.advance(50);
        return loader->loaded() ? loader : nullptr;
    }
    void loadShippedArt() {
        loadShipped("assets/library/pieces");
        const auto folder = std::filesystem::path(ZIBOS_DATA_ROOT) / itemsFolder;
        if (!std::filesystem::is_directory(folder)) {
            return;
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".json" && !isColourName(entry.path().stem().string())) {
                names.push_back(entry.path().stem().string());
            }
        }
        // The order in which a directory is listed is unspecified. Sorting makes index 0 and 1
        // name the same skins on each run with the same files.
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            // Only skins (a class with a face); the specials' graphics and icons sit in the same folder.
            if (auto loader = loadShipped(itemsFolder + name); loader && isSkin(*loader, name)) {
                // The loader is kept with the name because the skin is made from it later.
                shippedSkins.emplace_back(name, loader);
            }
        }
    }

    const std::string itemsFolder = "assets/collections/items/";
    runtime::LoaderContext context{runtime.scheduler(), library, ZIBOS_DATA_ROOT};
    std::vector<std::pair<std::string, std::shared_ptr<runtime::Loader>>> shippedSkins;
};

TEST_F(PieceSnapshot, threeSkinsAndColoursAreDrawnToPictures) {
    struct Case {
        std::string file;
        std::string colour;
        std::size_t shippedSkin; // past the shipped skins: the default piece or a fixture skin
        std::string fixtureSkin;
        std::deque<double> draws; // each build draws its first delay, then the face is picked
        std::int64_t showFor;
    };
    // The two skinned pieces are built twice, once by newPiece and once by buildSkin, so two
    // delays of 0.0 come before the pick. At 2500 ms the chosen face has then been on show for 500
    // ms.
    const std::vector<Case> cases = {
        {"piece-default-blue.png", "blue", 99, "", {}, 0},
        {"piece-skin1-red-face2.png", "red", 0, "hat01", {0.0, 0.0, 0.3}, 2500},
        {"piece-skin2-yellow-waving.png", "yellow", 1, "gloves01", {0.0, 0.0, 0.9}, 2500},
    };
    const auto dir = std::filesystem::path(PIECE_SNAPSHOT_DIR);
    std::filesystem::create_directories(dir);
    runtime.stage().resize(200, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto piece = onStage(newPiece(c.draws));
        // onStage puts the piece at (200, 300), which lies outside this stage of 200 by 200, so it
        // is moved near the middle.
        piece->setPosition(100, 110);
        piece->setScale(2.5);
        if (!c.fixtureSkin.empty()) {
            piece->buildSkin(shippedOrFixtureSkin(c.shippedSkin, c.fixtureSkin));
        }
        // The colour is set after the skin because a rebuild leaves the new face untinted.
        piece->setFaceColor(orvex::SimpleUtils::getColorFromString(c.colour));
        runtime.advance(c.showFor);

        render::Renderer renderer(200, 200);
        renderer.setBackground(0xBFEFFF);
        renderer.draw(runtime.stage());
        const auto path = (dir / c.file).string();
        ASSERT_TRUE(renderer.image().writePng(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        int drawn = 0;
        // Looks at every fourth pixel both ways, 50 by 50 or 2500 samples. More than 100 of them
        // must differ from the background set above.
        for (int y = 0; y < 200; y += 4) {
            for (int x = 0; x < 200; x += 4) {
                drawn += renderer.image().pixel(x, y) != render::Rgba{0xBF, 0xEF, 0xFF, 0xFF};
            }
        }
        EXPECT_GT(drawn, 100) << "the picture is blank";
        // Without this the piece would also appear in the next picture.
        runtime.stage().removeChild(piece);
    }
}

} // namespace
} // namespace app
