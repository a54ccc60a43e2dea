/*
 * Plays a scripted match against a mentor on the ordinary match screen. TUT_CURRENT_STEP names the
 * step to run next: each step function first writes its successor, then does its part and either
 * sets a timer for the following step or waits for the player. The waits end with the NEXT button,
 * a tap on the column, a skill that is ready, the right target or the way back to the lobby. Drops
 * and scores go through the match view's own step queue, but the scores are written out here, so
 * they must agree with the scripted board.
 */
#include "orvex/views/GameTutorial.h"

#include "AppSounds.h"
#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/views/GameView.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"
#include "runtime/sound/Sound.h"
#include "runtime/tween/Tweens.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr const char* logClass = "GameTutorial";
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t red = 0xFF0000;
// The script has to end on exactly this total: the player's first line takes 4 cells and the last
// one 5, and 4 + 5 = 9.
constexpr int zibsToWin = 9;
constexpr const char* itemsFolder = "assets/collections/items/";

// The board the mentor and the player have built by the first turn, top row first.
const std::vector<std::string> scriptedBoard{"*******", "*******", "***1***", "*110**0",
                                             "*0001*0", "*111010", "1001101"};

// The parade of skins, each with the colour shown while it loads.
const std::vector<std::pair<const char*, std::uint32_t>> skinExamples{
    {"barcezibna", 0xFF0000}, {"bella", 0xFFFF00},  {"darkZib", 0x000000}, {"zibbacca", 0xCC6600},
    {"zibhura", 0x990000},    {"zibw", 0xFFFFFF},   {"spozib", 0x000066},  {"frank", 0x00FF00},
    {"rebel", 0x666666},      {"ironZib", 0xFF6633}};

// Cells are (list index from the bottom, column).
StepScore scoreOf(int player, int zib, int total, int points, int combo,
                  const std::vector<std::pair<int, int>>& cells) {
    // Builds one score entry with a single line of cells. A chain of two lines therefore needs two
    // entries, as in the mentor's turn.
    StepScore score;
    score.player = player;
    score.zib = zib;
    score.total = total;
    score.points = points;
    score.combo = combo;
    ScoreLine line;
    for (const auto& [r, c] : cells) {
        line.push_back(ScoreCell{r, c});
    }
    score.lines.push_back(line);
    return score;
}

GameStep dropOf(int column, int seat) {
    GameStep step;
    step.c = column;
    step.p = seat;
    return step;
}

} // namespace

GameTutorial::GameTutorial(GameView& game)
    : game_(game) {}

GameTutorial::~GameTutorial() {
    // Timers and listeners hold a pointer to this object, so they go before it does.
    game_.runtime().scheduler().cancelAll(this);
    watchColumn(false);
    if (auto button = game_.part("btnNext")) {
        button->removeListenersOf(this);
    }
}

std::string GameTutorial::lang(const std::string& key) const {
    return game_.ROOT != nullptr ? game_.ROOT->lang(key) : std::string();
}

// Tags the timer with this object, which lets cancelAll(this) drop whatever is left of a run. The
// delays within one step all count from that step's start, not from one another.
void GameTutorial::at(std::int64_t ms, std::function<void()> fn) {
    game_.runtime().callLater(ms, std::move(fn), this);
}

// Jumps to a step and runs it at once. Timers queued by an earlier step are not cancelled.
void GameTutorial::next(int step) {
    TUT_CURRENT_STEP = step;
    playTutorialStep();
}

// --- start ---------------------------------------------------------------------------------------

