/*
 * Checks the JSON tree that DumpWriter makes of a display tree. The fixture builds a stage with
 * one scaled, half-transparent clip holding a filled square and a hidden password field, and the
 * tests index that tree by child order: the square is child 0 of the holder, the password field
 * child 1. Adding or reordering children in SetUp() therefore shifts what the tests look at.
 */
#include "host/DumpWriter.h"

#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace host {
namespace {

class DumpWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto holder = std::make_shared<runtime::Clip>();
        holder->setName("holder");
        holder->setPosition(100, 50);
        // Scale and offset are both non-trivial so that local and stage coordinates of the square
        // differ.
        holder->setScale(2);
        holder->setAlpha(0.5);
        auto square = std::make_shared<runtime::Shape>();
        square->setName("square");
        square->beginFill(0xFF0000);
        square->drawRect(0, 0, 10, 20);
        square->setPosition(5, 5);
        holder->addChild(square);
        auto pass = std::make_shared<runtime::TextField>(runtime::TextKind::Password);
        pass->setName("pass");
        pass->setText("hunter2");
        pass->setVisible(false);
        holder->addChild(pass);
        stage->addChild(holder);
    }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(450, 800);
};

TEST_F(DumpWriterTest, EveryNodeCarriesTheKeysScriptsRead) {
    const auto tree = DumpWriter::toJson(*stage);
    const std::set<std::string> always = {"name", "class", "visible", "alpha",   "x",
                                          "y",    "width", "height",  "children"};
    const auto holder = tree["children"][0];
    // Stage, clip and shape stand for three kinds of node; keys that depend on the kind, such as
    // frame and text, are checked separately below.
    for (const auto* node : {&tree, &holder, &holder["children"][0]}) {
        for (const auto& key : always) {
            EXPECT_TRUE(node->contains(key)) << key;
        }
    }
    EXPECT_EQ(holder["class"], "Clip");
    EXPECT_EQ(holder["frame"], 1);
    EXPECT_FALSE(holder["children"][0].contains("frame"));
    EXPECT_FALSE(holder["children"][0].contains("text"));
    EXPECT_EQ(holder["children"][1]["class"], "TextField");
}

TEST_F(DumpWriterTest, BoundsAreInStageCoordinates) {
    const auto square = DumpWriter::toJson(*stage)["children"][0]["children"][0];
    EXPECT_EQ(square["name"], "square");
    // The holder's scale applies to the child's offset and size: x is 100 + 5 * 2, y is 50 + 5 *
    // 2, and the 10 by 20 square becomes 20 by 40.
    EXPECT_DOUBLE_EQ(square["x"].get<double>(), 110);
    EXPECT_DOUBLE_EQ(square["y"].get<double>(), 60);
    EXPECT_DOUBLE_EQ(square["width"].get<double>(), 20);
    EXPECT_DOUBLE_EQ(square["height"].get<double>(), 40);
    const auto holder = DumpWriter::toJson(*stage)["children"][0];
    EXPECT_DOUBLE_EQ(holder["alpha"].get<double>(), 0.5);
}

TEST_F(DumpWriterTest, PasswordFieldShowsBulletsNeverItsText) {
    const auto pass = DumpWriter::toJson(*stage)["children"][0]["children"][1];
    // One bullet for each of the seven characters set in SetUp().
    EXPECT_EQ(pass["text"], "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(pass["visible"], false);
    // Searches the whole serialized tree, so the text may not turn up under another key either.
    EXPECT_EQ(DumpWriter::toJson(*stage).dump().find("hunter2"), std::string::npos);
}

TEST_F(DumpWriterTest, RecordedArtClassNameWins) {
    // The same node reports "Clip" in the first test, where this field is not set.
    stage->children()[0]->setField<std::string>("className", "LoginBox");
    EXPECT_EQ(DumpWriter::toJson(*stage)["children"][0]["class"], "LoginBox");
}

TEST_F(DumpWriterTest, UnwritablePathIsReportedNotThrown) {
    // Swallows the error line this test provokes. The sink is shared by the process, so it is
    // reset before the test ends.
    runtime::Log::setSink([](runtime::LogLevel, std::string_view) {});
    EXPECT_FALSE(DumpWriter::write(*stage, "/nonexistent/dir/tree.json"));
    runtime::Log::setSink({});
}

} // namespace
} // namespace host
