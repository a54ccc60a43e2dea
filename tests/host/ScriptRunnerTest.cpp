/*
 * Plays short scripts against a real runtime and compares the order of what the nodes received.
 * SetUp() builds the screen and wires listeners that append to events, while log lines go to
 * logged; play() then parses a script and alternates the runner with 10 ms steps of the clock.
 * Snapshot and dump callbacks only record their path, so no files are written.
 */
#include "host/ScriptRunner.h"

#include "host/ScriptParser.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>
#include <vector>

namespace host {
namespace {

// Makes a filled 100 by 50 rectangle drawn from its own origin, so x and y are its top-left corner
// on an unscaled parent.
std::shared_ptr<runtime::Shape> button(const std::string& name, double x, double y) {
    auto shape = std::make_shared<runtime::Shape>();
    shape->setName(name);
    shape->beginFill(0xFF8A00);
    shape->drawRect(0, 0, 100, 50);
    shape->setPosition(x, y);
    return shape;
}

// A screen with two buttons and a nick field, and a record of what reached them.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test logs into the member, not just those expecting errors, so TearDown() has to
        // remove the sink before the fixture is gone.
        runtime::Log::setSink(
            [this](runtime::LogLevel, std::string_view line) { logged.emplace_back(line); });
        auto screen = std::make_shared<runtime::Container>();
        screen->setName("screen");
        auto login = button("btnLogin", 50, 100);
        login->addListener(runtime::EventType::tap,
                           [this](runtime::Event&) { events.push_back("tap btnLogin"); });
        login->addListener(runtime::EventType::press,
                           [this](runtime::Event&) { events.push_back("press btnLogin"); });
        screen->addChild(login);
        // Partly off the stage: the tap must land on the part that shows.
        auto edge = button("btnEdge", 420, 300);
        edge->addListener(runtime::EventType::tap,
                          [this](runtime::Event&) { events.push_back("tap btnEdge"); });
        screen->addChild(edge);
        nick = std::make_shared<runtime::TextField>(runtime::TextKind::Input);
        nick->setName("nick");
        nick->setText("old");
        nick->addListener(runtime::EventType::focusIn,
                          [this](runtime::Event&) { events.push_back("focusIn"); });
        // Records the text as it stands when focus leaves, which shows whether the new text was in
        // place by then.
        nick->addListener(runtime::EventType::focusOut,
                          [this](runtime::Event&) { events.push_back("focusOut " + nick->text()); });
        screen->addChild(nick);
        runtime.stage().addChild(screen);
        runtime.stage().addListener(runtime::EventType::keyDown, [this](runtime::Event& e) {
            events.push_back("key " + std::to_string(e.keyCode));
        });
    }
    void TearDown() override { runtime::Log::setSink({}); }

    // Runs the script from the current clock time up to, but not including, untilMs: the loop ends
    // before runDue() could be called with that value. Give an end later than the last line's
    // time.
    void play(std::string_view script, std::int64_t untilMs) {
        ScriptRunner runner(
            runtime, ScriptParser::parse(script),
            [this](const std::string& path) {
                events.push_back("snapshot " + path);
                return true;
            },
            [this](const std::string& path) {
                events.push_back("dump " + path);
                return true;
            });
        while (runtime.clock().nowMs() < untilMs) {
            // Due lines run before the clock moves on, so a line at time 0 is handled in the first
            // round.
            runner.runDue(runtime.clock().nowMs());
            runtime.advance(10);
        }
    }

    runtime::Runtime runtime{runtime::Runtime::Settings{30, 450, 800}};
    std::shared_ptr<runtime::TextField> nick;
    std::vector<std::string> events;
    std::vector<std::string> logged;
};

TEST_F(ScriptRunnerTest, TapsGoThroughHitTestingAtTheirTime) {
    play("at 0.5 tap **/btnLogin\nat 0.6 tap screen/btnEdge\n", 1000);
    // btnEdge has no press listener, so its tap leaves one entry where btnLogin leaves two.
    EXPECT_EQ(events, (std::vector<std::string>{"press btnLogin", "tap btnLogin", "tap btnEdge"}));
}

TEST_F(ScriptRunnerTest, NothingHappensBeforeTheLinesTime) {
    // The script's time lies beyond the end of play(), so an early run would be the only source of
    // events.
    play("at 2 tap **/btnLogin\n", 1500);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScriptRunnerTest, PressIsAPointerDownOnly) {
    play("at 0.1 press **/btnLogin\n", 500);
    // btnLogin also listens for taps; the absence of one shows that the pointer was not released.
    EXPECT_EQ(events, (std::vector<std::string>{"press btnLogin"}));
}

TEST_F(ScriptRunnerTest, TypeFocusesReplacesTheTextAndLeaves) {
    play("at 0.1 type **/nick Ana Bel\n", 500);
    EXPECT_EQ(nick->text(), "Ana Bel");
    // The focusOut entry already carries the new text, so the replacement happens between gaining
    // and losing focus.
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "focusOut Ana Bel"}));
    EXPECT_EQ(runtime.stage().focus(), nullptr);
}

TEST_F(ScriptRunnerTest, BackKeySnapshotAndDumpReachTheirTargets) {
    play("at 0.1 key back\nat 0.2 snapshot a.png\nat 0.3 dump a.json\n", 500);
    EXPECT_EQ(events, (std::vector<std::string>{"key " + std::to_string(runtime::KeyCode::back),
                                                "snapshot a.png", "dump a.json"}));
}

TEST_F(ScriptRunnerTest, ALineThatNamesNoNodeIsLoggedAndSkipped) {
    // The first line finds no node. The second finds one, but it is a shape and cannot take text.
    // Both are logged with their line number, and the third line still runs.
    play("at 0.1 tap **/btnMissing\nat 0.2 type screen/btnLogin text\nat 0.3 tap **/btnLogin\n", 500);
    EXPECT_EQ(events, (std::vector<std::string>{"press btnLogin", "tap btnLogin"}));
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("line 1"), std::string::npos);
    EXPECT_NE(logged[0].find("**/btnMissing"), std::string::npos);
    EXPECT_NE(logged[1].find("line 2"), std::string::npos);
    EXPECT_EQ(nick->text(), "old");
}

} // namespace
} // namespace host
