/*
 * Checks the tutorial's art against what the match screen needs from it: named parts, origins,
 * sizes and text that fits. A fixture loads the piece and match libraries on a virtual clock and
 * creates one screen, and the tests then pull parts out of it by path. The first tests measure
 * parts in their own coordinates, a later one lays them out on a 450 x 800 stage, and the last
 * renders them all to a PNG and counts drawn pixels. Time moves only through runtime.advance, so
 * loads and frame changes need that call before their results are read.
 */
#include "ArtTestParts.h"
#include "Piece.h"
#include "orvex/views/ScreenSnapshot.h"
#include "render/Renderer.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/Loader.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app {
namespace {

using runtime::Clip;
using runtime::Container;
using runtime::Node;
using runtime::TextField;

using testing::findPart;
using testing::FixedRandom;

// The skins the tutorial match shows, the mentor's last.
const std::vector<std::string> tutorialSkins = {"barcezibna", "bella",   "darkZib", "zibbacca",
                                                "zibhura",    "zibw",    "spozib",  "frank",
                                                "rebel",      "ironZib", "sensei"};

// Frames count from 1, so both constants name the last frame: the tip has 19 and the nineteenth is
// the one that hangs down. If the art gains a frame, both have to move together.
constexpr int tipFrames = 19;
constexpr int bubbleDownFrame = 19;

// The shipped tutorial art, loaded as the match screen loads it.
class TutorialArt : public ::testing::Test {
protected:
    // The order matters: the piece classes are defined first, then the two libraries are loaded,
    // and the screen is created last because its class has to be in the library by then.
    TutorialArt() {
        Piece::defineClasses(library, runtime, random);
        load("assets/library/pieces");
        load("assets/library/match");
        screen = library.create("GameViewArt");
    }

    // Advancing the clock by 50 lets the load finish before its result is checked. A failed load
    // is a non-fatal failure and the loader is still returned, so a caller goes on and reports its
    // own failures too.
    std::shared_ptr<runtime::Loader> load(const std::string& address) {
        auto loader = std::make_shared<runtime::Loader>(context);
        loader->load(address);
        runtime.advance(50);
        EXPECT_TRUE(loader->loaded()) << address << ": " << loader->errorText();
        return loader;
    }
    // The file and the class inside it share one name. The class is asked of this file's own
    // loader rather than of the shared library, and the result is null if what it creates is not a
    // Container.
    std::shared_ptr<Container> skin(const std::string& name) {
        auto loader = load("assets/collections/items/" + name);
        EXPECT_TRUE(loader->hasClass(name)) << name;
        return std::dynamic_pointer_cast<Container>(loader->createClass(name));
    }
    // Builds a new piece around a newly loaded skin on each call, so two pieces with the same skin
    // can be placed and scaled separately. The eyes are activated after the skin is built, since
    // they come from it.
    std::shared_ptr<Piece> pieceWearing(const std::string& name) {
        auto piece = std::dynamic_pointer_cast<Piece>(library.create("Piece"));
        piece->buildSkin(skin(name));
        piece->activateEyes();
        return piece;
    }
    std::shared_ptr<Clip> tip() { return std::dynamic_pointer_cast<Clip>(findPart(screen, "tutorialTip")); }

