/*
 * Loads the JSON art files of the library folder into one registry, then builds clips from it by
 * class name and checks their instance names, frames, text kinds, origins and sizes against
 * tables. The registry is filled once before the first test and shared from then on, while tests
 * make their clips anew. A check usually builds a clip on a given frame, walks a dotted path of
 * instance names below it and casts the node found to the type it needs. The frame comes before
 * the lookup, because the tables expect different instances on different frames of one class.
 */
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtParser.h"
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
using runtime::TextField;
using runtime::TextKind;

// The root is a macro, so the folder is fixed when the tests are compiled and no argument can
// point them at another library.
const std::filesystem::path libraryDir = std::filesystem::path(ZIBOS_DATA_ROOT) / "assets" / "library";

// Binary mode hands the parser the bytes exactly as they are on disk. A file that can't be opened
// gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks only at the folder itself, not at folders below it, and the extension must be lower-case
// .json. A missing folder makes directory_iterator throw.
std::vector<std::filesystem::path> libraryFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(libraryDir)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // directory_iterator gives no fixed order; sorting makes the files join the registry in the
    // same order on each machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Finds "a.b.c" below node, one instance name per step.
std::shared_ptr<Node> find(const std::shared_ptr<Node>& node, const std::string& path) {
    // An empty path takes no step and returns node itself, and a null node returns null, so the
    // result of make() can be passed in unchecked.
    std::shared_ptr<Node> at = node;
    std::istringstream steps(path);
    for (std::string step; at && std::getline(steps, step, '.');) {
        // Only a container has children to search, so a path that goes on below any other node
        // ends in null. From ClipLobby, "infoUser.mySkin.myImg" takes three steps, and a miss at
        // mySkin ends the loop before myImg is read.
        auto container = std::dynamic_pointer_cast<Container>(at);
        at = container ? container->childByName(step) : nullptr;
    }
    return at;
}

// The whole library in one registry, as the app loads it at start-up.
class ShippedArt : public ::testing::Test {
protected:
    // Runs once for the suite. An ASSERT that fails returns from here at once, so the files that
    // sort after the failing one are not loaded.
    static void SetUpTestSuite() {
        // Plain pointers let the registry live from suite set-up to tear-down, instead of being
        // built before main and destroyed at exit.
        library_ = new runtime::ArtLibrary;
        files_ = new std::vector<std::shared_ptr<runtime::ArtFile>>;
        for (const auto& path : libraryFiles()) {
            auto parsed = runtime::ArtParser::parse(readFile(path));
            ASSERT_TRUE(parsed.data) << path << ": " << parsed.error;
            std::string error;
            // The data is moved into the library, so parsed.data has to be checked before this
            // call and not read after it.
            auto file = library_->addFile(std::move(*parsed.data), {}, error);
            ASSERT_TRUE(file) << path << ": " << error;
            // Reached only by files that both parsed and joined, so the length of this list counts
            // the successes.
            files_->push_back(file);
        }
    }
    static void TearDownTestSuite() {
        // The list's shared handles go before the library that gave them out.
        delete files_;
        delete library_;
    }

    // Builds a new clip and holds it on the given frame, counted from 1. An unknown class is
    // reported here but doesn't end the test, and a class that isn't a Clip gives null, so the
    // caller decides whether to stop.
    static std::shared_ptr<Clip> make(const std::string& cls, int frame = 1) {
        EXPECT_TRUE(library_->hasClass(cls)) << cls;
        auto clip = std::dynamic_pointer_cast<Clip>(library_->create(cls));
        if (clip) {
            clip->stopAt(frame);
        }
        return clip;
    }

    // Static because SetUpTestSuite runs before any fixture object exists; each test gets its own
    // fixture but the same registry.
    static runtime::ArtLibrary* library_;
    static std::vector<std::shared_ptr<runtime::ArtFile>>* files_;
};

runtime::ArtLibrary* ShippedArt::library_ = nullptr;
std::vector<std::shared_ptr<runtime::ArtFile>>* ShippedArt::files_ = nullptr;

TEST_F(ShippedArt, EveryFileParsesAndJoinsTheRegistry) {
    const auto files = libraryFiles();
    // With an empty folder the comparison below would hold as 0 == 0 and prove nothing.
    ASSERT_FALSE(files.empty());
    // files_ falls short when set-up stopped at a file: with 10 files and a failure at the fourth,
    // it holds 3.
    EXPECT_EQ(files_->size(), files.size());
}

