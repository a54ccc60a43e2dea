/*
 * Loads the specials' art through real loaders and checks that the clips, frames and named parts
 * the match relies on are there. The fixture ties one runtime, one art library and one loader
 * context together, so a class brought in by any load can be created afterwards by name. Time
 * moves only when a test advances the runtime, which is how a load finishes and a clip plays. The
 * last test lays the same art out in a grid, renders it to a PNG and counts drawn pixels in each
 * cell.
 */
#include "ArtTestParts.h"
#include "Piece.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/utils/constants/Specials.h"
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
using runtime::Node;

using testing::findPart;
using testing::FixedRandom;

// The shipped specials' art, loaded by the addresses the match asks for.
class SpecialsArt : public ::testing::Test {
protected:
    SpecialsArt() {
        // The Piece class has to be defined in the library before pieceWearing() can create one by
        // name. The body may use the members declared below it, since they are initialised before
        // it runs.
        Piece::defineClasses(library, runtime, random);
        load("assets/library/pieces");
        load("assets/library/specials");
    }

    std::shared_ptr<runtime::Loader> load(const std::string& address) {
        auto loader = std::make_shared<runtime::Loader>(context);
        loader->load(address);
        // The load completes while the runtime advances, so the loader is queried only after this
        // step. A failure is recorded but does not stop the test, and the caller still gets the
        // loader back.
        runtime.advance(50);
        EXPECT_TRUE(loader->loaded()) << address << ": " << loader->errorText();
        return loader;
    }
    // A special's name serves twice, as the file name under FOLDER and as the class inside that
    // file. The result is null when the class is not a Clip, so callers that go on to use it
    // assert first.
    std::shared_ptr<Clip> special(const std::string& name) {
        auto loader = load(std::string(orvex::Specials::FOLDER) + name);
        EXPECT_TRUE(loader->hasClass(name)) << name;
        return std::dynamic_pointer_cast<Clip>(loader->createClass(name));
    }
    // Gives a fresh piece on each call. addToSkin() takes the special's clip, and the tests then
    // read the outcome from the piece's backClips and frontClips.
    std::shared_ptr<Piece> pieceWearing(const std::string& name) {
        auto piece = std::dynamic_pointer_cast<Piece>(library.create("Piece"));
        piece->addToSkin(special(name));
        return piece;
    }

    runtime::Runtime runtime{std::make_shared<runtime::VirtualClock>()};
    runtime::ArtLibrary library;
    FixedRandom random;
    // Built from the runtime's scheduler and the library, so it must stay declared after both:
    // members are initialised in declaration order.
    runtime::LoaderContext context{runtime.scheduler(), library, ZIBOS_DATA_ROOT};
};

TEST_F(SpecialsArt, everySpecialHasItsClassItsFramesAndAnIconThatDraws) {
    for (const auto& row : orvex::Specials::all()) {
        const std::string name = orvex::SimpleUtils::baseName(row.url);
        SCOPED_TRACE(name);
        const auto clip = special(name);
        // Fatal, because the next line dereferences the clip. The first special without a clip
        // ends the whole test, and the trace above names it.
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->width(), 0);
        const auto icon = load(orvex::Specials::iconUrl(row.url));
        ASSERT_TRUE(icon->content());
        EXPECT_GT(icon->content()->width(), 40) << "the skill bar shows the icon file's main clip";
        EXPECT_TRUE(icon->hasClass(name + "Store")) << "the store tiles make the icon by class";
    }
    // The frames the effects go to.
    const auto teleport = special("teleport");
    // The clip needs more frames than the 27 it halts at. Otherwise the check below could not tell
    // a stop inside the clip from simply running out of frames.
    EXPECT_GE(teleport->totalFrames(), 28);
    runtime.stage().addChild(teleport);
    teleport->playFrom(2);
    runtime.advance(3000);
    EXPECT_EQ(teleport->currentFrame(), 27) << "the lift stops at 27 by itself";
    for (const char* name : {"switch", "wind"}) {
        const auto clip = special(name);
        EXPECT_EQ(clip->totalFrames(), 2) << name;
        EXPECT_EQ(clip->currentFrame(), 1) << name;
    }
    const auto ink = load(std::string(orvex::Specials::INKSHOTGROUP_URL));
    ASSERT_TRUE(ink->content());
    // Seven columns of 72 make 504, and 504 / 3.5 = 144, so the art itself must be wider than 144.
    EXPECT_GT(ink->content()->width() * 3.5, 7 * 72) << "at 3.5 times it covers the board's seven columns";
}

TEST_F(SpecialsArt, thePieceSpecialsBringTheirFusesAmongTheFrontLayers) {
    const auto fart = pieceWearing("fart");
    EXPECT_FALSE(fart->backClips.empty());
    EXPECT_FALSE(fart->frontClips.empty());

    const auto invisible = pieceWearing("invisible");
    // The size is asserted before indexing, so a missing layer fails the test instead of reading
    // past the end. The position matters too: the fuse is the second front layer here and the
    // third for the ink shot.
    ASSERT_GE(invisible->frontClips.size(), 2u);
    EXPECT_EQ(invisible->frontClips[1]->name(), "frontFuse");

    const auto inkshot = pieceWearing("inkshot");
    ASSERT_GE(inkshot->frontClips.size(), 3u);
    EXPECT_EQ(inkshot->frontClips[2]->name(), "frontFuse");
    EXPECT_GT(inkshot->frontClips[2]->totalFrames(), 1) << "the ink shot's fuse plays";
}

