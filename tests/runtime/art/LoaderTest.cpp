/*
 * Runs Loader and LoadQueue on real files in a temporary asset folder and checks when their
 * outcomes arrive and what is shown afterwards. Calling load or start only begins the work;
 * content, events and new classes come when the scheduler next runs, which the tests do with tick.
 * Listeners set by watch write each outcome into events, while the log sink fills lines, so a test
 * can compare both with what it expects. The queue tests use the same fixture and add names, order
 * and repeated starts.
 */
#include "runtime/art/Loader.h"

#include "AssetFolder.h"
#include "runtime/art/LoadEvent.h"
#include "runtime/art/LoadQueue.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace runtime {
namespace {

// BeachIcon is not placed on the root, so it can only be reached by creating its class. Its
// picture is named relative to the folder of this file, which is why sun.png is written beside it.
constexpr const char* zoneScene = R"({
  "root": {"children": [{"name": "zone3_0", "symbol": "Marker", "x": 40}, {"name": "zone3_1", "symbol": "Marker"}]},
  "symbols": [{"class": "Marker", "children": [{"name": "circle", "shape": [{"type": "circle", "radius": 20}]}]},
              {"class": "BeachIcon", "children": [{"name": "sun", "bitmap": "sun.png"}]}]
})";

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        // The tests ask for "assets/zones/zone3" without an ending, and the loader finds this
        // .json file.
        assets.write("assets/zones/zone3.json", zoneScene);
        assets.writePng("assets/zones/sun.png", 4, 2, 0xFFFFCC00);
    }
    // The sink refers to this fixture and must not outlive it.
    void TearDown() override { Log::setSink({}); }

    // Runs what is due now. The clock is never moved, so an outcome has to be due at the very time
    // its load was asked for.
    void tick() { scheduler.runDue(); }

    // Records the outcome events of a loader or a queue.
    void watch(EventTarget& target) {
        target.addListener(EventType::complete, [this, &target](Event& e) {
            // A loader names itself in its completion; a queue's completion is a plain event.
            auto* loaded = dynamic_cast<LoadEvent*>(&e);
            EXPECT_TRUE(!loaded || loaded->loader == &target);
            events.push_back("complete");
        });
        target.addListener(LoadEvent::ioError, [this](Event& e) {
            events.push_back("ioError: " + static_cast<LoadEvent&>(e).text);
        });
        target.addListener(LoadEvent::itemError, [this](Event& e) {
            auto& item = static_cast<LoadEvent&>(e);
            events.push_back("itemError " + item.loader->name() + ": " + item.text);
        });
    }

    static std::shared_ptr<Container> asContainer(const std::shared_ptr<Node>& n) {
        return std::dynamic_pointer_cast<Container>(n);
    }

    // The order of these members matters: the scheduler is built from the clock, and the context
    // from the scheduler, the library and the asset root, so each has to be declared after what it
    // uses.
    AssetFolder assets;
    VirtualClock clock;
    Scheduler scheduler{clock};
    ArtLibrary library;
    LoaderContext context{scheduler, library, assets.root()};
    std::vector<std::string> lines;
    std::vector<std::string> events;
};

TEST_F(LoaderTest, anArtFileArrivesOnALaterTick) {
    auto loader = std::make_shared<Loader>(context);
    watch(*loader);
    loader->load("assets/zones/zone3?v=3");
    EXPECT_TRUE(loader->loading());
    EXPECT_FALSE(loader->content());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(library.hasClass("Marker")); // classes join with the outcome

    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_TRUE(loader->loaded());
    auto content = asContainer(loader->content());
    ASSERT_TRUE(content);
    // The content is also the loader's first display child, so showing the loader shows what it
    // loaded.
    EXPECT_EQ(loader->childAt(0), content);
    ASSERT_TRUE(content->childByName("zone3_0"));
    EXPECT_EQ(content->childByName("zone3_0")->x(), 40);
    EXPECT_TRUE(asContainer(content->childByName("zone3_1"))->childByName("circle"));
    EXPECT_TRUE(loader->hasClass("BeachIcon"));
    EXPECT_TRUE(library.hasClass("Marker"));

    auto icon = asContainer(loader->createClass("BeachIcon"));
    auto sun = std::dynamic_pointer_cast<Bitmap>(icon->childByName("sun"));
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->data()->width(), 4);
    // Positions count from 0, so (3, 1) is the last pixel of the 4 by 2 picture.
    EXPECT_EQ(sun->data()->pixel(3, 1), 0xFFFFCC00u);
    // A second run must not deliver the same outcome again.
    tick();
    EXPECT_EQ(events.size(), 1u);

    lines.clear();
    // An unknown class gives an empty clip and a log line instead of null, so callers can use the
    // result without a check.
    auto unknown = asContainer(loader->createClass("NoSuchIcon"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->numChildren(), 0u);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ArtFile >> createClass >> the file exports no class \"NoSuchIcon\""}));
}