void GameTutorial::playTutorial() {
    // Every run starts from the first step, also a second one in the same start of the app.
    game_.runtime().scheduler().cancelAll(this);
    // The parade of skins has a timer object of its own, so it is stopped separately from the
    // scheduled calls.
    stopSkinsExamples();
    watchColumn(false);
    TUT_CURRENT_STEP = 1;
    senseiShown_ = false;
    backGlow_.reset();
    // The parade removes entries as it shows them, so both lists are refilled for each run.
    skins_.clear();
    colors_.clear();
    for (const auto& [skin, color] : skinExamples) {
        skins_.emplace_back(skin);
        colors_.push_back(color);
    }
    // Needed before the first timer fires, as playTutorialStep() does nothing outside this mode.
    game_.TUTORIAL_MODE = true;
    game_.hiddePopups();
    hide("popupWaitUsersStarting");
    if (game_.ROOT != nullptr && game_.ROOT->_clipLobby) {
        game_.ROOT->_clipLobby->setVisible(false);
    }
    // The mentor's match cannot be given up; its way out is the end pop-up's.
    for (const char* path : {"exitDoor", "tutorialTip", "btnNext", "sensei", "leftLeaf", "rightLeaf",
                             "specials.skillsMenu", "boardFront.tutArrow"}) {
        hide(path);
    }
    // The mentor and its tip only show: taps go through to the board and the bar beneath.
    for (const char* path : {"sensei", "tutorialTip"}) {
        if (auto node = game_.part(path)) {
            node->setTappable(false);
            node->setChildrenTappable(false);
        }
    }
    if (auto button = game_.part("btnNext")) {
        button->setChildrenTappable(false);
        // The button outlives a run; without this a second run would add a second listener, and
        // one tap would play two steps.
        button->removeListenersOf(this);
        button->addListener(runtime::EventType::tap, this, &GameTutorial::playTutorialStep);
    }
    at(2000, [this] { playTutorialStep(); });
    runtime::Log::info(logClass, "playTutorial", "the tutorial match starts");
}

void GameTutorial::playTutorialStep() {
    // Copied because the step functions overwrite TUT_CURRENT_STEP as soon as they start.
    const int step = TUT_CURRENT_STEP;
    // After stepLeave() the counter stands at lastStep + 1, so a stray call does nothing until
    // playTutorial() sets it back to 1.
    if (step < 1 || step > lastStep || !game_.TUTORIAL_MODE) {
        return;
    }
    runtime::Log::info(logClass, "playTutorialStep", "step " + std::to_string(step));
    // The NEXT button takes one tap: a second one before it shows again plays nothing.
    hide("btnNext");
    switch (step) {
    case 1:
        return stepStart();
    case 2:
        return stepSkins();
    case 3:
        return stepSeats();
    case 4:
        return stepClick();
    case 5:
        return stepMentorTurn();
    case 6:
        return stepSkillBar();
    case 7:
        return stepTarget();
    case 8:
        return stepKill();
    case 9:
        return stepEnd();
    case 10:
        return stepResultTip();
    case 11:
        return stepBackGlow();
    default:
        return stepLeave();
    }
}

// --- the steps -----------------------------------------------------------------------------------

void GameTutorial::stepStart() {
    TUT_CURRENT_STEP = 2;
    const auto device = game_._deviceSize;
    game_.ZIBS_TO_WIN = zibsToWin;
    for (const char* leaf : {"leftLeaf", "rightLeaf"}) {
        if (auto field = game_.partAs<runtime::TextField>(std::string(leaf) + ".maxZibs")) {
            field->setText("/" + std::to_string(zibsToWin));
        }
    }
    playSound("convertSpell");
    if (auto sensei = game_.part("sensei")) {
        sensei->setWidthKeepAspect(device.width / 4);
        // The mentor's origin is at its feet, so at -10 it hangs just above the screen. It slides
        // down until its head is at mid-screen: with a device height of 800 and a mentor 200 high,
        // the feet stop at 600 and the head at 400.
        sensei->setPosition(device.width / 2, -10);
        sensei->setVisible(true);
        game_.runtime().tweens().to(sensei, 2, runtime::TweenProps().y(device.height / 2 + sensei->height()));
    }
    if (auto bubble = game_.part("tutorialTip")) {
        bubble->setHeightKeepAspect(device.height / 4);
    }
    // One second after the slide ends, so the tip takes the mentor's final place.
    at(3000, [this, device] {
        tip(1, false, {"TUT2_G1_TXT0", "TUT2_G1_TXT1", "TUT2_G1_TXT2"});
        if (auto sensei = game_.part("sensei"); sensei && game_.part("tutorialTip")) {
            game_.part("tutorialTip")->setPosition(sensei->x(), device.height / 2);
        }
    });
    at(5000, [this] { showNext("TUT2_START"); });
}