// One class on one frame, with the dotted paths find() must resolve there. Empty paths still check
// that the class can be built and reaches the frame, as for InitBrands on frame 2.
struct Required {
    const char* cls;
    int frame;
    std::vector<std::string> paths;
};

// The instances the app's code reaches by name, on the frame it reaches them.
const std::vector<Required> requiredInstances = {
    {"InitBrands", 2, {}},
    {"BgPresentation", 1, {}},
    {"Logo", 1, {}},
    {"LoadingText", 1, {}},
    {"LoginBox", 1, {"btnLogin.txt", "btnRegister.txt", "btnFacebook.txt", "txtRemember", "sliceRemember"}},
    {"LoginBox", 3, {"nick", "pass", "btnSendRegister.txt", "registerTab", "btnBack"}},
    {"LoginBox", 4, {"txtWelcome", "txtChoose", "txtNick", "btnSendNewUser.txt"}},
    {"ClipLobby",
     1,
     {"island", "up", "down", "infoUser.txtName", "infoUser.txtStars", "infoUser.txtPoints",
      "infoUser.pointsBg", "infoUser.tillNowPoints", "infoUser.mySkin.myImg", "infoUser.btnLevel",
      "infoUser.levelStar", "infoUser.moderator", "topMenu.bg", "topMenu.btnLogo", "topMenu.btnMenu",
      "userCoins.txt", "userRanking.txt"}},
    {"InfoUser", 1, {"txtName", "txtStars", "txtPoints", "pointsBg", "tillNowPoints", "mySkin.myImg"}},
    {"MenuMobile",
     1,
     {"btnShop.txt", "btnShop.bg", "btnCoin.txt", "btnCoin.bg", "btnThings.txt", "btnThings.bg",
      "btnRanking.txt", "btnRanking.bg", "btnSetup.txt", "btnSetup.bg", "btnFriends.txt", "btnFriends.bg",
      "btnHelper.txt", "btnHelper.bg", "btnUsers.txt", "btnUsers.bg", "btnChallenge.txt", "btnChallenge.bg"}},
    {"ClipTutorial", 1, {"tutorialTip"}},
    {"SetupView",
     1,
     {"title", "musicTxt", "effectsTxt", "loginTxt", "musicSlider", "effectsSlider", "loginSlider",
      "btnClose"}},
    {"NormalAlert",
     1,
     {"title", "txt", "textInput.txt", "btnUnique.txt", "btn00.txt", "btn01.txt", "btn000.txt", "btn001.txt",
      "btn002.txt", "btnClose"}},
    {"ScenarioCompletePopup",
     1,
     {"title", "oldZone.circle.txt", "newZone.circle.txt", "btnUnique.txt", "btnClose"}},
    {"ChallengeAlert",
     1,
     {"title", "subtitle", "userTxt", "youTxt", "opponentSkin", "mySkin", "btnFriendsUp", "btnFriendsDown",
      "btnRandom.txt", "btnGo.txt", "btnClose"}},
    {"ChallengeAlert",
     2,
     {"userTxt", "zoneName", "scenarioLabel", "coinsLabel", "zibsToWinLabel", "coins", "zibsToWin",
      "zoneContainer", "lock", "btnScenarioUp", "btnScenarioDown", "btnCoinsUp", "btnCoinsDown", "btnHuntUp",
      "btnHuntDown", "btnGo.txt", "btnClose"}},
    {"DailyPopUp", 1, {"txt0",    "txt1",   "txt2",   "day1",   "day2",       "day3",     "day4",
                       "day5",    "bar1",   "bar2",   "bar3",   "bar4",       "bar5",     "coins1",
                       "coins2",  "coins3", "coins4", "coins5", "brightCoin", "tomorrow", "btnMoreFree.txt",
                       "btnClose"}},
    {"CoinsPopUp", 1, {"txt0", "txt1", "coins", "btnOk", "btnClose"}},
    {"StarsPopUp", 1, {"txt0", "txt1", "level", "btnOk"}},
    {"AchiPopUp", 1, {"img", "txt0", "points", "btnOk"}},
    {"PopupWaitUsers", 1, {"btnCancel.txt", "txt"}},
    {"TapToPlayArrowRight", 1, {"txt"}},
    {"TapToPlayArrowLeft", 1, {"txt"}},
    {"ItemFriend", 1, {"bg", "onLineIco", "nick", "levelStar.txt", "txtPoints", "radioButton"}},
    {"UsersViewArt",
     1,
     {"bg", "btnClose", "logoUsers.txt", "zibsAtLobby.txt", "zibsOnline.txt", "btnPlayNow.txt0",
      "btnPlayNow.txt1", "pagesNText.txt", "leftArrow", "rightArrow", "itemsContainer"}},
    {"RankingViewArt",
     1,
     {"bg",
      "btnClose",
      "logoRanking.txt",
      "btnCalendar.txt",
      "btnCalendar.active",
      "btnCalendar.menu.options.current",
      "btnCalendar.menu.options.select",
      "btnCalendar.menu.options.total",
      "btnCalendar.menu.options.btnCurrent",
      "btnCalendar.menu.options.btnSelect",
      "btnCalendar.menu.options.btnTotal",
      "filterButtons.all",
      "filterButtons.friends",
      "calendar.bg",
      "calendar.btnPrevious",
      "calendar.btnNext",
      "calendar.monthYear",
      "calendar.weekSelector",
      "listadoUsers.user0.nameUser_txt",
      "listadoUsers.user9.position_txt",
      "listadoUsers.user9.pointsUser_txt",
      "listadoUsers.user9.levelUser_txt",
      "listadoUsers.user9.bg"}},
    {"LobbyCalendarDayView", 1, {"texto", "bg"}},
    {"ProfileViewArt",
     1,
     {"btnClose",
      "logoProfile.txt",
      "avatarClip.myImg",
      "pointsLabel.txt",
      "btnPoints.txtStars",
      "btnPoints.txtPoints",
      "btnPoints.tillNowPoints",
      "btnPoints.pointsBg",
      "btnRanking.txt",
      "gamesPlayed.txt0",
      "gamesPlayed.txt1",
      "gamesWon.txt0",
      "gamesWon.txt1",
      "gamesPercentLabel.txt",
      "pie",
      "bgPoints",
      "achievementsLabel.txt",
      "btnAchievements.txt",
      "btnAchievements.tillNowAchievements",
      "btnAchievements.achievementsBg",
      "bgAchievements",
      "leftArrow",
      "rightArrow",
      "btnCoins.txt",
      "btnCredits.txt",
      "btnBag.txt",
      "itemsContainer"}},
    {"AchievementItem", 1, {"title", "img"}},
    {"HelperViewArt",
     1,
     {"bg", "btnClose", "logoHelp", "tabs.tab0.txt", "tabs.tab1.txt", "howToPlay.txt1", "howToPlay.txt2a",
      "howToPlay.txt3", "howToPlay.txt3a", "howToPlay.txt3b", "howToPlay.txt3c", "howToStart.txtTitle",
      "howToStart.txt1a", "howToStart.txt1b", "howToStart.txt1c", "howToStart.playNow.pressToTxt",
      "howToStart.playNow.playNowTxt", "howToStart.playNow.randomTxt"}},
    {"TipXmas", 1, {"btnClose", "btnUnique"}},
    {"TipHeroes", 1, {"btnClose", "btnUnique"}},
};