TEST_F(LoaderTest, aPictureBecomesABitmap) {
    assets.writePng("assets/achievements/a1.png", 3, 3, 0x80FF0000);
    Loader loader(context);
    watch(loader);
    loader.load("assets/achievements/a1.png?1234");
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    auto picture = std::dynamic_pointer_cast<Bitmap>(loader.content());
    ASSERT_TRUE(picture);
    // The colour comes back not multiplied by alpha: red stays 0xFF at alpha 0x80, where a
    // multiplied pixel would hold 0x80.
    EXPECT_EQ(picture->data()->pixel(1, 1) >> 24, 0x80u);
    EXPECT_EQ(picture->data()->pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
    // A picture brings no art file and so no classes, yet createClass still returns a node.
    EXPECT_FALSE(loader.file());
    EXPECT_FALSE(loader.hasClass("Anything"));
    EXPECT_TRUE(loader.createClass("Anything"));
}

TEST_F(LoaderTest, aFailedLoadLogsOnceAndShowsAnEmptyClipOrThePlaceholder) {
    // All the art files below except the first declare Good, so a class that slipped in from a
    // refused file would show in the last check of the loop.
    assets.write("assets/bad/json.json", "{\"symbols\": [");
    assets.write("assets/bad/type.json", R"({"symbols": [{"class": "Good"}, {"class": 7}]})");
    assets.write("assets/bad/primitive.json",
                 R"({"symbols": [{"class": "Good"}, {"class": "B", "children": [{"movie": "x"}]}]})");
    assets.write("assets/bad/loop.json",
                 R"({"symbols": [{"class": "Good", "children": [{"symbol": "Good"}]}]})");
    assets.write("assets/bad/missing.json",
                 R"({"symbols": [{"class": "Good", "children": [{"symbol": "Gone"}]}]})");
    assets.write("assets/bad/nopicture.json",
                 R"({"symbols": [{"class": "Good", "children": [{"bitmap": "none.png"}]}]})");
    // The picture named here does exist, as SetUp writes it; it is refused because its address
    // climbs out of the art file's folder.
    assets.write("assets/bad/outside.json",
                 R"({"symbols": [{"class": "Good", "children": [{"bitmap": "../zones/sun.png"}]}]})");
    assets.write("assets/bad/junk.png", "not a picture");
    assets.write("secret.txt", "{}");
    struct Case {
        const char* address;
        const char* reason;
    };
    const Case cases[] = {
        {"assets/bad/json", "malformed art file: not valid JSON"},
        {"assets/bad/type", "malformed art file: symbols[1].class: expected a text"},
        {"assets/bad/primitive", "unknown key \"movie\""},
        {"assets/bad/loop", "\"Good\" contains itself"},
        {"assets/bad/missing", "shows the class \"Gone\", which is defined nowhere"},
        {"assets/bad/nopicture", "bitmap \"none.png\""},
        {"assets/bad/outside", "bitmap \"../zones/sun.png\": the address climbs out"},
        {"assets/bad/junk.png", "not a readable PNG picture"},
        {"assets/none/zone9?v=1", "no such file"},
        {"../secret.txt", "refused address: the address climbs out"},
        {"http://example.com/zone.json", "refused address: the address names a scheme"},
        {"/etc/passwd", "refused address: absolute address"},
    };
    // The round without a placeholder has to come first, because Soon stays defined in the library
    // once it is added.
    for (const bool withPlaceholder : {false, true}) {
        if (withPlaceholder) {
            library.defineClass("Soon", [] {
                auto clip = std::make_shared<Clip>();
                clip->setName("soonClip");
                return clip;
            });
        }
        for (const auto& c : cases) {
            lines.clear();
            events.clear();
            Loader loader(context);
            if (withPlaceholder) {
                loader.setPlaceholder("Soon");
            }
            watch(loader);
            loader.load(c.address);
            tick();
            ASSERT_EQ(events.size(), 1u) << c.address;
            // Finding the prefix at position 0 means that the text starts with it.
            EXPECT_EQ(events[0].rfind("ioError: ", 0), 0u) << c.address;
            EXPECT_NE(events[0].find(c.reason), std::string::npos) << c.address << ": " << events[0];
            // One failure gives one log line, which repeats the address as it was asked for, query
            // included.
            ASSERT_EQ(lines.size(), 1u) << c.address;
            EXPECT_EQ(lines[0].rfind(std::string("Loader >> load >> ") + c.address + " >> ", 0), 0u)
                << lines[0];
            EXPECT_FALSE(loader.loaded());
            auto shown = asContainer(loader.content());
            // Content is there even though loaded() is false, so a display that uses the loader
            // never meets a null. The name tells the placeholder from the plain empty clip.
            ASSERT_TRUE(shown) << c.address;
            EXPECT_EQ(shown->name(), withPlaceholder ? "soonClip" : "");
            EXPECT_EQ(shown->numChildren(), 0u);
            EXPECT_FALSE(library.hasClass("Good")) << c.address;
        }
    }
}

TEST_F(LoaderTest, aLoaderGoneBeforeItsOutcomeHearsNothing) {
    {
        // This loader is destroyed at the end of the block with its load still pending; its
        // listener must not add a second "complete" below.
        Loader loader(context);
        watch(loader);
        loader.load("assets/zones/zone3");
    }
    auto reloaded = std::make_shared<Loader>(context);
    watch(*reloaded);
    reloaded->load("assets/missing");
    // A new load before the tick replaces the pending one, so the missing file never reports an
    // ioError.
    reloaded->load("assets/zones/zone3");
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

class LoadQueueTest : public LoaderTest {};

TEST_F(LoadQueueTest, completesAfterEveryItemWithFailedItemsReported) {
    assets.write("assets/skins/city.json", R"({"root": {"children": [{"name": "face", "shape": []}]}})");
    LoadQueue queue("skin", context);
    watch(queue);
    queue.append("assets/zones/zone3", "bg0");
    queue.append("assets/skins/nowhere", "bg1");
    queue.append("assets/skins/city", "bg2");
    // Appending only lists the items; nothing runs until start.
    EXPECT_FALSE(queue.running());
    queue.start();
    EXPECT_TRUE(queue.running());
    EXPECT_TRUE(events.empty());
    tick();
    // A failed item does not stop the others. It is reported under its own name before the one
    // completion of the whole queue.
    EXPECT_EQ(events, (std::vector<std::string>{"itemError bg1: no such file", "complete"}));
    EXPECT_FALSE(queue.running());
    EXPECT_EQ(queue.name(), "skin");
    EXPECT_TRUE(asContainer(queue.content("bg2"))->childByName("face"));
    EXPECT_TRUE(asContainer(queue.content("bg0"))->childByName("zone3_0"));
    // A failed item keeps its loader, whereas a name that was never appended gives null for both
    // loader and content.
    EXPECT_FALSE(queue.loader("bg1")->loaded());
    EXPECT_FALSE(queue.loader("bg9"));
    EXPECT_FALSE(queue.content("bg9"));
}

TEST_F(LoadQueueTest, aGrowingQueueCompletesAgainAndFindsTheNewestOfAName) {
    LoadQueue queue("zone", context);
    watch(queue);
    auto first = queue.append("assets/zones/zone3?v=1", "zone3");
    queue.start();
    tick();
    auto second = queue.append("assets/zones/zone3?v=2", "zone3");
    // The queue has completed once already. Starting it again covers the item added since and
    // brings a second completion.
    queue.start();
    EXPECT_FALSE(second->content());
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete"}));
    // Both items share a name and both stay in the list; a lookup gives the one appended last.
    EXPECT_EQ(queue.loader("zone3"), second);
    EXPECT_EQ(queue.loaders().size(), 2u);
    EXPECT_TRUE(first->loaded());
}

TEST_F(LoadQueueTest, anEmptyQueueStillCompletesOnALaterTick) {
    LoadQueue queue("empty", context);
    watch(queue);
    // With no items there is no load to wait for, but the completion still waits for the tick, so
    // a listener may be added right after start.
    queue.start();
    EXPECT_TRUE(events.empty());
    tick();
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

TEST_F(LoadQueueTest, loadersThatOutliveTheirQueueAreSafe) {
    std::shared_ptr<Loader> kept;
    {
        LoadQueue queue("short", context);
        // The caller shares ownership of the loader, which therefore survives the queue while its
        // load is still pending.
        kept = queue.append("assets/zones/zone3", "zone3");
        queue.start();
    }
    // The outcome arrives when the queue is already gone, so the loader has to finish without it.
    tick();
    EXPECT_TRUE(kept->loaded());
}

} // namespace
} // namespace runtime
