#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtParser.h"
#include "runtime/art/AssetReader.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using runtime::Clip;
using runtime::Container;
using runtime::Node;

const std::filesystem::path dataRoot = ZIBOS_DATA_ROOT;

const std::vector<std::string> skinNames = {
    "rioBeach", "city",   "transylvania", "mountain", "stadium", "space", "doom", "albufera", "castle",
    "aztec",    "osiris", "rome",         "sidney",   "japan",   "three", "faro", "liberty",  "ship"};
const std::vector<std::string> iconClasses = {
    "BeachIcon",  "CityIcon",  "TranIcon",   "MountainIcon", "StadiumIcon", "SpaceIcon",
    "DoomIcon",   "AlbuIcon",  "CastleIcon", "AztecIcon",    "EgyptIcon",   "RomeIcon",
    "SidneyIcon", "JapanIcon", "TreeIcon",   "LightIcon",    "LibertyIcon", "ShipIcon"};
const std::vector<std::string> colourNames = {"green",  "orange", "yellow", "black", "white",
                                              "purple", "blue",   "red",    "brown", "grey"};

std::shared_ptr<Node> find(const std::shared_ptr<Node>& node, const std::string& path) {
    std::shared_ptr<Node> at = node;
    std::istringstream steps(path);
    for (std::string step; at && std::getline(steps, step, '.');) {
        auto container = std::dynamic_pointer_cast<Container>(at);
        at = container ? container->childByName(step) : nullptr;
    }
    return at;
}

// Stands for the app's own `Piece`, which must take the place of a file's copy.
class CodePiece : public Clip {};

// The class space as the app has it: its code class `Piece`, then the start-up
// library, then each run-time file by the address the code asks for.
class IslandArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = new runtime::ArtLibrary;
        library_->defineClass("Piece", [] { return std::make_shared<CodePiece>(); });
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dataRoot / "assets" / "library")) {
            files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            auto parsed = runtime::ArtParser::parse(text.str());
            ASSERT_TRUE(parsed.data) << path << ": " << parsed.error;
            std::string error;
            auto file = library_->addFile(std::move(*parsed.data), {}, error);
            ASSERT_TRUE(file) << path << ": " << error;
            if (path.filename() == "pieces.json") {
                pieces_ = new std::shared_ptr<runtime::ArtFile>(file);
            }
        }
    }
    static void TearDownTestSuite() {
        delete pieces_;
        delete library_;
    }

    // Reads an address the way the loader does (no extension given) and lets it join.
    static std::shared_ptr<runtime::ArtFile> load(const std::string& address) {
        auto read = runtime::AssetReader::read(dataRoot, address);
        EXPECT_TRUE(read.art) << address << ": " << read.error;
        if (!read.art) {
            return nullptr;
        }
        std::string error;
        auto file = library_->addFile(std::move(*read.art), std::move(read.bitmaps), error);
        EXPECT_TRUE(file) << address << ": " << error;
        return file;
    }

    static std::shared_ptr<Clip> make(const std::string& cls, int frame = 1) {
        EXPECT_TRUE(library_->hasClass(cls)) << cls;
        auto clip = std::dynamic_pointer_cast<Clip>(library_->create(cls));
        if (clip) {
            clip->stopAt(frame);
        }
        return clip;
    }

    static runtime::ArtLibrary* library_;
    static std::shared_ptr<runtime::ArtFile>* pieces_;
};

runtime::ArtLibrary* IslandArt::library_ = nullptr;
std::shared_ptr<runtime::ArtFile>* IslandArt::pieces_ = nullptr;

void expectFillsTheScreen(const Node& node, const std::string& where) {
    const auto b = node.localBounds();
    EXPECT_NEAR(b.x, 0, 0.5) << where;
    EXPECT_NEAR(b.y, 0, 0.5) << where;
    EXPECT_NEAR(b.width, 450, 0.5) << where;
    EXPECT_NEAR(b.height, 800, 0.5) << where;
}