void GameTutorial::stepSkins() {
    TUT_CURRENT_STEP = 3;
    // Cuts off an opening sound that is still playing when NEXT is tapped early.
    if (game_.ROOT != nullptr) {
        game_.ROOT->EFFECTS_CHANNEL.stop();
    }
    tip(3, false, {"TUT2_G3_TXT0"});
    colourRing("leftLeaf", playerColor);
    glow(game_.part("leftLeaf.ring"), playerColor, 0);
    if (auto leaf = game_.part("leftLeaf")) {
        leaf->setVisible(true);
    }
    // The leaf is explained with an empty ring first; the piece appears with the next tip.
    if (game_._leftZib) {
        game_._leftZib->setVisible(false);
    }
    at(3000, [this] {
        // The tip's middle line is the word for skins, wherever it stands in the sentence.
        const std::string text = lang("TUT2_G4_TXT");
        const std::string word = lang("SKINS");
        // An empty word would be found at position 0 of any text, so it is treated as not found
        // and the sentence goes on one line.
        const auto found = word.empty() ? std::string::npos : text.find(word);
        if (found == std::string::npos) {
            tip(4, false, {});
            tipTexts({text});
        } else {
            tip(4, false, {});
            // With the text "Change skins now" and the word "skins", found is 7 and the three
            // lines are "Change ", "skins" and " now". The spaces stay with the outer parts.
            tipTexts({text.substr(0, found), word, text.substr(found + word.size())});
        }
        if (auto* seat = game_.player(0)) {
            seat->faceColor = playerColor;
        }
        if (auto piece = game_._leftZib) {
            piece->setVisible(true);
            piece->setFaceColor(playerColor);
            piece->desactivateEyes();
            piece->desactivateRandomExpression();
        }
        showSkinsExamples();
    });
    // NEXT appears while the parade is still running, so the player need not wait for its end.
    at(6000, [this] { showNext("NEXT_BTN"); });
}

void GameTutorial::stepSeats() {
    TUT_CURRENT_STEP = 4;
    // The player may tap NEXT in mid-parade; without the stop, more skins would be put on seat 0
    // during the following tips.
    stopSkinsExamples();
    hide("tutorialTip");
    game_.clearSeatSkin(0, playerColor);
    at(1000, [this] {
        tip(5, false, {"TUT2_G5_TXT0", "TUT2_G5_TXT1"});
        if (auto info = game_.partAs<runtime::Clip>("infoUser1")) {
            info->stopAt(2);
            // Visible but fully transparent, ready for the fade-in at 4000 ms; the right leaf is
            // treated alike.
            info->setAlpha(0);
            info->setVisible(true);
        }
        if (auto field = game_.partAs<runtime::TextField>("infoUser1.txtName")) {
            field->setText("ZIB SENSEI");
        }
        if (auto field = game_.partAs<runtime::TextField>("infoUser1.txtStars")) {
            field->setText("77");
        }
        if (auto leaf = game_.part("rightLeaf")) {
            leaf->setAlpha(0);
            leaf->setVisible(true);
        }
        if (auto* seat = game_.player(1)) {
            seat->faceColor = senseiColor;
            seat->NICKNAME = "ZIB SENSEI";
        }
        // The mentor's colour stays where its skin does not arrive.
        colourRing("rightLeaf", senseiColor);
        if (game_._rightZib) {
            game_._rightZib->setFaceColor(senseiColor);
        }
        // The skin may arrive before or after the mentor takes its place at 4500 ms, and
        // senseiShown_ tells which. Arriving at 2000 ms, the piece stays hidden until then;
        // arriving at 7000 ms, it is shown at once.
        game_.loadZibSkin(1, std::string(itemsFolder) + "sensei", [this] {
            if (auto piece = game_._rightZib) {
                piece->setVisible(senseiShown_);
                piece->desactivateEyes();
                piece->desactivateRandomExpression();
            }
        });
        if (game_._rightZib) {
            game_._rightZib->setVisible(false);
        }
    });
    at(4000, [this] {
        for (const char* name : {"rightLeaf", "infoUser1"}) {
            if (auto node = game_.part(name)) {
                game_.runtime().tweens().to(node, 1, runtime::TweenProps().alpha(1));
            }
        }
        hide("tutorialTip");
    });
    at(4500, [this] {
        hide("sensei");
        // From now on a late skin shows its piece itself.
        senseiShown_ = true;
        if (auto piece = game_._rightZib) {
            piece->setVisible(true);
            piece->desactivateEyes();
            piece->desactivateRandomExpression();
        }
    });
    at(6000, [this] {
        tip(6, true, {"TUT2_G6_TXT0"});
        playSound("tutorialChime2");
    });
    at(6500, [this] {
        game_.removeBlackBackground();
        // The board is laid in one go instead of being played out. Its digits are seats, 0 for the
        // player and 1 for the mentor, and a star is an empty cell.
        game_.checkBoardForGuests(scriptedBoard);
    });
    at(10000, [this] {
        tip(7, true, {"TUT2_G7_TXT0"});
        showSide(1, false);
    });
    at(13000, [this] {
        tip(8, true, {"TUT2_G8_TXT0"});
        if (auto coin = game_.partAs<runtime::Clip>("gameLogo.twoFacesCoin")) {
            coin->play();
        }
    });
    at(19000, [this] {
        tip(9, true, {"TUT2_G9_TXT0"});
        if (auto bubble = game_.part("tutorialTip")) {
            game_.runtime().tweens().to(bubble, 2, runtime::TweenProps().y(bubble->height()));
        }
    });
    at(22000, [this] {
        // Until now the player only watched; the seats are assigned just before the first move,
        // and GameSpecials also compares MY_SEAT with the seat on turn.
        game_.MY_SEAT = 0;
        game_.OTHER_SEAT = 1;
        tip(10, true, {"TUT2_G10_TXT0"});
        // Over the column to click, at the board's top edge.
        showBoardArrow(game_.getPositionOnBoard(clickColumn, 1).x + 5, 0);
        game_.showMatchTimer();
        // Opened last, so a tap during the explanations can't start the move early.
        watchColumn(true);
    });
}