    // Declaration order is construction order: the loader context takes the runtime's scheduler
    // and the library, so both have to stand above it. The constructor body, which loads through
    // the context, runs after all of these exist.
    runtime::Runtime runtime{std::make_shared<runtime::VirtualClock>()};
    runtime::ArtLibrary library;
    FixedRandom random;
    runtime::LoaderContext context{runtime.scheduler(), library, ZIBOS_DATA_ROOT};
    std::shared_ptr<Node> screen;
};

TEST_F(TutorialArt, everySkinIsWornWithItsOwnFaceAndLayers) {
    for (const auto& name : tutorialSkins) {
        SCOPED_TRACE(name);
        const auto look = skin(name);
        ASSERT_TRUE(look);
        ASSERT_TRUE(look->childByName("face")) << "a skin without a face leaves the seat in its colour";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "back2" passes and "myback" fails. The face has to match its whole name.
        for (const auto& layer : look->children()) {
            const auto& part = layer->name();
            EXPECT_TRUE(part == "face" || part.rfind("back", 0) == 0 || part.rfind("front", 0) == 0) << part;
        }
        const auto piece = pieceWearing(name);
        EXPECT_EQ(piece->face->name(), "face");
        // A skin may come without separate eyes, and then nothing is asked of them. When it has
        // them, both must exist and hold a pupil.
        if (piece->skinEyesPresent) {
            for (const auto& eye : {piece->eye0, piece->eye1}) {
                ASSERT_TRUE(eye) << "the piece moves each eye on its own";
                EXPECT_TRUE(findPart(eye, "pupil"));
            }
        }
        // Measured in the piece's own coordinates, so its position and scale do not enter into the
        // limit.
        const auto box = piece->boundsIn(piece.get());
        EXPECT_LT(box.width, 100) << "a piece keeps near its cell";
        EXPECT_LT(box.height, 100);
    }
}

TEST_F(TutorialArt, theTipRestsOnEachFrameKeepingItsTextsAboveItsPointOrBelowOnTheLast) {
    const auto bubble = tip();
    ASSERT_TRUE(bubble);
    ASSERT_EQ(bubble->totalFrames(), tipFrames);
    std::vector<std::shared_ptr<Node>> texts;
    // Taken before any frame change, so the loop can compare pointers and prove that a frame keeps
    // the same text nodes instead of making new ones.
    for (const char* name : {"txt0", "txt1", "txt2"}) {
        texts.push_back(findPart(bubble, name));
    }
    runtime.stage().addChild(bubble);
    for (int frame = 1; frame <= tipFrames; ++frame) {
        SCOPED_TRACE(frame);
        bubble->stopAt(frame);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto field =
                std::dynamic_pointer_cast<TextField>(findPart(bubble, "txt" + std::to_string(i)));
            ASSERT_TRUE(field);
            EXPECT_EQ(field, texts[i]) << "a text set before the frame changes stays";
            EXPECT_TRUE(field->format().wordWrap);
            field->setText("Drop a zib in a column and line up four of your colour!");
        }
        EXPECT_TRUE(orvex::test::ScreenSnapshot::cutTexts(*bubble).empty()) << "two lines fit each text";
        const auto box = bubble->localBounds();
        // The left edge is negative and the right edge positive, so the origin lies somewhere
        // between the bubble's sides. It need not be the exact centre.
        EXPECT_LT(box.x, 0);
        EXPECT_GT(box.right(), 0);
        if (frame == bubbleDownFrame) {
            EXPECT_GE(box.y, -1) << "it hangs from the top of the screen";
        } else {
            EXPECT_LE(box.bottom(), 1) << "it stands over the mentor";
        }
    }
    // Playing on from frame 5 for far longer than one frame takes must end on 6. Without a stop
    // there the clip would have run past it.
    bubble->stopAt(5);
    bubble->play();
    runtime.advance(500);
    EXPECT_EQ(bubble->currentFrame(), 6) << "every frame is a rest";
}

// What one part must satisfy in its own coordinates. The path may be dotted to reach a nested
// part, and a bottom of 0 means the drawing ends at the origin.
struct Origin {
    const char* path;
    bool centredX; // else: no matter
    double bottom; // where the drawing ends below the origin
    double minWidth;
};

