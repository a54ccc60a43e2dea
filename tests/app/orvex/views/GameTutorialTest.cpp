/*
 * Drives the scripted tutorial match through real taps and a hand-moved clock, and compares what
 * stands on screen with the script at set times. The fixture clears the way to the island,
 * playZoneZero enters the match as a player would, and playTutorialMatch walks from there to the
 * end of the lobby tour. Each stretch of the script is timed from the tap that set it going, so
 * the clock is read again after each such tap. The tests run that walk once, twice or with
 * screenshots, or stop after the entry to look at the server route and at the fit of the texts.
 */
#include "orvex/views/GameTutorial.h"

#include "IslandMap.h"
#include "Piece.h"
#include "ScreenSnapshot.h"
#include "ServerAppFixture.h"
#include "orvex/views/GameSpecials.h"
#include "orvex/views/GameView.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Filter.h"
#include "runtime/display/InputEvent.h"
#include "runtime/display/TextField.h"
#include "runtime/store/LocalStore.h"

#include <functional>
#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// The tutorial match reached as a new player does, from zone 0's play button
// on the island, with the switch on; the in-process server sees what the
// app sends meanwhile.
class GameTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a root
        // that never reached the lobby.
        ASSERT_TRUE(app.reachLobby("newcomer"));
        auto& root = app.root();
        // The loading screen of a new player's start stays up here: no nickname form took it down.
        root.clipLoader->setVisible(false);
        ASSERT_TRUE(app.runUntil([&] { return root.islandMap().currentScene() != nullptr; }));
        // The new account's first-colour store and then the day's coins open over the island; they go.
        ASSERT_TRUE(app.runUntil([&] { return root.STORE != nullptr; }));
        // The clip is emptied twice because the two pop-ups come one after the other. Clearing it
        // once, after the store, would leave the daily pop-up to open later, over the zone marker
        // that playZoneZero taps.
        root._clipTop->removeAllChildren();
        ASSERT_TRUE(app.runUntil([&] { return root._clipTop->childByName("dailyPopUp") != nullptr; }));
        root._clipTop->removeAllChildren();
        root.ACTIVE_TUTORIAL_FOR_NEW_USERS = true;
    }

    app::ZiboMobileiOS& root() { return app.root(); }
    // Dereferences GAME without a check, so this and the helpers built on it can be used once zone
    // 0 has been played, not before. The switch test, which may find no game yet, looks at
    // root().GAME itself.
    GameView& game() { return *root().GAME; }
    GameTutorial& tutorial() { return game().tutorial(); }
    std::shared_ptr<runtime::Node> part(const std::string& path) { return game().part(path); }
    // A missing part counts as not shown, so false does not tell a hidden part from a wrong path.
    // Nearly all the paths used here are also expected to be shown at some other moment, which
    // proves that they are spelt right.
    bool shown(const std::string& path) {
        auto node = part(path);
        return node && node->visible();
    }
    std::string text(const std::string& path) {
        auto field = game().partAs<runtime::TextField>(path);
        // The marker keeps a missing field apart from a field with empty text.
        return field ? field->text() : "<none>";
    }
    std::string tipLine(int line) { return text("tutorialTip.txt" + std::to_string(line)); }
    // The frame tells which layout of the tip is up, -1 that there is no tip at all. Frames mostly
    // carry the number of the text group they show: TUT2_G10 stands on frame 10.
    int tipFrame() {
        auto tip = game().partAs<runtime::Clip>("tutorialTip");
        return tip ? tip->currentFrame() : -1;
    }
    bool glows(const std::string& path, std::uint32_t color) {
        auto node = part(path);
        // A glow filter whose strength has gone down to 0 does not count, so the colour alone is
        // not enough.
        const auto* glow = node ? node->filterOf<runtime::GlowFilter>() : nullptr;
        return glow != nullptr && glow->color == color && glow->strength > 0;
    }
    // Column zones are the children of one layer in column order, counted from 0, so zone(6) is
    // the last column.
    std::shared_ptr<runtime::Node> zone(int column) {
        auto layer = game().partAs<runtime::Container>("activeZones");
        return layer ? layer->childAt(static_cast<std::size_t>(column)) : nullptr;
    }
    // Queues the tap and gives the app 50 ms to handle it. A clock read after this call is
    // therefore 50 ms later than the tap itself. On a null node the assertion leaves this helper
    // but not its caller, which goes on unless it checks for itself.
    void tap(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        app.runtime->queueTapOn(*node);
        app.advance(50);
    }
    // Heights of the columns from left to right. Comparing the whole list shows both what a step
    // took away and that it left the other columns alone.
    std::vector<int> columnCounts() {
        std::vector<int> counts;
        for (int column = 0; column < MatchBoard::columnCount; ++column) {
            counts.push_back(game().BOARD.count(column));
        }
        return counts;
    }
    // What the app sent since the mark, but the lobby connection's own keep-alive and its
    // leaving of the match groups after two minutes.
    std::vector<std::string> sentSince(std::size_t mark) {
        std::vector<std::string> sent;
        // The mark is the size of the log at an earlier time, so the scan starts with the first
        // line written after it. A line counts when it holds "send >> " and neither of the two
        // background messages, which depend on the clock and not on the tutorial.
        for (std::size_t i = mark; i < app.clientLog.size(); ++i) {
            const auto& line = app.clientLog[i];
            if (line.find("send >> ") != std::string::npos && line.find("lobby.ping") == std::string::npos &&
                line.find("unsubscribeGroup") == std::string::npos) {
                sent.push_back(line);
            }
        }
        return sent;
    }
    void useLanguage(const std::string& code) { app.useLanguage(code); }

    // Zone 0's marker and the play button of its tip.
    void playZoneZero() {
        // Goes through the island's own controls: the tap on the marker opens the tip in _clipTop,
        // and the tap on the tip's button enters the match. The scene has to exist first, as the
        // marker is looked up in its first child. Callers wrap this in ASSERT_NO_FATAL_FAILURE,
        // since an assertion in here ends just this method.
        ASSERT_TRUE(app.runUntil([&] { return root().islandMap().currentScene() != nullptr; }));
        auto scene =
            std::dynamic_pointer_cast<runtime::Container>(root().islandMap().currentScene()->childAt(0));
        ASSERT_TRUE(scene);
        tap(scene->childByName("zone0_0"));
        auto tip = std::dynamic_pointer_cast<runtime::Container>(root()._clipTop->childByName("zoneTip"));
        ASSERT_TRUE(tip);
        tap(tip->findPath("btnPlay"));
    }

    // A moment of the script: the time since the entry tap and what shows then.
    struct Moment {
        // Milliseconds from the start handed to playMoments. The moments of a list must be in
        // rising order, because the clock cannot go back.
        std::int64_t at;
        const char* what;
        std::function<void()> check;
    };
    // Moves the clock to each moment in turn (times from start) and checks it.
    void playMoments(std::int64_t start, const std::vector<Moment>& moments) {
        for (const auto& moment : moments) {
            SCOPED_TRACE(moment.what);
            // Advances by what is still missing, not by the moment's own time. With start 1000 and
            // moments 1900 and 4100, the first step is 1900 ms and the second 5100 - 2900 = 2200
            // ms. Time already spent, as by a tap before the list, is so taken into account, and a
            // moment already past is checked at once instead of asking for a negative advance.
            app.advance(std::max<std::int64_t>(0, start + moment.at - app.runtime->clock().nowMs()));
            moment.check();
        }
    }

    // The whole scripted match, from zone 0's button to the lobby tour's end.
    void playTutorialMatch(const std::function<void(const char* moment)>& snapshot = {}) {
        auto& r = root();
        // Taken before the first tap, so that anything the entry into the match sends would be
        // seen by the check at the end.
        const std::size_t mark = app.clientLog.size();
        // Expected texts come from the app's own language table, which keeps the checks
        // independent of the language in use.
        const auto lang = [&r](const char* key) { return r.lang(key); };
        ASSERT_NO_FATAL_FAILURE(playZoneZero());
        const std::int64_t t0 = app.runtime->clock().nowMs();
        // Two flags with the same name and different lives: the game's goes off when the player
        // leaves the match, the root's stays on until the lobby tour has ended.
        ASSERT_TRUE(r.TUTORIAL_MODE);
        ASSERT_TRUE(game().TUTORIAL_MODE);
        EXPECT_EQ(tutorial().TUT_CURRENT_STEP, 1);
        EXPECT_FALSE(r._clipLobby->visible());
        EXPECT_FALSE(shown("exitDoor"));
        const double w = game()._deviceSize.width;
        const double h = game()._deviceSize.height;
        playMoments(t0, {
                            {1900, "the start waits 2 s", [&] { EXPECT_FALSE(shown("sensei")); }},
                            {4100, "step 1: the mentor has sunk",
                             [&] {
                                 auto sensei = part("sensei");
                                 EXPECT_TRUE(sensei->visible());
                                 EXPECT_NEAR(sensei->width(), w / 4, 1);
                                 EXPECT_NEAR(sensei->y(), h / 2 + sensei->height(), 1);
                                 // The goal fits the script's scores. The player's line of four
                                 // and later line of five make 4 + 5 = 9, while the mentor's two
                                 // lines stop at 8, so a change to the goal or to the board would
                                 // end the match at another step.
                                 EXPECT_EQ(game().ZIBS_TO_WIN, 9);
                                 EXPECT_FALSE(shown("tutorialTip"));
                             }},
                            {5100, "step 1, 3 s: the first tip",
                             [&] {
                                 EXPECT_TRUE(shown("tutorialTip"));
                                 EXPECT_EQ(tipLine(0), lang("TUT2_G1_TXT0"));
                                 EXPECT_EQ(tipLine(2), lang("TUT2_G1_TXT2"));
                                 EXPECT_NEAR(part("tutorialTip")->y(), h / 2, 1);
                                 EXPECT_FALSE(shown("btnNext"));
                             }},
                            {7600, "step 1, 5 s: NEXT glows",
                             [&] {
                                 EXPECT_TRUE(shown("btnNext"));
                                 EXPECT_EQ(text("btnNext.txt"), lang("TUT2_START"));
                                 EXPECT_TRUE(glows("btnNext", 0x00FF00));
                             }},
                        });
        if (snapshot) {
            snapshot("step1");
        }
        tap(part("btnNext"));
        const std::int64_t t1 = app.runtime->clock().nowMs();
        // The record of the player's seat, kept for the whole of steps 2 and 3, whose colour
        // examples are read from it.
        auto* seat0 = game().player(0);
        playMoments(t1,
                    {
                        {100, "step 2: the player's ring",
                         [&] {
                             EXPECT_EQ(tipLine(0), lang("TUT2_G3_TXT0"));
                             EXPECT_EQ(tipFrame(), 3);
                             EXPECT_FALSE(shown("btnNext"));
                             EXPECT_TRUE(shown("leftLeaf.ring"));
                         }},
                        {3100, "step 2, 3 s: skins",
                         [&] {
                             EXPECT_EQ(tipLine(1), lang("SKINS"));
                             EXPECT_EQ(tipFrame(), 4);
                             // The one text is spread over three lines with the word for skins
                             // alone in the middle. Joined again the lines must give the whole
                             // text, so the split may lose no character, not even a space.
                             EXPECT_EQ(tipLine(0) + tipLine(1) + tipLine(2), lang("TUT2_G4_TXT"));
                             EXPECT_EQ(seat0->faceColor, GameTutorial::playerColor);
                         }},
                        {5100, "step 2: the first example", [&] { EXPECT_EQ(seat0->faceColor, 0xFF0000u); }},
                        {7100, "step 2: the second example and NEXT",
                         [&] {
                             // The examples follow each other 2 s apart: the player's own colour
                             // at 3.1 s, the first at 5.1 s, the second at 7.1 s. NEXT comes up
                             // while the parade is still running, which is what lets the next tap
                             // interrupt it.
                             EXPECT_EQ(seat0->faceColor, 0xFFFF00u);
                             EXPECT_TRUE(shown("btnNext"));
                             EXPECT_EQ(text("btnNext.txt"), lang("NEXT_BTN"));
                         }},
                    });
        // NEXT before the parade has ended stops it.
        tap(part("btnNext"));
        const std::int64_t t2 = app.runtime->clock().nowMs();
        playMoments(
            t2, {
                    {100, "step 3: the parade stopped",
                     [&] {
                         // The tap must both stop the timer and put the player's colour back. With
                         // either left out, the seat would go into the match in the colour of an
                         // example.
                         EXPECT_FALSE(tutorial().TIMER_SKINS_EXAMPLES->running());
                         EXPECT_FALSE(shown("tutorialTip"));
                         EXPECT_EQ(seat0->faceColor, GameTutorial::playerColor);
                     }},
                    {1100, "step 3, 1 s: the mentor's seat",
                     [&] {
                         EXPECT_EQ(tipLine(0), lang("TUT2_G5_TXT0"));
                         EXPECT_TRUE(shown("infoUser1"));
                         EXPECT_EQ(text("infoUser1.txtName"), "ZIB SENSEI");
                         EXPECT_EQ(text("infoUser1.txtStars"), "77");
                         EXPECT_LT(part("rightLeaf")->alpha(), 0.1);
                     }},
                    {4700, "step 3, 4.5 s: the mentor in its leaf",
                     [&] {
                         // Looked at again after 4.7 s, longer than two steps of the parade, so a
                         // timer still running would have shown itself by now.
                         EXPECT_EQ(seat0->faceColor, GameTutorial::playerColor) << "no example after NEXT";
                         // The mentor changes places here: the large figure goes and the piece in
                         // the right leaf takes over, while the leaf itself fades in from below
                         // 0.1.
                         EXPECT_FALSE(shown("sensei"));
                         EXPECT_TRUE(game()._rightZib->visible());
                         EXPECT_GT(part("rightLeaf")->alpha(), 0.6);
                     }},
                    {6700, "step 3, 6.5 s: the board",
                     [&] {
                         EXPECT_EQ(tipLine(0), lang("TUT2_G6_TXT0"));
                         // The starting position, 23 pieces, from which the later lists follow.
                         // Column 6 holds four, and the player's one drop there completes a line.
                         EXPECT_EQ(columnCounts(), (std::vector<int>{1, 4, 4, 5, 3, 2, 4}));
                     }},
                    {10100, "step 3, 10 s", [&] { EXPECT_EQ(tipLine(0), lang("TUT2_G7_TXT0")); }},
                    {13100, "step 3, 13 s", [&] { EXPECT_EQ(tipLine(0), lang("TUT2_G8_TXT0")); }},
                    {19100, "step 3, 19 s", [&] { EXPECT_EQ(tipLine(0), lang("TUT2_G9_TXT0")); }},
                    {22100, "step 3, 22 s: click here",
                     [&] {
                         EXPECT_EQ(game().MY_SEAT, 0);
                         EXPECT_EQ(tipLine(0), lang("TUT2_G10_TXT0"));
                         EXPECT_EQ(tipFrame(), 10);
                         EXPECT_TRUE(shown("boardFront.tutArrow"));
                         EXPECT_EQ(text("boardFront.tutArrow.txt"), lang("ARROW_CLICK_HERE"));
                         // The back key asks nothing: the tutorial has no way to give up.
                         app.runtime->queueInput(runtime::InputEvent::keyDown(runtime::KeyCode::back));
                     }},
                    // The turn's 25 s run out and nothing happens: the script waits for the click.
                    {50000, "step 3: the turn timer ran out",
                     [&] {
                         // While the script waits for an answer, its counter already stands one
                         // further than the step on show: 4 here, and 8 while the target is waited
                         // for.
                         EXPECT_EQ(tutorial().TUT_CURRENT_STEP, 4);
                         EXPECT_TRUE(shown("boardFront.tutArrow"));
                         // This also covers the back key pressed at 22 s: its input was handled on
                         // the way here, and a question would still be open.
                         EXPECT_EQ(app.topTexts(), std::vector<std::string>{}) << "no time-out, no question";
                     }},
                });
        // Only the last column answers: another first, then over, out and the click.
        tap(zone(2));
        EXPECT_EQ(tutorial().TUT_CURRENT_STEP, 4);
        // Pointer input takes stage coordinates, so a point inside the zone is converted first.
        // The move alone must light the zone and change the cursor, before any click.
        const auto over = zone(6)->localToGlobal({10, 100});
        app.runtime->queueInput(runtime::InputEvent::pointerMove(over.x, over.y));
        app.advance(50);
        EXPECT_DOUBLE_EQ(zone(6)->alpha(), 0.3);
        EXPECT_TRUE(app.runtime->wantsHandCursor());
        tap(zone(6));
        // Read between the two clicks, because the script runs on from the first. The second click
        // comes while the drop is under way and must change nothing.
        const std::int64_t t3 = app.runtime->clock().nowMs();
        EXPECT_FALSE(shown("boardFront.tutArrow"));
        tap(zone(6));
        playMoments(t3,
                    {
                        {2900, "step 4: the player's line of four",
                         [&] {
                             // Four pieces and the dropped one make five, and the line of four
                             // takes four away, so column 6 is left with one. A second drop would
                             // leave two.
                             EXPECT_EQ(columnCounts(), (std::vector<int>{1, 4, 4, 5, 3, 2, 1}))
                                 << "one drop only, whatever the second click";
                             EXPECT_EQ(text("leftLeaf.points"), "4");
                         }},
                        {3100, "step 5", [&] { EXPECT_EQ(tipLine(0), lang("TUT2_G11_TXT0")); }},
                        {7100, "step 5, 4 s", [&] { EXPECT_EQ(tipLine(1), lang("TUT2_G12_TXT1")); }},
                        {14900, "step 5: the mentor's two lines",
                         [&] {
                             // The board goes from 20 pieces to 13. The mentor drops one and two
                             // lines of four take eight: 20 + 1 - 8 = 13, and the mentor's leaf
                             // counts 8.
                             EXPECT_EQ(columnCounts(), (std::vector<int>{1, 2, 2, 3, 2, 2, 1}));
                             EXPECT_EQ(text("rightLeaf.points"), "8");
                         }},
                        {15100, "step 6", [&] { EXPECT_EQ(tipLine(0), lang("TUT2_G13_TXT0")); }},
                        {20700, "step 6, 5.5 s: the skill bar",
                         [&] {
                             EXPECT_TRUE(shown("specials.skillsMenu"));
                             EXPECT_DOUBLE_EQ(part("specials.skillsMenu")->alpha(), 1);
                             EXPECT_EQ(text("specials.skillsMenu.actualEnergy.txt"), "30");
                             EXPECT_EQ(tipLine(0), lang("TUT2_G14_TXT0"));
                         }},
                        {22600, "step 6, 7 s", [&] { EXPECT_TRUE(glows("specials.skillsMenu", 0x00FF00)); }},
                        {28200, "step 6, 13 s: the kill-one skill",
                         [&] {
                             EXPECT_EQ(tipLine(2), lang("TUT2_G16_TXT2"));
                             EXPECT_EQ(text("specials.skillsMenu.habilities.skill0.actualEnergy.txt"), "-10");
                             EXPECT_EQ(text("specials.skillsMenu.habilities.skill0.counter.count"), "1");
                             // Checked by presence, not by visibility: this arrow is a child of
                             // the skill bar that is gone once the skill has been chosen.
                             EXPECT_TRUE(part("specials.skillsMenu.tutArrow"));
                         }},
                    });
        tap(part("specials.skillsMenu.habilities.skill0"));
        // The time from choosing the skill to the next step is not pinned down, so this waits for
        // the counter. The 600 ms after it give the tip and the arrow time to come up.
        ASSERT_TRUE(app.runUntil([&] { return tutorial().TUT_CURRENT_STEP == 8; }));
        app.advance(600);
        EXPECT_FALSE(part("specials.skillsMenu.tutArrow"));
        // The button that would take the chosen skill back stays hidden, so the player cannot
        // leave the script at this point.
        EXPECT_FALSE(shown("specials.skillsMenu.habilities.skill0.btnCancelUse"));
        EXPECT_EQ(tipLine(0), lang("TUT2_G17_TXT0"));
        EXPECT_TRUE(shown("boardFront.tutArrow"));
        auto target = game().BOARD.getPieceOnBoard(GameTutorial::targetColumn, GameTutorial::targetIndex);
        ASSERT_TRUE(target);
        // A tint can show as red added or as green taken away, so both are summed. An untouched
        // piece gives 0 + (1 - 1) = 0, and one with its green at 0.8 gives 0.2.
        EXPECT_GT(target->colorTransform().redOffset + (1 - target->colorTransform().greenMultiplier), 0)
            << "the target pulses red";
        if (snapshot) {
            snapshot("step7");
        }
        // Another piece is not the target: nothing dies.
        tap(game().BOARD.getPieceOnBoard(0, 0));
        // A full second, so that a kill wrongly begun by this tap would have changed the counter
        // or the columns by now.
        app.advance(1000);
        EXPECT_EQ(tutorial().TUT_CURRENT_STEP, 8);
        EXPECT_EQ(columnCounts(), (std::vector<int>{1, 2, 2, 3, 2, 2, 1}));
        tap(target);
        const std::int64_t t4 = app.runtime->clock().nowMs();
        playMoments(t4,
                    {
                        {100, "step 8",
                         [&] {
                             EXPECT_FALSE(shown("boardFront.tutArrow"));
                             EXPECT_FALSE(shown("tutorialTip"));
                         }},
                        {4900, "step 8: the target has died", [&] { EXPECT_EQ(game().BOARD.count(3), 2); }},
                        {9900, "step 8: the player's line of five",
                         [&] {
                             // No drop is needed for this line. The kill lowers column 3 from
                             // three to two, the pieces above the gap fall, and the five that now
                             // stand in a row go from columns 1 to 5: 12 - 5 = 7 pieces, one in
                             // each column.
                             EXPECT_EQ(columnCounts(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
                             EXPECT_EQ(text("leftLeaf.points"), "9");
                         }},
                        {10100, "step 9: the end pop-up without its buttons",
                         [&] {
                             EXPECT_TRUE(shown("popupWinner"));
                             // The winner's match points are doubled, 2 x 9 = 18, while the
                             // loser's 8 stay as they are.
                             EXPECT_EQ(text("popupWinner.txtMatchPointsW"), "18");
                             EXPECT_EQ(text("popupWinner.txtMatchPointsL"), "8");
                             // Both buttons are held back until the last tip has been read.
                             // Afterwards just the way to the lobby appears, as a tutorial match
                             // is not played again from here.
                             EXPECT_FALSE(shown("popupWinner.backToLobby"));
                             EXPECT_FALSE(shown("popupWinner.btnPlayAgain"));
                         }},
                        {13100, "step 10: the last tip at the top",
                         [&] {
                             EXPECT_EQ(tipLine(0), lang("TUT2_G18_TXT0"));
                             // The one tip whose frame and text groups differ: frame 19 carries a
                             // line of group 18 and a line of group 19.
                             EXPECT_EQ(tipFrame(), 19);
                             EXPECT_EQ(tipLine(1), lang("TUT2_G19_TXT1"));
                             EXPECT_NEAR(part("tutorialTip")->y(), 0, 1);
                             EXPECT_FALSE(shown("popupWinner.backToLobby"));
                         }},
                        {14700, "step 11: back to lobby glows",
                         [&] {
                             EXPECT_TRUE(shown("popupWinner.backToLobby"));
                             EXPECT_FALSE(shown("popupWinner.btnPlayAgain"));
                             EXPECT_TRUE(glows("popupWinner.backToLobby", 0xFF0000));
                         }},
                    });
        // Has to come before the tap on the lobby button, since that tap starts a new login and so
        // sends on purpose.
        EXPECT_EQ(sentSince(mark), std::vector<std::string>{}) << "the tutorial is played without the server";
        // Kept as an address to compare with. It is not followed after the tap, when the old
        // connection may be gone.
        auto* before = r._srv.get();
        tap(part("popupWinner.backToLobby"));
        EXPECT_FALSE(game().TUTORIAL_MODE);
        EXPECT_FALSE(game()._art->visible());
        EXPECT_TRUE(r._clipLobby->visible());
        EXPECT_TRUE(shown("exitDoor"));
        EXPECT_NE(r._srv.get(), before) << "the lobby tour logs in again";
        EXPECT_TRUE(r._clipTutorial->visible()) << "the lobby tour runs";
        EXPECT_TRUE(r.TUTORIAL_MODE);
        // Long enough for the whole lobby tour, which ends by itself without a tap.
        app.advance(23000);
        EXPECT_FALSE(r.TUTORIAL_MODE);
        // The mark in the local store that ends it for good: with it set, zone 0 asks the server
        // for a room even when the switch is on.
        EXPECT_EQ(r.SO->getBool("tutorial3Done"), true);
    }

    ServerAppFixture app;
};

TEST_F(GameTutorialTest, ZoneZeroPlaysTheScriptedMatchAtItsTimesAndLeadsToTheLobbyTour) {
    // The wrapper matters: a fatal assertion in the helper just returns from the helper, and
    // without it the test would go on.
    ASSERT_NO_FATAL_FAILURE(playTutorialMatch());
}

// A second run in one start of the app, as after a log-out cleared the store, starts from its first step.
TEST_F(GameTutorialTest, ASecondTutorialInOneStartPlaysWholeAndEndsTutorialModeAgain) {
    ASSERT_NO_FATAL_FAILURE(playTutorialMatch());
    // With the mark left in place, zone 0 would take the server route and the second run would
    // fail at its first flag. The wait for room 1 lets the login begun by the lobby tour finish
    // before the island is used again.
    root().SO->remove("tutorial3Done");
    ASSERT_TRUE(app.runUntil([&] { return root()._srv->ROOM && root()._srv->ROOM->id() == 1; }));
    root()._clipTop->removeAllChildren();
    ASSERT_NO_FATAL_FAILURE(playTutorialMatch());
}

TEST_F(GameTutorialTest, WithTheSwitchOffOrTheTourDoneZoneZeroAsksTheServerForARoom) {
    // The two cases each break one of the two conditions for the tutorial: the switch is off, or
    // it is on and the tour is done.
    struct Case {
        bool on;
        bool done;
    };
    // The order matters. The second case writes the mark into the store, where it stays, so with
    // the cases turned round the first would no longer test a new player with the switch off.
    for (const auto& [on, done] : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string("switch ") + (on ? "on" : "off") + (done ? ", tour done" : ""));
        root().ACTIVE_TUTORIAL_FOR_NEW_USERS = on;
        if (done) {
            root().SO->set("tutorial3Done", true);
        }
        // The log keeps growing over both cases, so each counts what is there before its tap and
        // expects one request more.
        const auto asked = app.clientLines("cmd: \"room.new\"").size();
        ASSERT_NO_FATAL_FAILURE(playZoneZero());
        EXPECT_EQ(app.clientLines("cmd: \"room.new\"").size(), asked + 1);
        EXPECT_FALSE(root().TUTORIAL_MODE);
        ASSERT_TRUE(app.runUntil([&] { return root()._srv->ROOM && root()._srv->ROOM->isGame(); }));
        // The room can be there before the match view is, so a missing GAME passes as well. What
        // must not be is a game in tutorial mode.
        EXPECT_FALSE(root().GAME && root().GAME->TUTORIAL_MODE);
        // Back on the island for the next case.
        root()._srv->joinLobbyRoom();
        ASSERT_TRUE(app.runUntil([&] { return root()._srv->ROOM && root()._srv->ROOM->id() == 1; }));
        root()._clipTop->removeAllChildren();
    }
}