void GameTutorial::stepClick() {
    TUT_CURRENT_STEP = 5;
    game_.stopGameTimer();
    hide("boardFront.tutArrow");
    game_.STARTED_GAME = true;
    game_.nextStep("drop", dropOf(clickColumn, 0));
    // In column 6 the scripted board has a 1 at the bottom and 0 at indexes 1 to 3. The player's
    // piece lands on index 4 and completes four, the cells listed here. They are fixed, so
    // clickColumn and the board can't change without them.
    queueScores({scoreOf(0, 4, 4, 20, 1, {{1, 6}, {2, 6}, {3, 6}, {4, 6}})});
    playSound("voices/dao");
    at(3000, [this] { playTutorialStep(); });
}

void GameTutorial::stepMentorTurn() {
    TUT_CURRENT_STEP = 6;
    // Reads the board's place whenever it is called. The later timer takes a copy of it, because
    // this local is gone by the time the timer fires.
    const auto boardY = [this] {
        auto front = game_.part("boardFront");
        return front ? front->y() : 0.0;
    };
    tip(11, true, {"TUT2_G11_TXT0"});
    if (auto bubble = game_.part("tutorialTip")) {
        game_.runtime().tweens().to(bubble, 1, runtime::TweenProps().y(boardY()));
    }
    at(2000, [this] {
        // The turn passes before the timer is shown, so the timer belongs to the mentor's side.
        game_.TURN_SEAT = 1;
        game_.showMatchTimer();
        showSide(1, true);
        showSide(0, false);
    });
    at(4000, [this, boardY] {
        game_.stopGameTimer();
        game_.nextStep("drop", dropOf(0, 1));
        // The mentor's piece lands on index 1 of column 0 and completes 1s in columns 0 to 3. When
        // these vanish, columns 1 to 3 sink by one and bring 0s to index 1, beside the 0 in column
        // 4: a second line, counted as combo 2. It goes to the mentor although the pieces are the
        // player's.
        queueScores({scoreOf(1, 4, 4, 20, 1, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}),
                     scoreOf(1, 8, 8, 60, 2, {{1, 1}, {1, 2}, {1, 3}, {1, 4}})});
        playSound("voices/ohNo");
        tip(12, true, {"TUT2_G12_TXT0", "TUT2_G12_TXT1"});
        if (auto bubble = game_.part("tutorialTip")) {
            bubble->setY(boardY());
        }
    });
    at(12000, [this] { playTutorialStep(); });
}