TEST_F(TutorialArt, TheMentorTheArrowsAndTheButtonSitOnTheirOrigins) {
    const std::vector<Origin> cases = {
        {"sensei", true, 0, 180},
        {"boardFront.tutArrow", false, 0, 44},
    };
    for (const auto& c : cases) {
        auto node = findPart(screen, c.path);
        ASSERT_TRUE(node) << c.path;
        const auto b = node->localBounds();
        if (c.centredX) {
            // The tolerance grows with the drawing: a part 180 wide may have its centre up to 18
            // off the origin.
            EXPECT_NEAR(b.x + b.width / 2, 0, 0.1 * b.width) << c.path;
        }
        EXPECT_NEAR(b.bottom(), c.bottom, 6) << c.path << ": the origin is its foot or point";
        EXPECT_GE(b.width, c.minWidth) << c.path;
    }
    const auto arrow = library.create("TutArrow");
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(arrow->localBounds().bottom(), 0, 6) << "the skill bar's arrow points at its origin";
    EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(findPart(arrow, "txt")));
    const auto next = findPart(screen, "btnNext");
    ASSERT_TRUE(next);
    const auto b = next->localBounds();
    EXPECT_NEAR(b.x + b.width / 2, 0, 4) << "placed by its centre's x, as the mentor is";
    EXPECT_NEAR(b.y, 0, 2);
    EXPECT_GE(b.height, 44);
    EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(findPart(next, "txt")));
}

// Where the script shows them on a 450 x 800 screen: the mentor a quarter of
// the screen wide over its middle, the tip a quarter of its height at his head,
// and on the last frame at the top of the screen.
TEST_F(TutorialArt, theMentorAndHisTipStayOnTheScreenWhereTheScriptPlacesThem) {
    constexpr double width = 450;
    constexpr double height = 800;
    runtime.stage().resize(width, height);
    const auto mentor = findPart(screen, "sensei");
    const auto bubble = tip();
    const auto next = findPart(screen, "btnNext");
    // The tip is cast by hand because a braced list needs one element type, and a Clip pointer
    // beside Node pointers would not compile.
    for (const std::shared_ptr<Node>& node : {mentor, std::shared_ptr<Node>(bubble), next}) {
        node->setVisible(true);
        runtime.stage().addChild(node);
    }
    // The width has to be set before the height is read, because keeping the aspect changes both.
    // The mentor becomes 112.5 wide, and his origin goes one mentor height below the middle, at
    // 400 plus that height, which puts his head near y 400.
    mentor->setWidthKeepAspect(width / 4);
    mentor->setPosition(width / 2, height / 2 + mentor->height());
    // The tip becomes 200 high with its point at y 400, so on the upright frames it covers roughly
    // y 200 to 400.
    bubble->setHeightKeepAspect(height / 4);
    bubble->setPosition(width / 2, height / 2);
    const auto text = std::dynamic_pointer_cast<TextField>(findPart(bubble, "txt0"));
    ASSERT_TRUE(text);
    // The format's size is in the tip's own units, so it is multiplied by the scale the line above
    // gave the tip.
    EXPECT_GE(text->format().size * bubble->scaleY(), 14) << "no text under 14 px on the screen";
    next->setWidthKeepAspect(width / 2);
    next->setPosition(width / 2, mentor->y() + mentor->height());
    for (int frame = 1; frame <= tipFrames; ++frame) {
        SCOPED_TRACE(frame);
        bubble->stopAt(frame);
        if (frame == bubbleDownFrame) {
            bubble->setY(0);
        }
        const auto box = bubble->boundsIn(nullptr);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.right(), width);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.bottom(), height / 2 + 1) << "clear of the board's lower half";
    }
    // The loop leaves the tip on its last frame at the top of the screen. Both are put back so
    // that the snapshot shows the first step.
    bubble->stopAt(1);
    bubble->setY(height / 2);
    EXPECT_LE(next->boundsIn(nullptr).bottom(), height);
    runtime.advance(100);
    orvex::test::ScreenSnapshot shot(runtime.stage(), "tutorial-first-step");
    EXPECT_TRUE(shot.drawnAt(*mentor));
}