// Step 1 with the tip and NEXT, step 7 with the target and its arrow, drawn in every language.
TEST_F(GameTutorialTest, SnapshotsOfTheMentorTheTipAndTheTargetKeepTheirTextsInside) {
    // The picture is taken from inside the match, at the two points where the walk calls back. An
    // assertion failing here leaves the callback, not the walk.
    ASSERT_NO_FATAL_FAILURE(playTutorialMatch([this](const char* moment) {
        const bool first = std::string(moment) == "step1";
        for (const auto* path : first ? std::vector<const char*>{"sensei", "tutorialTip", "btnNext"}
                                      : std::vector<const char*>{"tutorialTip", "boardFront.tutArrow"}) {
            ASSERT_TRUE(part(path));
        }
        ScreenSnapshot shot(app.runtime->stage(), std::string("tutorial-") + moment);
        if (first) {
            EXPECT_TRUE(shot.drawnAt(*part("sensei")));
            EXPECT_TRUE(shot.drawnAt(*part("btnNext")));
        } else {
            EXPECT_TRUE(shot.drawnAt(*part("boardFront.tutArrow")));
        }
        // Looks through the whole match art, so texts beside the tip and the arrow are covered
        // too.
        EXPECT_EQ(ScreenSnapshot::cutTexts(*game()._art), std::vector<std::string>{});
    }));
}