// The map numbers, tints and wires these four markers; the scenes stack
// edge to edge, so each must span exactly the design size.
TEST_F(IslandArt, EveryZoneSceneHoldsItsFourStageMarkers) {
    for (int zone = 0; zone < 18; ++zone) {
        const std::string address = "assets/zones/zone" + std::to_string(zone);
        auto file = load(address);
        ASSERT_TRUE(file) << address;
        auto scene = file->createRoot();
        expectFillsTheScreen(*scene, address);
        double below = 801;
        for (int sub = 0; sub < 4; ++sub) {
            const std::string name = "zone" + std::to_string(zone) + "_" + std::to_string(sub);
            auto marker = find(scene, name);
            ASSERT_TRUE(marker) << address << ": " << name;
            EXPECT_TRUE(std::dynamic_pointer_cast<Clip>(find(marker, "circle"))) << name;
            EXPECT_TRUE(find(marker, "circle.bg")) << name;
            EXPECT_TRUE(std::dynamic_pointer_cast<runtime::TextField>(find(marker, "circle.txt"))) << name;
            EXPECT_TRUE(std::dynamic_pointer_cast<Container>(find(marker, "skinContainer"))) << name;
            auto tip = find(marker, "tipContainer");
            ASSERT_TRUE(std::dynamic_pointer_cast<Container>(tip)) << name;
            // The tap-to-play label lies on the side of the tip's x; toward the middle it stays on screen.
            EXPECT_EQ(tip->x() > 0, marker->x() < 225) << name;
            EXPECT_LT(marker->y(), below) << name << " must lie above the stage before it";
            below = marker->y();
            const auto hit = marker->localBounds();
            EXPECT_GE(hit.width * 0.9, 44) << name;
            EXPECT_GE(hit.height * 0.9, 44) << name;
        }
    }
}

// The match stretches a skin's main clip over the whole screen.
TEST_F(IslandArt, EveryBoardSkinIsAFullScreenBackground) {
    for (const auto& skin : skinNames) {
        auto file = load("assets/skins/" + skin);
        ASSERT_TRUE(file) << skin;
        expectFillsTheScreen(*file->createRoot(), skin);
    }
}

TEST_F(IslandArt, TheZoneIconsAreBadgesPlacedByTheirTopLeftCorner) {
    for (const auto& icon : iconClasses) {
        auto clip = make(icon);
        ASSERT_TRUE(clip) << icon;
        const auto b = clip->localBounds();
        EXPECT_NEAR(b.x, 0, 2) << icon;
        EXPECT_NEAR(b.y, 0, 2) << icon;
        EXPECT_GE(b.width, 44) << icon;
        EXPECT_NEAR(b.width, b.height, 4) << icon;
    }
}

struct PiecePart {
    const char* cls;
    std::vector<std::string> paths;
};

TEST_F(IslandArt, ThePieceFindsEachOfItsPartsByName) {
    const std::vector<PiecePart> parts = {
        {"PieceNormalFace", {"bg"}}, {"PieceNormalEyes", {"eye0.bg", "eye0.pupil", "eye1.bg", "eye1.pupil"}},
        {"PieceNormalSmile", {}},    {"PieceNormalHands", {"leftHand", "rightHand"}},
        {"PieceExpression001", {}},  {"PieceExpression002", {}},
        {"PieceExpression003", {}},  {"PieceExpression004", {}},
        {"PieceFart", {}},           {"PieceNormalDeath", {}},
        {"PieceNormalBright", {}},   {"PieceNormalWinner", {}},
        {"PieceNormalLooser", {}},
    };
    for (const auto& part : parts) {
        auto clip = make(part.cls);
        ASSERT_TRUE(clip) << part.cls;
        for (const auto& path : part.paths) {
            EXPECT_TRUE(find(clip, path)) << part.cls << ": " << path;
        }
    }
    // Pupils rest at their eye's centre, where desactivateEyes puts them back.
    auto pupil = find(make("PieceNormalEyes"), "eye0.pupil");
    EXPECT_EQ(pupil->x(), 0);
    EXPECT_EQ(pupil->y(), 0);
}

TEST_F(IslandArt, TheCodeClassesAreLeftToTheApp) {
    ASSERT_TRUE(pieces_ && *pieces_);
    EXPECT_FALSE((*pieces_)->hasClass("Piece"));
    EXPECT_FALSE((*pieces_)->hasClass("PieceExpression005"));
}

struct Animation {
    const char* cls;
    int playedFrom;
    bool restIsEmpty; // drawn nothing on frame 1
};

// Plays from a frame until the clip stops by itself; 0 when it never does.
int stopsAfterPlayingFrom(Clip& clip, int frame) {
    clip.playFrom(frame);
    for (int step = 0; step < clip.totalFrames() + 1 && clip.playing(); ++step) {
        clip.advanceTimeline();
    }
    return clip.playing() ? 0 : clip.currentFrame();
}

