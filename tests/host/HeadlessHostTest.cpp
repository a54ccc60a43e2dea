/*
 * Runs the demo scene through HeadlessHost from start to exit and inspects what it leaves behind:
 * exit code, end time on the app clock, PNG snapshot and JSON dump. Each test adjusts options
 * first, then calls run(), which builds a fresh runtime, scene and session. The output files live
 * in a temporary folder that is removed after each test.
 */
#include "host/HeadlessHost.h"

#include "DemoScene.h"
#include "host/HostSession.h"
#include "host/ScriptParser.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace host {
namespace {

namespace fs = std::filesystem;

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: other test runs on this machine may run the same test.
        std::string pattern = (fs::temp_directory_path() / "zibos-headless-XXXXXX").string();
        // mkdtemp() replaces the trailing X's in place, so pattern holds the real folder name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        options.headless = true;
        options.snapshotPath = (dir / "out.png").string();
        options.dumpPath = (dir / "out.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::string_view script = {}) {
        runtime::Runtime runtime(runtime::Runtime::Settings{30, 450, 800});
        // Declared after the runtime so that it is destroyed before it: the scene's destructor
        // still reaches into the stage.
        DemoScene demo;
        EXPECT_TRUE(demo.show(runtime, ZIBOS_DATA_ROOT));
        HostSession session(runtime, options, ScriptParser::parse(script));
        const int code = HeadlessHost(runtime, session).run();
        // Copied out now because the runtime and its clock end with this function.
        endMs = runtime.clock().nowMs();
        return code;
    }

    // Depth-first search that returns a copy of the first node with this name, the parent before
    // its children, or a null JSON value when there is none.
    static nlohmann::json find(const nlohmann::json& node, const std::string& name) {
        if (node["name"] == name) {
            return node;
        }
        for (const auto& child : node["children"]) {
            if (auto found = find(child, name); !found.is_null()) {
                return found;
            }
        }
        return nullptr;
    }

    nlohmann::json dump() const {
        std::ifstream in(options.dumpPath);
        return nlohmann::json::parse(in);
    }

    fs::path dir;
    HostOptions options;
    std::int64_t endMs = 0;
};

TEST_F(HeadlessHostTest, TwoSecondsOfAppTimeGiveASnapshotAndADump) {
    options.runForSeconds = 2;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(endMs, 2000);
    cairo_surface_t* png = cairo_image_surface_create_from_png(options.snapshotPath.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 450);
    EXPECT_EQ(cairo_image_surface_get_height(png), 800);
    // The top-left corner shows the light end of the sea.
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png));
    // Cairo keeps each pixel as a native 32-bit word with green in bits 8 to 15. The tolerance
    // accepts 188 to 204 around 0xC4 (196).
    EXPECT_NEAR(static_cast<int>((pixel[0] >> 8) & 0xFF), 0xC4, 8);
    cairo_surface_destroy(png);

    const auto tree = dump();
    EXPECT_EQ(tree["class"], "Stage");
    const auto zib = find(tree, "zib");
    ASSERT_FALSE(zib.is_null());
    EXPECT_TRUE(zib.contains("frame"));
    // The drop starts at -150 and takes 1.2 s, so it is over well before the 2 s dump.
    EXPECT_GT(zib["y"].get<double>(), 400) << "the zib has bounced in by now";
    EXPECT_EQ(find(tree, "txtNick")["text"], "Zibo");
}

TEST_F(HeadlessHostTest, ScriptDrivesTheDemoAndRunsToItsLastLine) {
    const auto midway = (dir / "midway.json").string();
    // The order matters: the button's greeting copies the nick at the moment of the tap, so "Mar"
    // must be typed before it. No run length is set, so the last line, at 2 s, decides when the
    // run ends.
    ASSERT_EQ(run("at 1.5 type **/txtNick Mar\nat 1.6 tap **/btnPlay\nat 2 dump " + midway + "\n"), 0);
    EXPECT_EQ(endMs, 2000);
    std::ifstream in(midway);
    const auto tree = nlohmann::json::parse(in);
    EXPECT_EQ(find(tree, "txtNick")["text"], "Mar");
    EXPECT_NE(find(tree, "txtStatus")["text"].get<std::string>().find("Mar"), std::string::npos);
}

TEST_F(HeadlessHostTest, AnUnwritableSnapshotFailsTheRun) {
    options.runForSeconds = 0.1;
    options.snapshotPath = "/nonexistent/dir/out.png";
    runtime::Log::setSink([](runtime::LogLevel, std::string_view) {});
    EXPECT_NE(run(), 0);
    runtime::Log::setSink({});
}

} // namespace
} // namespace host