TEST_F(ShippedArt, EachClassHasTheInstancesTheCodeUses) {
    for (const auto& required : requiredInstances) {
        auto clip = make(required.cls, required.frame);
        // A class that can't be built ends the test here, while missing instances below are only
        // noted, so one run lists them for all the classes it reaches.
        ASSERT_TRUE(clip) << required.cls;
        // If the clip came to rest on another frame, the paths below would be looked up among the
        // wrong children.
        EXPECT_EQ(clip->currentFrame(), required.frame) << required.cls;
        for (const auto& path : required.paths) {
            EXPECT_TRUE(find(clip, path)) << required.cls << " frame " << required.frame << ": " << path;
        }
    }
}

TEST_F(ShippedArt, TheTutorialTipShowsATextOnEachOfItsFourTips) {
    // The cast result shares ownership of the tip, so it stays valid after the temporary
    // ClipTutorial handle is gone.
    auto tip = std::dynamic_pointer_cast<Clip>(find(make("ClipTutorial"), "tutorialTip"));
    ASSERT_TRUE(tip);
    // One tip is moved through frames 5, 6, 7 and 8, and txt0 is looked up again on each, because
    // a frame may bring its own instance of that name.
    for (int frame = 5; frame <= 8; ++frame) {
        tip->stopAt(frame);
        EXPECT_EQ(tip->currentFrame(), frame);
        auto text = std::dynamic_pointer_cast<TextField>(find(tip, "txt0"));
        ASSERT_TRUE(text) << "frame " << frame;
        EXPECT_TRUE(text->format().wordWrap) << "frame " << frame;
    }
}

