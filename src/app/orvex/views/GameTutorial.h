#pragma once

#include "orvex/objects/GameStep.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace runtime {
class Event;
class Node;
class Sound;
class Timer;
class Tween;
} // namespace runtime

namespace orvex {

class GameView;

// The scripted first match against the mentor, played on the match screen
// without the server. The script feeds every drop, score and the end into
// the screen's ordinary step queue and waits for the player at four places:
// the two NEXT taps, the click on the last column, the kill-one special and
// the way back to the lobby.
class GameTutorial {
public:
    static constexpr int lastStep = 12;
    // The kill-one special's target: column 3, the second piece from the bottom.
    static constexpr int targetColumn = 3;
    static constexpr int targetIndex = 1;
    static constexpr int clickColumn = 6;
    static constexpr std::uint32_t playerColor = 0x33CCFF;
    static constexpr std::uint32_t senseiColor = 0xFF92FF;

    explicit GameTutorial(GameView& game);
    ~GameTutorial();

    // Starts the script; step 1 comes two seconds later.
    void playTutorial();
    // Plays the step TUT_CURRENT_STEP.
    void playTutorialStep();
    void showSkinsExamples();
    // The click on the last column at the end of step 3.
    void onSelectZoneInTutorial(runtime::Event& event);
    void onMouseOver(runtime::Event& event);
    void onMouseOut(runtime::Event& event);

    // The kill-one special's clip has loaded: the target is shown.
    void onSpecialReady();
    // A piece tapped while the kill-one special targets: true only for the target, which moves the script on.
    bool acceptsKillTarget(int column, int index);
    // Back to lobby from the end pop-up; only the last step takes it.
    void onBackToLobby();
    // Until the last tip, the end pop-up shows no way back and no play again.
    void hideEndButtons();
    // The screen's own sound loader: a preloaded effect, a voice ("voices/" + id) or a file of sounds/.
    void playSound(const std::string& name);

    // The step to play next.
    int TUT_CURRENT_STEP = 1;
    std::unique_ptr<runtime::Timer> TIMER_SKINS_EXAMPLES;

private:
    void next(int step);
    void at(std::int64_t ms, std::function<void()> fn);
    void stepStart();
    void stepSkins();
    void stepSeats();
    void stepClick();
    void stepMentorTurn();
    void stepSkillBar();
    void stepTarget();
    void stepKill();
    void stepEnd();
    void stepResultTip();
    void stepBackGlow();
    void stepLeave();

    // The tip on a frame (stopped, or played from there) with up to three texts by key.
    void tip(int frame, bool play, const std::vector<std::string>& keys);
    void tipTexts(const std::vector<std::string>& texts);
    void hide(const char* path);
    void showNext(const std::string& key);
    void glow(const std::shared_ptr<runtime::Node>& node, std::uint32_t color, int repeat);
    void bob(const std::shared_ptr<runtime::Node>& node);
    void showBoardArrow(double x, double y);
    void showSide(int seat, bool lit);
    void queueScores(std::vector<StepScore> scores);
    void stopSkinsExamples();
    void onSkinExampleTick();
    void watchColumn(bool on);
    void colourRing(const std::string& leaf, std::uint32_t color);
    std::string lang(const std::string& key) const;

    GameView& game_;
    std::vector<std::string> skins_;
    std::vector<std::uint32_t> colors_;
    // Whether the mentor's piece may show in the right leaf yet (its skin may arrive earlier).
    bool senseiShown_ = false;
    std::shared_ptr<runtime::Tween> backGlow_;
    // The tutorial's own sounds by name; one that failed stays without a file.
    std::map<std::string, std::unique_ptr<runtime::Sound>> sounds_;
};

} // namespace orvex