void GameTutorial::stepSkillBar() {
    TUT_CURRENT_STEP = 7;
    tip(13, true, {"TUT2_G13_TXT0"});
    at(2000, [this] {
        // GameSpecials ignores taps on the bar unless the seat on turn is the player's, so the
        // turn comes back before the bar is offered.
        game_.TURN_SEAT = 0;
        showSide(1, false);
        showSide(0, true);
    });
    at(4000, [this] {
        tip(14, true, {"TUT2_G14_TXT0", "TUT2_G14_TXT1"});
        if (game_.specials) {
            game_.specials->setSpecialsContainer(0, GameView::defaultEnergy);
        }
        if (auto bar = game_.part("specials.skillsMenu")) {
            bar->setAlpha(0);
            bar->setVisible(true);
            runtime::TweenOptions options;
            options.delaySeconds = 0.5;
            game_.runtime().tweens().to(bar, 1, runtime::TweenProps().alpha(1), options);
        }
        playSound("tutorialChime1");
    });
    at(7000, [this] {
        tip(15, true, {"TUT2_G15_TXT0"});
        glow(game_.part("specials.skillsMenu"), green, 3);
    });
    at(13000, [this] {
        tip(16, true, {"TUT2_G16_TXT0", "TUT2_G16_TXT1", "TUT2_G16_TXT2"});
        if (auto* seat = game_.player(0)) {
            // The player gets exactly one skill, with one use and energy 10. Its address is the
            // one the graphic is later loaded from.
            seat->skills = {PlayerSkill{2, "killOneZib", std::string(itemsFolder) + "killOneZib", 1, 10}};
        }
        if (game_.specials) {
            game_.specials->showSkills(0);
        }
        // No turn of the tutorial opens the bar to taps; an earlier match's end may have closed it.
        if (auto area = game_.part("specials")) {
            area->setChildrenTappable(true);
        }
        auto bar = game_.partAs<runtime::Container>("specials.skillsMenu");
        auto arrow = game_.library().create("TutArrow");
        if (bar && arrow) {
            // stepTarget() finds the arrow by this name to remove it.
            arrow->setName("tutArrow");
            arrow->setWidthKeepAspect(game_._deviceSize.width / 4);
            arrow->setPosition(game_._deviceSize.width / 2, 0);
            // The arrow lies over the bar, so taps must pass through it to the skill beneath.
            arrow->setTappable(false);
            arrow->setChildrenTappable(false);
            if (auto field = std::dynamic_pointer_cast<runtime::TextField>(
                    std::static_pointer_cast<runtime::Container>(arrow)->findPath("txt"))) {
                field->setText(lang("ARROW_CLICK_HERE"));
            }
            bar->addChild(arrow);
            glow(arrow, red, -1);
            bob(arrow);
        }
    });
}

// Called when the chosen skill's graphic is up. Once aiming has begun the counter is 8, so
// choosing the skill again doesn't replay the step.
void GameTutorial::onSpecialReady() {
    if (TUT_CURRENT_STEP == 7) {
        playTutorialStep();
    }
}

void GameTutorial::stepTarget() {
    TUT_CURRENT_STEP = 8;
    if (auto bar = game_.partAs<runtime::Container>("specials.skillsMenu")) {
        if (auto arrow = bar->childByName("tutArrow")) {
            // The arrow's glow is started with repeat -1, so it is ended by hand before the arrow
            // leaves the bar.
            game_.runtime().tweens().killTweensOf(arrow.get());
            bar->removeChild(arrow);
        }
    }
    playSound("buttonTap");
    tip(17, true, {"TUT2_G17_TXT0", "TUT2_G17_TXT1"});
    auto target = game_.BOARD.getPieceOnBoard(targetColumn, targetIndex);
    if (!target) {
        runtime::Log::warn(logClass, "playTutorialStep", "no piece to aim at; the board was not laid");
        return;
    }
    runtime::TweenOptions pulse;
    pulse.repeat = 5;
    pulse.yoyo = true;
    game_.runtime().tweens().to(target, 0.5, runtime::TweenProps().tint(red, 0.5), pulse);
    // The pieces layer lies 5 units inside the board's frame.
    showBoardArrow(target->x() + 5, target->y() + 5 - target->width() / 2);
}

// Accepts only the scripted cell, and only while the script waits for it. Other pieces are refused
// because the score that follows is written for this one target.
bool GameTutorial::acceptsKillTarget(int column, int index) {
    if (TUT_CURRENT_STEP != 8 || column != targetColumn || index != targetIndex) {
        return false;
    }
    if (auto target = game_.BOARD.getPieceOnBoard(column, index)) {
        // The pulse is ended before the colour is cleared, or its next frame would tint the piece
        // red again.
        game_.runtime().tweens().killTweensOf(target.get());
        target->clearColorTransform();
    }
    playTutorialStep();
    return true;
}

void GameTutorial::stepKill() {
    TUT_CURRENT_STEP = 9;
    hide("boardFront.tutArrow");
    hide("tutorialTip");
    // After the mentor's chain, column 3 holds 1, 0, 1 from the bottom. With the 0 at index 1
    // gone, the upper 1 drops into its place and index 1 reads 1 in columns 1 to 5. Those five
    // cells bring the player from 4 to 9. The delay leaves time for the special to play first.
    at(5000, [this] { queueScores({scoreOf(0, 9, 9, 20, 1, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}})}); });
    at(10000, [this] { playTutorialStep(); });
}