// A text field, reached by class, frame and path, and the kind it must have.
struct FieldKind {
    const char* cls;
    int frame;
    const char* path;
    TextKind kind;
};

TEST_F(ShippedArt, TypedFieldsAreInputsAndThePasswordIsHidden) {
    // The two Plain rows are the counter-check: captions must not become editable, which a test of
    // the input fields alone would miss.
    const std::vector<FieldKind> fields = {
        {"LoginBox", 3, "nick", TextKind::Input},        {"LoginBox", 3, "pass", TextKind::Password},
        {"LoginBox", 4, "txtNick", TextKind::Input},     {"NormalAlert", 1, "textInput.txt", TextKind::Input},
        {"LoginBox", 1, "txtRemember", TextKind::Plain}, {"NormalAlert", 1, "txt", TextKind::Plain},
    };
    for (const auto& field : fields) {
        // The cast also gives null for a node of the right name that isn't a text field, so the
        // ASSERT covers both cases.
        auto text = std::dynamic_pointer_cast<TextField>(find(make(field.cls, field.frame), field.path));
        ASSERT_TRUE(text) << field.cls << ": " << field.path;
        EXPECT_EQ(text->kind(), field.kind) << field.cls << ": " << field.path;
    }
}

// Plays from a frame until the clip stops by itself; 0 when it never does.
int stopsAfterPlayingFrom(Clip& clip, int frame) {
    // playFrom has to leave the clip running; if the clip is already stopped after it, the loop is
    // skipped and the current frame is returned.
    clip.playFrom(frame);
    // The limit of totalFrames() + 1 steps leaves room for one full round and ends the loop for a
    // clip that never stops.
    for (int step = 0; step < clip.totalFrames() + 1 && clip.playing(); ++step) {
        clip.advanceTimeline();
    }
    // Frames count from 1, so 0 can't be mistaken for a place where the clip stopped.
    return clip.playing() ? 0 : clip.currentFrame();
}

TEST_F(ShippedArt, SwitchesRunBetweenOnAtFrameOneAndOffAtFrameSix) {
    auto setup = make("SetupView");
    for (const char* name : {"musicSlider", "effectsSlider"}) {
        auto slider = std::dynamic_pointer_cast<Clip>(find(setup, name));
        ASSERT_TRUE(slider) << name;
        // The resting state has to be read before the calls below, which move the slider.
        EXPECT_EQ(slider->currentFrame(), 1) << name;
        EXPECT_FALSE(slider->playing()) << name << " must rest on, not animate, when made";
        // The two runs form a round trip: from 1 the slider must stop on 6, and from 6 it must
        // leave that frame and come to rest on 1.
        EXPECT_EQ(stopsAfterPlayingFrom(*slider, 1), 6) << name;
        EXPECT_EQ(stopsAfterPlayingFrom(*slider, 6), 1) << name;
    }
    auto remember = std::dynamic_pointer_cast<Clip>(find(make("LoginBox"), "sliceRemember"));
    ASSERT_TRUE(remember);
    // The frame of the other state isn't fixed for this switch, so it is measured first and then
    // used as the start of the way back. A result of 0, for a clip that never stops, fails the
    // check below too.
    const int other = stopsAfterPlayingFrom(*remember, 1);
    EXPECT_GT(other, 1);
    EXPECT_EQ(stopsAfterPlayingFrom(*remember, other), 1);
}