TEST_F(SpecialsArt, theSkillBarHasEveryPartTheMatchReaches) {
    const auto bar = library.create("GameViewSpecials");
    for (const char* part :
         {"leftSpecials", "rightSpecials", "skillsMenu.barBg", "skillsMenu.totalBar", "skillsMenu.colorMask",
          "skillsMenu.habilities", "skillsMenu.restContainers", "skillsMenu.btnRecharge"}) {
        EXPECT_TRUE(findPart(bar, part)) << part;
    }
    // The cast checks the type as well as the presence: a part of another kind at this path fails
    // too.
    EXPECT_TRUE(std::dynamic_pointer_cast<runtime::TextField>(findPart(bar, "skillsMenu.actualEnergy.txt")));
    EXPECT_FALSE(findPart(bar, "leftSpecials")->visible());

    const auto item = library.create("InvOutItem");
    for (const char* part :
         {"btnCancelUse.txt", "img", "ring.face", "ring.bright", "actualEnergy.txt", "counter.count"}) {
        EXPECT_TRUE(findPart(item, part)) << part;
    }
    const auto segment = library.create("SpecialsRestItemV");
    EXPECT_TRUE(findPart(segment, "body"));
    EXPECT_TRUE(findPart(segment, "border"));
    // Measured in the segment's own coordinates, where a right edge at 0 means the art lies wholly
    // left of the origin. Half a unit is allowed as tolerance.
    EXPECT_LE(segment->boundsIn(segment.get()).right(), 0.5) << "its origin is its right edge";
}

// One sheet of every special, icon and piece look, for a person to look at.
TEST_F(SpecialsArt, aSheetOfTheArtIsDrawn) {
    // Six columns by five rows give a 780 by 650 sheet with 30 cells. Each special takes two cells
    // and three more follow the loop, so 13 specials fit (29 cells) and a 14th would need a sixth
    // row.
    constexpr int cell = 130;
    constexpr int columns = 6;
    constexpr int rows = 5;
    runtime.stage().resize(columns * cell, rows * cell);
    std::vector<std::shared_ptr<Node>> shown;
    auto place = [&](const std::shared_ptr<Node>& node, double scale = 1.0) {
        // Taken before the node is pushed, so the first node gets cell 0. The blank check at the
        // end relies on this same order.
        const int index = static_cast<int>(shown.size());
        node->setScale(scale);
        const auto box = node->boundsIn(node.get());
        // Puts the middle of the art, not its origin, in the middle of the cell. Index 8 is column
        // 2, row 1, with its centre at (325, 195); a box with x -20 and width 60 at scale 1.5 has
        // its middle at 15, so the node goes to x 310.
        node->setPosition((index % columns) * cell + cell / 2.0 - (box.x + box.width / 2) * scale,
                          (index / columns) * cell + cell / 2.0 - (box.y + box.height / 2) * scale);
        runtime.stage().addChild(node);
        shown.push_back(node);
    };
    for (const auto& row : orvex::Specials::all()) {
        const std::string name = orvex::SimpleUtils::baseName(row.url);
        if (name == "fart" || name == "invisible" || name == "inkshot") {
            place(pieceWearing(name), 1.5);
        } else if (name == "wololoAll") {
            place(special(name), 0.5);
        } else {
            auto clip = special(name);
            // These two are held on frame 12, so the time that later loads advance does not move
            // them off it.
            if (name == "teleport" || name == "killOneZib") {
                clip->stopAt(12);
            }
            place(clip, 1.2);
        }
        place(load(orvex::Specials::iconUrl(row.url))->content());
    }
    auto wind = special("wind");
    wind->stopAt(2);
    place(wind, 1.2);
    place(load(std::string(orvex::Specials::INKSHOTGROUP_URL))->content(), 0.75);
    auto item = library.create("InvOutItem");
    place(item, 1.5);
    runtime.advance(100);

    render::Renderer renderer(columns * cell, rows * cell);
    // The same colour is spelled out again in the pixel comparison below. Change both together, or
    // every sampled pixel counts as drawn.
    renderer.setBackground(0xBFEFFF);
    renderer.draw(runtime.stage());
    const auto dir = std::filesystem::path(SPECIALS_SNAPSHOT_DIR);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer.image().writePng((dir / "specials-art.png").string()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int x0 = static_cast<int>(i % columns) * cell;
        const int y0 = static_cast<int>(i / columns) * cell;
        int drawn = 0;
        // Samples every third pixel both ways, 44 by 44 or 1936 points in a cell of 130. A cell
        // passes with at least 41 points that differ from the background, about 2 percent.
        for (int y = y0; y < y0 + cell; y += 3) {
            for (int x = x0; x < x0 + cell; x += 3) {
                drawn += renderer.image().pixel(x, y) != render::Rgba{0xBF, 0xEF, 0xFF, 0xFF};
            }
        }
        EXPECT_GT(drawn, 40) << "cell " << i << " is blank";
    }
}

} // namespace
} // namespace app