void GameTutorial::stepEnd() {
    TUT_CURRENT_STEP = 10;
    game_.nextStep("end", GameStep::end(0));
    playSound("cheering");
    // The player is to read the result tip before being offered a way out.
    hideEndButtons();
    at(3000, [this] { playTutorialStep(); });
}

void GameTutorial::stepResultTip() {
    TUT_CURRENT_STEP = 11;
    tip(19, true, {"TUT2_G18_TXT0", "TUT2_G19_TXT1"});
    if (auto bubble = game_.part("tutorialTip")) {
        bubble->setPosition(game_._deviceSize.width / 2, 0);
    }
    // Hidden once more, in case the end pop-up has shown them since the last step.
    hideEndButtons();
    at(1000, [this] { playTutorialStep(); });
}

void GameTutorial::stepBackGlow() {
    // Must equal lastStep, which onBackToLobby() compares with. No timer follows, so the script
    // rests here until the player goes back.
    TUT_CURRENT_STEP = 12;
    auto back = game_.part("popupWinner.backToLobby");
    if (!back) {
        return;
    }
    back->setVisible(true);
    runtime::TweenOptions options;
    options.repeat = -1;
    options.yoyo = true;
    backGlow_ = game_.runtime().tweens().to(back, 1, runtime::TweenProps().glow(red, 1, 30, 30, 3), options);
}

// Ignored before the last step, so the script can't be left halfway through this call.
void GameTutorial::onBackToLobby() {
    if (TUT_CURRENT_STEP == lastStep) {
        playTutorialStep();
    }
}

void GameTutorial::stepLeave() {
    TUT_CURRENT_STEP = lastStep + 1;
    hide("tutorialTip");
    if (auto back = game_.part("popupWinner.backToLobby")) {
        // The tween goes first; a running one would set the glow again after the filters are
        // emptied.
        game_.runtime().tweens().killTweensOf(back.get());
        back->setFilters({});
    }
    backGlow_.reset();
    hide("popupWinner");
    game_.removeBlackBackground();
    if (auto door = game_.part("exitDoor")) {
        door->setVisible(true);
    }
    // The next match finds both seats as a match starts them: in colour, their pieces' faces moving.
    for (int seat = 0; seat < 2; ++seat) {
        showSide(seat, true);
        if (auto piece = seat == 1 ? game_._rightZib : game_._leftZib) {
            // Rebuilding the skin undoes the stilled eyes and expressions that the script asked
            // for on both pieces.
            piece->buildSkin();
        }
    }
    game_._art->setVisible(false);
    // Switched off before the app is told, so whatever initAfterTutorial() starts finds an
    // ordinary match screen.
    game_.TUTORIAL_MODE = false;
    if (game_.ROOT != nullptr) {
        if (game_.ROOT->_clipLobby) {
            game_.ROOT->_clipLobby->setVisible(true);
        }
        game_.ROOT->initAfterTutorial();
    }
    runtime::Log::info(logClass, "playTutorialStep", "the tutorial match has ended");
}

// --- the skin examples ---------------------------------------------------------------------------

void GameTutorial::showSkinsExamples() {
    stopSkinsExamples();
    // Ticks every 2000 ms. The ten skins last 20 seconds, and the next tick finds the lists empty
    // and stops the timer. A timer from an earlier parade is stopped before it is replaced.
    TIMER_SKINS_EXAMPLES = std::make_unique<runtime::Timer>(game_.runtime().scheduler(), 2000, 0);
    TIMER_SKINS_EXAMPLES->addListener(runtime::EventType::timer, this, &GameTutorial::onSkinExampleTick);
    TIMER_SKINS_EXAMPLES->start();
}

// Stops the timer but keeps the object, since onSkinExampleTick() calls this from within the
// timer's own event.
void GameTutorial::stopSkinsExamples() {
    if (TIMER_SKINS_EXAMPLES) {
        TIMER_SKINS_EXAMPLES->stop();
    }
}

void GameTutorial::onSkinExampleTick() {
    if (skins_.empty() || colors_.empty()) {
        stopSkinsExamples();
        return;
    }
    // Copied out before the erase, which would leave a reference to the front dangling. Both lists
    // lose their first entry together, so each colour stays paired with its skin.
    const std::string skin = skins_.front();
    const std::uint32_t color = colors_.front();
    skins_.erase(skins_.begin());
    colors_.erase(colors_.begin());
    if (auto* seat = game_.player(0)) {
        seat->faceColor = color;
    }
    // The colour shows at once, so a skin that never arrives still changes the piece.
    if (auto piece = game_._leftZib) {
        piece->setFaceColor(color);
    }
    game_.loadZibSkin(0, itemsFolder + skin, [this] {
        playSound("scaleNote");
        if (auto piece = game_._leftZib) {
            // A freshly loaded skin would otherwise bring its own moving eyes and expressions into
            // the parade.
            piece->desactivateEyes();
            piece->desactivateRandomExpression();
        }
    });
}