TEST_F(ShippedArt, TheLoginBoxRestsOnEveryFrameItIsSentTo) {
    auto box = make("LoginBox");
    // Keeps the loop in step with the art: a fifth frame would go unchecked, so the count has to
    // be exact.
    ASSERT_EQ(box->totalFrames(), 4);
    for (int frame = 1; frame <= 4; ++frame) {
        // The stop mark is read from the timeline data without playing the clip; the frame is
        // tested first because the next line dereferences it.
        ASSERT_TRUE(box->timeline()->frame(frame)) << frame;
        EXPECT_TRUE(box->timeline()->frame(frame)->stop) << frame;
    }
}

TEST_F(ShippedArt, TheBrandIntroPlaysFromFrameTwoPastFrame128) {
    auto intro = make("InitBrands");
    ASSERT_GE(intro->totalFrames(), 128);
    EXPECT_FALSE(intro->playing());
    // The intro may stop at 128 or later; a stop before that fails, and so does 0, for a clip that
    // never stops.
    EXPECT_GE(stopsAfterPlayingFrom(*intro, 2), 128);
}

// Names the point of a clip's bounds that must lie at its own (0, 0).
enum class Origin { Centre, TopLeft, TopCentre, RightEdge, BottomEdge };

struct OriginCase {
    const char* cls;
    const char* path; // empty: the clip itself
    Origin origin;
};

// The layout places these clips by their origins; the art must put it where the layout expects.
TEST_F(ShippedArt, OriginsSitWhereTheLayoutPlacesThem) {
    const std::vector<OriginCase> cases = {
        {"InitBrands", "", Origin::Centre},
        {"NormalAlert", "", Origin::Centre},
        {"ScenarioCompletePopup", "", Origin::Centre},
        {"ChallengeAlert", "", Origin::Centre},
        {"DailyPopUp", "", Origin::Centre},
        {"CoinsPopUp", "", Origin::Centre},
        {"StarsPopUp", "", Origin::Centre},
        {"AchiPopUp", "", Origin::Centre},
        {"SetupView", "", Origin::Centre},
        {"ClipLobby", "up", Origin::Centre},
        {"ClipLobby", "down", Origin::Centre},
        {"ClipTutorial", "tutorialTip", Origin::Centre},
        {"BgPresentation", "", Origin::TopLeft},
        {"LoginBox", "", Origin::TopLeft},
        {"LoadingText", "", Origin::TopLeft},
        {"MenuMobile", "", Origin::TopLeft},
        {"PopupWaitUsers", "", Origin::TopLeft},
        {"ClipLobby", "topMenu.btnLogo", Origin::TopLeft},
        {"ClipLobby", "userCoins", Origin::TopLeft},
        {"Logo", "", Origin::TopCentre},
        {"ClipLobby", "topMenu.btnMenu", Origin::RightEdge},
        {"ClipLobby", "userRanking", Origin::RightEdge},
        {"ClipLobby", "topMenu.bg", Origin::BottomEdge},
    };
    for (const auto& c : cases) {
        auto clip = make(c.cls);
        // The first character tells an empty path from a filled one; an empty path tests the clip
        // that make() returned.
        auto node = *c.path ? find(clip, c.path) : clip;
        ASSERT_TRUE(node) << c.cls << " " << c.path;
        const auto b = node->localBounds();
        // A tenth of the longer side, used on both axes: bounds of 400 by 300 allow 40 units. With
        // x at -180 the centre is at 20 and passes; with x at -100 it is at 100 and fails.
        const double tolerance = 0.1 * std::max(b.width, b.height);
        const std::string where = std::string(c.cls) + " " + c.path;
        switch (c.origin) {
        case Origin::Centre:
            EXPECT_NEAR(b.x + b.width / 2, 0, tolerance) << where;
            EXPECT_NEAR(b.y + b.height / 2, 0, tolerance) << where;
            break;
        // Corners get a fixed 2 units whatever the size of the art, unlike the centred cases.
        case Origin::TopLeft:
            EXPECT_NEAR(b.x, 0, 2) << where;
            EXPECT_NEAR(b.y, 0, 2) << where;
            break;
        // Mixed: the middle is held to the relative tolerance across, the top edge to 6 units.
        case Origin::TopCentre:
            EXPECT_NEAR(b.x + b.width / 2, 0, tolerance) << where;
            EXPECT_NEAR(b.y, 0, 6) << where;
            break;
        // Checks the top right corner, so the art extends left and down from its origin.
        case Origin::RightEdge:
            EXPECT_NEAR(b.right(), 0, 2) << where;
            EXPECT_NEAR(b.y, 0, 2) << where;
            break;
        // Checks the bottom left corner, so the art lies above and to the right of its origin.
        case Origin::BottomEdge:
            EXPECT_NEAR(b.bottom(), 0, 4) << where;
            EXPECT_NEAR(b.x, 0, 2) << where;
            break;
        }
    }
}