// One sheet of every skin at the two sizes a piece is shown, the mentor, the tip and the arrows.
TEST_F(TutorialArt, aSheetOfTheArtIsDrawn) {
    constexpr int width = 1500;
    constexpr int height = 620;
    runtime.stage().resize(width, height);
    std::vector<std::shared_ptr<Node>> shown;
    // Centres the drawing, not the origin, on x and y. The box is in the node's own units, so its
    // centre is scaled before it is subtracted: with a box from y -200 to 0, scale 0.75 and a
    // target of 160, the node goes to 160 + 75 = 235.
    auto place = [&](const std::shared_ptr<Node>& node, double x, double y, double scale) {
        node->setVisible(true);
        node->setScale(scale);
        const auto box = node->boundsIn(node.get());
        node->setPosition(x - (box.x + box.width / 2) * scale, y - (box.y + box.height / 2) * scale);
        runtime.stage().addChild(node);
        shown.push_back(node);
    };
    for (std::size_t i = 0; i < tutorialSkins.size(); ++i) {
        // Columns are 120 apart starting at 60, so the eleventh skin stands at 1260, inside the
        // sheet's 1500. A longer list needs a wider sheet.
        const double x = 60 + 120.0 * static_cast<double>(i);
        place(pieceWearing(tutorialSkins[i]), x, 60, 1.5);
        place(pieceWearing(tutorialSkins[i]), x, 160, 0.75);
    }
    place(findPart(screen, "sensei"), 120, 350, 1);
    // Each frame with as many texts as its step shows.
    const std::vector<std::pair<int, std::vector<const char*>>> frames = {
        {1, {"Welcome, young zib!", "I am the master of this island.", "Let me show you how to play."}},
        {4, {"Dress your zib with", "SKINS", "from the store."}},
        {10, {"Tap the last column to drop your zib."}},
        {bubbleDownFrame, {"Well done!", "You won your first match."}}};
    // A tip shows one frame at a time, so each column takes its own from a newly created screen.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto bubble = std::dynamic_pointer_cast<Clip>(findPart(library.create("GameViewArt"), "tutorialTip"));
        bubble->stopAt(frames[i].first);
        for (std::size_t t = 0; t < frames[i].second.size(); ++t) {
            std::dynamic_pointer_cast<TextField>(findPart(bubble, "txt" + std::to_string(t)))
                ->setText(frames[i].second[t]);
        }
        place(bubble, 400 + 310.0 * static_cast<double>(i), 350, 1);
    }
    // Returns the node it was given so the call can nest inside place, which then measures the
    // node with its caption already set.
    const auto captioned = [](const std::shared_ptr<Node>& node, const char* caption) {
        std::dynamic_pointer_cast<TextField>(findPart(node, "txt"))->setText(caption);
        return node;
    };
    place(captioned(library.create("TutArrow"), "CLICK HERE"), 120, 540, 1);
    place(captioned(findPart(library.create("GameViewArt"), "boardFront.tutArrow"), "CLICK HERE"), 360, 540,
          1);
    place(captioned(findPart(screen, "btnNext"), "START"), 620, 540, 1);
    runtime.advance(100);

    render::Renderer renderer(width, height);
    // The pixel count below compares against this same colour written as bytes, so the two must
    // change together.
    renderer.setBackground(0xBFEFFF);
    renderer.draw(runtime.stage());
    const auto dir = std::filesystem::path(TUTORIAL_SNAPSHOT_DIR);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer.image().writePng((dir / "tutorial-art.png").string()));
    // Samples every second pixel in both directions, about a quarter of the box: 40 x 40 gives 400
    // samples, of which more than 20 must differ from the background. Whatever is drawn inside the
    // box counts, so nodes on the sheet should not overlap.
    for (const auto& node : shown) {
        const auto box = node->boundsIn(nullptr);
        int drawn = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); y += 2) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); x += 2) {
                drawn += renderer.image().pixel(x, y) != render::Rgba{0xBF, 0xEF, 0xFF, 0xFF};
            }
        }
        EXPECT_GT(drawn, 20) << node->name() << " drew nothing";
    }
}

} // namespace
} // namespace app