// --- the column of step 3 ------------------------------------------------------------------------

void GameTutorial::watchColumn(bool on) {
    auto layer = game_.partAs<runtime::Container>("activeZones");
    auto zone = layer ? layer->childAt(static_cast<std::size_t>(clickColumn)) : nullptr;
    if (!zone) {
        return;
    }
    // Done for both values of the flag, so opening the column twice still leaves one listener of
    // each kind.
    zone->removeListenersOf(this);
    zone->setHandCursor(false);
    if (!on) {
        // The highlight of a hover goes with the column's turn.
        for (const auto& each : layer->children()) {
            each->setAlpha(0);
        }
        return;
    }
    if (auto clip = std::dynamic_pointer_cast<runtime::Container>(zone)) {
        clip->setChildrenTappable(false);
    }
    zone->addListener(runtime::EventType::tap, this, &GameTutorial::onSelectZoneInTutorial);
    zone->addListener(runtime::EventType::over, this, &GameTutorial::onMouseOver);
    zone->addListener(runtime::EventType::out, this, &GameTutorial::onMouseOut);
}

void GameTutorial::onSelectZoneInTutorial(runtime::Event&) {
    // The column answers only while stepClick() is the step to come.
    if (TUT_CURRENT_STEP != 4) {
        return;
    }
    // Closed first, so a quick second tap can't drop another piece.
    watchColumn(false);
    game_.stopGameTimer();
    playTutorialStep();
}

void GameTutorial::onMouseOver(runtime::Event& event) {
    auto* zone = event.currentTargetAs<runtime::Node>();
    if (zone == nullptr) {
        return;
    }
    zone->setHandCursor(true);
    playSound("knock7");
    playSound("knock3");
    if (auto layer = game_.partAs<runtime::Container>("activeZones")) {
        // Clears every column before lighting this one, so at most one is highlighted.
        for (const auto& each : layer->children()) {
            each->setAlpha(0);
        }
    }
    zone->setAlpha(0.3);
}

// Only the hand cursor goes. The highlight stays until another hover or until watchColumn(false)
// clears it.
void GameTutorial::onMouseOut(runtime::Event& event) {
    if (auto* zone = event.currentTargetAs<runtime::Node>()) {
        zone->setHandCursor(false);
    }
}

// --- helpers -------------------------------------------------------------------------------------

void GameTutorial::queueScores(std::vector<StepScore> scores) {
    GameStep step;
    step.scores = std::move(scores);
    game_.nextStep("scores", std::move(step));
}

void GameTutorial::tip(int frame, bool play, const std::vector<std::string>& keys) {
    auto bubble = game_.partAs<runtime::Clip>("tutorialTip");
    if (!bubble) {
        return;
    }
    // A frame that rests by itself is where the bubble stays; playing on from it would step past it.
    const auto* at = bubble->timeline() ? bubble->timeline()->frame(frame) : nullptr;
    play && !(at != nullptr && at->stop) ? bubble->playFrom(frame) : bubble->stopAt(frame);
    bubble->setVisible(true);
    std::vector<std::string> texts;
    for (const auto& key : keys) {
        texts.push_back(lang(key));
    }
    // With no keys the bubble changes its frame but keeps its texts; stepSkins() relies on this
    // and fills the lines itself.
    if (!keys.empty()) {
        tipTexts(texts);
    }
}

// Lines left out are emptied, so no text of an earlier tip stays.
void GameTutorial::tipTexts(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (auto field = game_.partAs<runtime::TextField>("tutorialTip.txt" + std::to_string(i))) {
            field->setText(i < texts.size() ? texts[i] : std::string());
        }
    }
}

void GameTutorial::hide(const char* path) {
    if (auto node = game_.part(path)) {
        node->setVisible(false);
    }
}