// Every button the player taps, with the frame it shows on.
TEST_F(ShippedArt, TapTargetsAreAtLeast44PixelsAtTheirShownSize) {
    struct Target {
        const char* cls;
        int frame;
        const char* path;
        double shownScale; // the layout's usual scale on a 450 x 800 window
    };
    const std::vector<Target> targets = {
        {"LoginBox", 1, "btnLogin", 1},
        {"LoginBox", 1, "btnRegister", 1},
        {"LoginBox", 1, "btnFacebook", 1},
        {"LoginBox", 1, "sliceRemember", 1},
        {"LoginBox", 3, "btnSendRegister", 1},
        {"LoginBox", 3, "btnBack", 1},
        {"LoginBox", 4, "btnSendNewUser", 1},
        {"ClipLobby", 1, "up", 1},
        {"ClipLobby", 1, "down", 1},
        {"ClipLobby", 1, "topMenu.btnMenu", 1},
        {"ClipLobby", 1, "topMenu.btnLogo", 1},
        {"ClipLobby", 1, "userCoins", 1},
        {"ClipLobby", 1, "userRanking", 1},
        {"MenuMobile", 1, "btnShop", 1},
        {"MenuMobile", 1, "btnChallenge", 1},
        {"SetupView", 1, "musicSlider", 1},
        {"SetupView", 1, "effectsSlider", 1},
        {"SetupView", 1, "loginSlider", 1},
        {"SetupView", 1, "btnClose", 1},
        {"NormalAlert", 1, "btnUnique", 1},
        {"NormalAlert", 1, "btn000", 1},
        {"NormalAlert", 1, "btnClose", 1},
        {"ChallengeAlert", 2, "btnCoinsUp", 1},
        {"DailyPopUp", 1, "btnMoreFree", 1},
        {"StarsPopUp", 1, "btnOk", 1},
        {"AchiPopUp", 1, "btnOk", 0.7},
        {"PopupWaitUsers", 1, "btnCancel", 1},
        {"ItemFriend", 1, "bg", 1},
        {"UsersViewArt", 1, "btnPlayNow", 1},
        {"HelperViewArt", 1, "tabs.tab1", 1},
        {"TipXmas", 1, "btnUnique", 1},
        {"TipHeroes", 1, "btnClose", 1},
    };
    for (const auto& t : targets) {
        // A null from make() passes through find() and is caught by the ASSERT, together with a
        // missing instance.
        auto node = find(make(t.cls, t.frame), t.path);
        ASSERT_TRUE(node) << t.cls << " " << t.path;
        const auto b = node->localBounds();
        // shownScale is the only scale applied here. At 0.7 the AchiPopUp button needs local
        // bounds of at least 62.9 units each way, since 44 / 0.7 is about 62.86; at scale 1 the
        // bounds themselves must reach 44.
        EXPECT_GE(b.width * t.shownScale, 44) << t.cls << " " << t.path;
        EXPECT_GE(b.height * t.shownScale, 44) << t.cls << " " << t.path;
    }
}

// Long messages must break into lines inside their box instead of running off the panel.
TEST_F(ShippedArt, MessageTextsWrap) {
    // Class and path of each message field, looked up on frame 1, the default of make().
    const std::vector<std::pair<const char*, const char*>> messages = {
        {"NormalAlert", "txt"}, {"CoinsPopUp", "txt1"},    {"DailyPopUp", "txt1"},
        {"StarsPopUp", "txt1"}, {"PopupWaitUsers", "txt"},
    };
    for (const auto& [cls, path] : messages) {
        auto text = std::dynamic_pointer_cast<TextField>(find(make(cls), path));
        ASSERT_TRUE(text) << cls << " " << path;
        // Tests the wrap setting itself; no text is laid out or measured here.
        EXPECT_TRUE(text->format().wordWrap) << cls << " " << path;
    }
}

} // namespace