// A piece holds an expression for 3 s (90 frames at 30 per second); each must
// rest on frame 1 when made and play once to a stop within that time.
TEST_F(IslandArt, ExpressionsRestOnFrameOneAndPlayOnceWithinTheirTime) {
    const std::vector<Animation> animations = {
        {"PieceExpression001", 1, true}, {"PieceExpression002", 1, true}, {"PieceExpression003", 1, true},
        {"PieceExpression004", 1, true}, {"PieceFart", 2, true},          {"PieceNormalBright", 2, true},
    };
    for (const auto& a : animations) {
        auto clip = std::dynamic_pointer_cast<Clip>(library_->create(a.cls));
        ASSERT_TRUE(clip) << a.cls;
        EXPECT_FALSE(clip->playing()) << a.cls << " must not play until asked";
        EXPECT_EQ(clip->currentFrame(), 1) << a.cls;
        if (a.restIsEmpty) {
            EXPECT_TRUE(clip->localBounds().empty) << a.cls << " draws on its rest frame";
        }
        const int last = stopsAfterPlayingFrom(*clip, a.playedFrom);
        EXPECT_GT(last, a.playedFrom) << a.cls;
        EXPECT_LE(last, 90) << a.cls;
    }
}

// Expressions are placed at (-30, -30): their drawing is centred on (30, 30).
TEST_F(IslandArt, ExpressionsAreCentredOnThePieceFromTheirTopLeftOrigin) {
    for (const char* cls : {"PieceExpression001", "PieceExpression002", "PieceExpression003",
                            "PieceExpression004", "PieceNormalDeath"}) {
        auto clip = make(cls, 1);
        clip->stopAt(clip->totalFrames());
        const auto b = clip->localBounds();
        ASSERT_FALSE(b.empty) << cls;
        EXPECT_NEAR(b.x + b.width / 2, 30, 8) << cls;
    }
    const auto face = make("PieceNormalFace")->localBounds();
    EXPECT_NEAR(face.x + face.width / 2, 0, 1);
    EXPECT_NEAR(face.y + face.height / 2, 0, 1);
}

// The panel and the map take a colour file's first child as a piece and tint it;
// a second showing builds the class named like the file instead.
TEST_F(IslandArt, EachColourFileStartsWithTheAppsPieceAndExportsItsName) {
    for (const auto& colour : colourNames) {
        auto file = load("assets/collections/items/" + colour);
        ASSERT_TRUE(file) << colour;
        auto root = file->createRoot();
        ASSERT_GE(root->numChildren(), 1u) << colour;
        EXPECT_TRUE(std::dynamic_pointer_cast<CodePiece>(root->childAt(0))) << colour;
        EXPECT_TRUE(file->hasClass(colour)) << colour;
        EXPECT_FALSE(file->createClass(colour)->localBounds().empty) << colour;
    }
}

struct SkinItem {
    const char* name;
    std::vector<std::string> paths;
};

// A skin's file has an empty main clip; its class is built into a piece by
// the names of its direct children, every one of them a clip.
TEST_F(IslandArt, SkinItemsAreLayersThePieceCanTakeApart) {
    const std::vector<SkinItem> skins = {
        {"skin1", {"face.bg", "front", "front2"}},
        {"bunny", {"back", "face.bg", "front"}},
        {"viking", {"back", "face.bg", "front", "front2.hands.leftHand", "front2.hands.rightHand"}},
        {"pirate", {"face.bg", "face.eyes", "face.smile", "front"}},
    };
    for (const auto& skin : skins) {
        auto file = load(std::string("assets/collections/items/") + skin.name);
        ASSERT_TRUE(file) << skin.name;
        EXPECT_EQ(file->createRoot()->numChildren(), 0u) << skin.name;
        ASSERT_TRUE(file->hasClass(skin.name)) << skin.name;
        auto instance = std::dynamic_pointer_cast<Container>(file->createClass(skin.name));
        ASSERT_TRUE(instance) << skin.name;
        for (const auto& child : instance->children()) {
            EXPECT_TRUE(std::dynamic_pointer_cast<Clip>(child)) << skin.name << ": " << child->name();
            const auto& n = child->name();
            EXPECT_TRUE(n == "face" || n.find("back") != std::string::npos ||
                        n.find("front") != std::string::npos)
                << skin.name << ": " << n << " would be dropped";
        }
        for (const auto& path : skin.paths) {
            EXPECT_TRUE(find(instance, path)) << skin.name << ": " << path;
        }
    }
}

} // namespace