void GameTutorial::showNext(const std::string& key) {
    auto button = game_.part("btnNext");
    auto sensei = game_.part("sensei");
    if (!button) {
        return;
    }
    const auto device = game_._deviceSize;
    button->setWidthKeepAspect(device.width / 2);
    // The button's origin is its top centre; the mentor's is at its feet.
    const double x = sensei ? sensei->x() : device.width / 2;
    const double y = sensei ? sensei->y() + sensei->height() : device.height / 2;
    button->setPosition(x, y);
    if (auto field = game_.partAs<runtime::TextField>("btnNext.txt")) {
        field->setText(lang(key));
    }
    button->setVisible(true);
    glow(button, green, 6);
}

void GameTutorial::glow(const std::shared_ptr<runtime::Node>& node, std::uint32_t color, int repeat) {
    if (!node) {
        return;
    }
    runtime::TweenOptions options;
    options.repeat = repeat;
    options.yoyo = true;
    game_.runtime().tweens().to(node, 1, runtime::TweenProps().glow(color, 1, 30, 30, 3), options);
}

void GameTutorial::bob(const std::shared_ptr<runtime::Node>& node) {
    runtime::TweenOptions options;
    options.repeat = 3;
    options.yoyo = true;
    game_.runtime().tweens().to(node, 0.5, runtime::TweenProps().y(node->y() + 10), options);
}

void GameTutorial::showBoardArrow(double x, double y) {
    auto arrow = game_.part("boardFront.tutArrow");
    if (!arrow) {
        return;
    }
    // Tweens of an earlier showing would pull the arrow back towards its old height and add a
    // second glow.
    game_.runtime().tweens().killTweensOf(arrow.get());
    arrow->setPosition(x, y);
    if (auto field = game_.partAs<runtime::TextField>("boardFront.tutArrow.txt")) {
        field->setText(lang("ARROW_CLICK_HERE"));
    }
    arrow->setVisible(true);
    glow(arrow, red, -1);
    bob(arrow);
}

// The side on turn in full colour, the other greyed.
void GameTutorial::showSide(int seat, bool lit) {
    for (const std::string name :
         {seat == 1 ? "infoUser1" : "infoUser0", seat == 1 ? "rightLeaf" : "leftLeaf"}) {
        game_.tweenLook(game_.part(name), lit ? 1 : 0.1, lit ? 1 : 0.5, 1);
    }
}

void GameTutorial::colourRing(const std::string& leaf, std::uint32_t color) {
    auto ring = game_.partAs<runtime::Container>(leaf + ".ring");
    if (!ring) {
        return;
    }
    // Only the ring's inner face takes the colour; the rest of the ring keeps its own.
    if (auto face = ring->childByName("face")) {
        face->setTint(color, 1);
    }
    ring->setVisible(true);
}

void GameTutorial::hideEndButtons() {
    hide("popupWinner.backToLobby");
    hide("popupWinner.btnPlayAgain");
}

// A name takes one of three ways. One starting with "voices/" is played as a voice without the
// prefix, so "voices/dao" becomes "dao"; a preloaded effect goes straight to the app; anything
// else is loaded from the sounds folder on first use.
void GameTutorial::playSound(const std::string& name) {
    auto* root = game_.ROOT;
    if (root == nullptr) {
        return;
    }
    const auto& effects = app::AppSounds::effectIds();
    constexpr std::string_view voices = "voices/";
    if (name.starts_with(voices)) {
        root->playSound(name.substr(voices.size()), 2);
        return;
    }
    if (std::find(effects.begin(), effects.end(), name) != effects.end()) {
        root->playSound(name);
        return;
    }
    // The other two ways leave the sound setting to the app; this one plays directly, so it checks
    // the setting itself.
    if (!root->EFFECTS_ON) {
        return;
    }
    // Not among the preloaded effects: loaded here once and played as it arrives.
    auto& sound = sounds_[name];
    // The map lookup creates an empty entry for a new name, so a null pointer means first use. A
    // call made while the file is still loading adds no second play, as the first load plays the
    // sound when it arrives.
    if (sound) {
        if (sound->loaded()) {
            root->EFFECTS_CHANNEL = sound->play();
        }
        return;
    }
    sound = std::make_unique<runtime::Sound>(root->services().audio);
    // The callback keeps the plain pointer while sounds_ owns the sound, so the entry has to stay
    // in the map until the load has ended.
    auto* raw = sound.get();
    raw->load(
        "sounds/" + name + ".mp3", [root, raw] { root->EFFECTS_CHANNEL = raw->play(); },
        [name](const std::string& error) {
            runtime::Log::warn(logClass, "playSound", "no sound " + name + ": " + error);
        });
}

} // namespace orvex