// Every tip of the script, NEXT and the arrows in every language, inside their boxes, over the first moment.
TEST_F(GameTutorialTest, EveryTutorialTextFitsItsBoxInEveryLanguage) {
    // Frame numbers of the tip with the text keys shown on each, in the order of its lines. Texts
    // are tested on their own frame, because the frame decides the boxes they have to fit.
    const std::vector<std::pair<int, std::vector<std::string>>> tips{
        {1, {"TUT2_G1_TXT0", "TUT2_G1_TXT1", "TUT2_G1_TXT2"}},
        {3, {"TUT2_G3_TXT0"}},
        {4, {"TUT2_G4_TXT"}},
        {5, {"TUT2_G5_TXT0", "TUT2_G5_TXT1"}},
        {6, {"TUT2_G6_TXT0"}},
        {7, {"TUT2_G7_TXT0"}},
        {8, {"TUT2_G8_TXT0"}},
        {9, {"TUT2_G9_TXT0"}},
        {10, {"TUT2_G10_TXT0"}},
        {11, {"TUT2_G11_TXT0"}},
        {12, {"TUT2_G12_TXT0", "TUT2_G12_TXT1"}},
        {13, {"TUT2_G13_TXT0"}},
        {14, {"TUT2_G14_TXT0", "TUT2_G14_TXT1"}},
        {15, {"TUT2_G15_TXT0"}},
        {16, {"TUT2_G16_TXT0", "TUT2_G16_TXT1", "TUT2_G16_TXT2"}},
        {17, {"TUT2_G17_TXT0", "TUT2_G17_TXT1"}},
        {19, {"TUT2_G18_TXT0", "TUT2_G19_TXT1"}},
    };
    ASSERT_NO_FATAL_FAILURE(playZoneZero());
    // The moment at which both the first tip and NEXT are up. The loop below moves the clock by 50
    // ms for each language, 250 ms in all, so the script does not put its own next tip over the
    // texts under test.
    app.advance(7600);
    auto tip = game().partAs<runtime::Clip>("tutorialTip");
    ASSERT_TRUE(tip && tip->visible());
    ASSERT_TRUE(shown("btnNext"));
    // A second arrow straight from the library, measured beside the one already placed on the
    // board.
    auto arrow = game().library().create("TutArrow");
    ASSERT_TRUE(arrow);
    for (const std::string language : {"en_US", "es_ES", "es_LA", "ca", "ru_RU"}) {
        useLanguage(language);
        for (const auto& [frame, keys] : tips) {
            SCOPED_TRACE(language + " frame " + std::to_string(frame));
            std::vector<std::string> lines;
            for (const auto& key : keys) {
                lines.push_back(root().lang(key));
                // An empty text would fit in any box, so a missing translation has to be caught
                // here.
                EXPECT_FALSE(lines.back().empty()) << key;
            }
            if (frame == 4) {
                // Said with the word for skins alone on the middle line.
                const auto word = root().lang("SKINS");
                const auto at = lines[0].find(word);
                ASSERT_NE(at, std::string::npos) << lines[0];
                // A text of the form "aaa SKINS bbb" becomes "aaa ", "SKINS" and " bbb", the same
                // split that the match itself shows. A translation that does not hold the word
                // exactly as the SKINS key gives it stops at the assertion above.
                lines = {lines[0].substr(0, at), word, lines[0].substr(at + word.size())};
            }
            tip->stopAt(frame);
            for (std::size_t i = 0; i < 3; ++i) {
                // Looked up after stopAt, so that it is the field of the frame now on show.
                auto field = game().partAs<runtime::TextField>("tutorialTip.txt" + std::to_string(i));
                ASSERT_TRUE(field);
                // Lines the tip does not use are emptied, or the text of the tip before would be
                // measured with it.
                field->setText(i < lines.size() ? lines[i] : "");
            }
            EXPECT_EQ(ScreenSnapshot::cutTexts(*tip), std::vector<std::string>{});
        }
        game().partAs<runtime::TextField>("btnNext.txt")->setText(root().lang("NEXT_BTN"));
        EXPECT_EQ(ScreenSnapshot::cutTexts(*part("btnNext")), std::vector<std::string>{}) << language;
        game().partAs<runtime::TextField>("btnNext.txt")->setText(root().lang("TUT2_START"));
        EXPECT_EQ(ScreenSnapshot::cutTexts(*part("btnNext")), std::vector<std::string>{}) << language;
        for (const auto& holder : {arrow, part("boardFront.tutArrow")}) {
            auto field = std::dynamic_pointer_cast<runtime::TextField>(
                std::static_pointer_cast<runtime::Container>(holder)->findPath("txt"));
            ASSERT_TRUE(field);
            field->setText(root().lang("ARROW_CLICK_HERE"));
            // Shown for the measurement and hidden again, which keeps the arrow out of the picture
            // taken below.
            holder->setVisible(true);
            EXPECT_EQ(ScreenSnapshot::cutTexts(*holder), std::vector<std::string>{}) << language;
            holder->setVisible(false);
        }
        // The loop has left the tip on its last frame and texts. The first tip is put back in the
        // current language, so that the picture shows the opening as a player sees it.
        tip->stopAt(1);
        for (std::size_t i = 0; i < 3; ++i) {
            game()
                .partAs<runtime::TextField>("tutorialTip.txt" + std::to_string(i))
                ->setText(root().lang("TUT2_G1_TXT" + std::to_string(i)));
        }
        app.advance(50);
        ScreenSnapshot shot(app.runtime->stage(), "tutorial-start-" + language);
        EXPECT_TRUE(shot.drawnAt(*tip)) << language;
    }
}

} // namespace
} // namespace orvex::test
