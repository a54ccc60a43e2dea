#pragma once

#include "Player.h"
#include "orvex/objects/GameStep.h"
#include "orvex/objects/SpecialBag.h"
#include "orvex/objects/UserInfo.h"
#include "orvex/utils/constants/Zone.h"
#include "orvex/views/BasicView.h"
#include "orvex/views/GameTutorial.h"
#include "orvex/views/MatchBoard.h"
#include "orvex/views/MatchSpecials.h"
#include "orvex/views/PopUpOptions.h"
#include "orvex/views/StepQueue.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Filter.h"
#include "runtime/display/Rect.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {
class Piece;
class ZiboMobileiOS;
} // namespace app

namespace runtime {
class ArtLibrary;
class Event;
class Loader;
class Runtime;
class Timer;
} // namespace runtime

namespace orvex {

class SrvController;

// The one match screen, made hidden when start-up ends and set up again at
// every game-room join. It reflects the seats the server fills, counts the
// start down, plays the server's steps strictly in order through its step
// queue, takes the player's column choice within the 25-second turn, plays
// captures back and shows the end of the match with its ways on.
class GameView : public BasicView {
public:
    // One seat of the player list: the seated user with its seat added.
    struct PlayerSeat {
        UserInfo info;
        int pos = -1;
        int idSrv = -1;
        int seat = -1;
        // The seat's display has been filled from this record.
        bool updated = false;
        std::string color;
    };

    static constexpr int noSeat = -2;
    static constexpr int turnSeconds = 25;
    static constexpr int startSeconds = 5;
    static constexpr std::int64_t waitingNudgeMs = 5000;
    static constexpr int defaultEnergy = 30;

    GameView(std::shared_ptr<runtime::Container> layer, std::optional<runtime::Rect> deviceRect,
             runtime::Runtime& runtime, runtime::ArtLibrary& library);
    ~GameView() override;

    // Wiring, art and seats' display.
    app::ZiboMobileiOS* ROOT = nullptr;
    std::shared_ptr<runtime::Clip> _art;
    runtime::Rect _deviceSize;
    runtime::BevelFilter _bevel;
    std::shared_ptr<app::Piece> _leftZib;
    std::shared_ptr<app::Piece> _rightZib;
    int ROOM_GAME_ID = -1;
    std::string ROOM_GAME_NAME;
    std::shared_ptr<runtime::Container> LOBBY;
    // Copied from the room; the turn lasts turnSeconds whatever it says.
    int TURN_TIME = 30;

    // Match set-up.
    std::array<int, 3> SCENARIO_ARRAY{0, 0, 4};
    std::shared_ptr<Zone> objSkin;
    int ZIBS_TO_WIN = 0;
    std::unique_ptr<app::Player> PLAYER0;
    std::unique_ptr<app::Player> PLAYER1;
    // Indexed by seat; an empty entry is an empty seat.
    std::vector<std::optional<PlayerSeat>> USERS_PLAYING_LIST = std::vector<std::optional<PlayerSeat>>(2);
    int MY_SEAT = noSeat;
    int OTHER_SEAT = noSeat;
    bool GUEST = false;
    // A spectator's board has been built from a turn step of this match.
    bool BOARD_GUEST_UPDATE = false;
    bool CHALLENGE = false;
    bool WAITING_FRIEND = false;
    bool REVENGE = false;
    std::string REVENGE_MSG;
    std::optional<PopUpOptions> REVENGE_OBJ;
    int SCENARIO_COMPLETE = -1;
    int betCoins = 0;
    int BAG = 0;

    // Start, queue and turns.
    bool STARTED_GAME = false;
    int TIME_TO_START = startSeconds;
    std::unique_ptr<runtime::Timer> myTimeStart;
    std::unique_ptr<runtime::Timer> TIMER_WAITING_OPPONENT;
    int TURN_SEAT = -1;
    int ROUND = 0;
    std::unique_ptr<runtime::Timer> PTIMER;
    // The piece (or a special's clip) waiting above the board on the player's turn.
    std::shared_ptr<runtime::Node> TURN_PIECE;
    std::deque<StepScore> SCORES;

    // Board, specials and tutorial.
    MatchBoard BOARD;
    // The skill bar and the specials; none until the specials are built in.
    std::unique_ptr<MatchSpecials> specials;
    bool TUTORIAL_MODE = false;

    // Layout.
    bool ALREADY_SET_SKIN_POSITIONS = false;
    bool ALREADY_SET_INFOUSER_POSITIONS = false;
    double boardFrontOriWidth = 0;
    double boardFrontOriHeight = 0;
    double leafLeftOriWidth = 0;
    double leafRightOriWidth = 0;
    double leafLeftScale = 1;
    double leafRightScale = 1;
    runtime::Rect _skillsSize;

    // Set-up and layout. In tutorial mode the scripted match against the mentor plays instead of the room's.
    void initGame(bool tutorialMode = false);
    void playTutorial();
    GameTutorial& tutorial() { return *tutorial_; }
    void loadAssetsQueue(int zone);
    void setPositions();
    void setInfoUserPositions();
    void setSkinPositions();
    double getHeightForBoardFront(double relativeHeight) const;
    void setActiveZones();
    void setLanguagesTexts();

    // Seats, waiting and the countdown.
    void updateMyStartStatus(const std::string& recover = "no");
    void actWaitUsers();
    void controlUserRoom(int pos, std::int64_t playerId);
    void updatePlayersInfo();
    void setPlayer(int pos);
    void removePlayer(int num);
    // The lobby's two placeholder seats.
    void setPlaceholderSeats();
    void resetVars();
    void restartGame();
    void onClickExitGame(bool force = false);
    // Spectators: the seat answer marks this client one and shows the loading
    // pop-up; the first turn step builds the whole board at once.
    void setGuest();
    void setGuestInWaitingMode();
    void checkBoardForGuests(const std::vector<std::string>& status);
    // The answer to the give-up question: yes leaves the match; any answer clears the top layer.
    void onClosePopup(runtime::Event& event);
    void onClosePopup(bool leave);
    void updateBagCoins(int bag);
    void updateMatchName(const std::string& name);
    static std::uint32_t getColorFromString(const std::string& name);
    void hiddePopups();
    void createBlackBackground(const std::shared_ptr<runtime::Node>& clipOver = nullptr);
    void removeBlackBackground();
    app::Player* player(int seat) const;
    // The seat's colour, energy and skin from its benefits; an empty list gives the seat's defaults.
    void setUserBenefits(int seat, const std::vector<Benefit>& benefits);
    // Dresses a piece for its seat: the seat's skin, or its face colour.
    void dressPiece(app::Piece& piece, int seat) const;
    // Loads a skin for the seat and shows it in its leaf; shown runs once it is on.
    void loadZibSkin(int seat, const std::string& address, std::function<void()> shown = {});
    // The seat goes back to its plain colour; a skin still on its way is not shown.
    void clearSeatSkin(int seat, std::uint32_t color);

    // The step queue and the turns.
    void nextStep(const std::string& type, GameStep obj);
    void gotoNextStep();
    const StepQueue& queue() const { return queue_; }
    // Calls back with the step behind the head of the queue once one has come, or with null after
    // waiting up to behindHeadWaitMs for it.
    void whenStepBehindHead(std::function<void(const GameStep* behind)> decide, std::int64_t waited = 0);
    static constexpr std::int64_t behindHeadWaitMs = 3000;
    void setTurn(int seat, int mySeat);
    void addListeners();
    // The column zones take the player's taps (after a teleport's lift as at a turn's start).
    void activeBoardZones();
    void removeListeners();
    void stopGameTimer();
    void showMatchTimer();

    // The board.
    void onSelectZone(runtime::Event* event = nullptr);
    void onZoneTap(runtime::Event& event) { onSelectZone(&event); }
    runtime::Point getPositionOnBoard(int col, int row) const { return MatchBoard::cellCentre(col, row); }
    runtime::Point getColumnAndRow(const runtime::Node* piece = nullptr) const;
    void rebuildGameFromSever();
    // A step could not be played here: the next turn step's board status is the truth.
    void markBoardStale() { boardStale_ = true; }
    // Tweens a node's colour-matrix look (saturation, brightness), adding the filter where it has none.
    void tweenLook(const std::shared_ptr<runtime::Node>& node, double saturation, double brightness,
                   double seconds);
    std::shared_ptr<app::Piece> showAvatarInClip(int seat, runtime::Container& container,
                                                 bool removingAll = true);
    std::shared_ptr<app::Piece> newPiece() const;
    runtime::Point entryPoint(int column, const runtime::Node& piece) const;

    // Scores.
    void playScore(int g = 0);
    void playReset();

    // The end and what follows.
    void onStepEnd(const GameStep& step);
    void setScenarioCompleteToShow(int scenario);
    void setRevengeMessage(const std::string& msg, const PopUpOptions& options);
    void onRoomRematch();
    void onFlagClick();
    void onBackToLobby();
    void onBtnPlayAgain();
    void onBtnNextLevel();
    void onRevenge();

    // What the specials answers bring; handed to the specials.
    void onSpecialBags(const std::vector<SpecialBag>& bags);
    void onSpecialSelected(bool allowed);
    void onSpecialEnergy(int seat, int energy);

    // A part of the art by its dotted path, or null.
    std::shared_ptr<runtime::Node> part(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> partAs(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(part(path));
    }
    runtime::Runtime& runtime() { return runtime_; }
    runtime::ArtLibrary& library() { return library_; }
    // Match-scoped delayed calls; the reset cancels them all.
    void later(std::int64_t ms, std::function<void()> fn);

private:
    void buildArt();
    void wireButtons();
    void setText(std::string_view path, const std::string& text) const;
    std::string lang(std::string_view key) const;
    runtime::Rect deviceRect() const;
    SrvController* controller() const;
    std::vector<std::shared_ptr<runtime::Node>> zones() const;

    void countDownToStart();
    void startMatch();
    void checkRoomVarsUpdate();
    void showWaitingPopup();
    void showStartingPopup();
    void retryPendingSeats();
    void showColorInLeaf(int seat);
    void onLoadZibSkin(const std::shared_ptr<runtime::Loader>& loader, int seat, const std::string& address);
    void showSkinInLeaf(int seat);
    void setColorToRing(runtime::Container& leaf, std::uint32_t color);
    void onCancelClick();
    void onPlayAgainTap();
    void exitGame();

    void playStep(const GameStep& step);
    void playTurn(const GameStep& step);
    void playOpponentDrop(const GameStep& step);
    void playSpecialDrop(const GameStep& step);
    void playScoresStep(const GameStep& step);
    void greySides(int seatOnTurn);
    void showTimer();
    void onTurnTimeUp();
    void showTimeOut();
    bool timeOutNoticeOpen() const;
    void showBrightOnBoardCubes();
    void showHelpHints();
    void showHelpPopup(const std::string& key0, const std::string& key1, bool fromTop);
    void placeOwnPiece(int column);
    void refuseColumn();
    void onTimeOutPath();
    // Puts the pieces the status strings (top row first) name on their cells, without animation.
    void placePiecesFromStatus(runtime::Container& layer, const std::vector<std::string>& status);
    std::shared_ptr<app::Piece> captureCopy(const app::Piece& piece);
    void showLeafScore(int seat);

    void chooseEndButton();
    void fillEndBlock(int seat, const std::string& side, bool winner);
    void leaveInvalidEnd(int winner);
    void playScenario(int zone, int subZone);

    std::shared_ptr<runtime::Container> layer_;
    runtime::Runtime& runtime_;
    runtime::ArtLibrary& library_;
    StepQueue queue_;
    // Seat messages that named a user the room did not list yet: seat -> user id.
    std::array<std::optional<std::int64_t>, 2> pendingSeats_;
    // The screen width the leaves were laid out for.
    double infoUserWidth_ = 0;
    // The latest skin load of each seat; an answer of another load is not shown.
    std::array<std::shared_ptr<runtime::Loader>, 2> skinLoaders_;
    // The board may differ from the server's after a step that could not play; the next turn rebuilds it.
    bool boardStale_ = false;
    // The round whose first set-up of the player's turn has run.
    std::optional<int> turnSetUpRound_;
    // The tap action given to btnPlayAgain at the latest opening of the end pop-up.
    std::function<void()> playAgainAction_;
    // The out-of-time notice last shown, while it is on screen.
    std::weak_ptr<runtime::Node> timeOutNotice_;
    // Owner of the match's delayed calls.
    const int matchCalls_ = 0;
    // Last, so it goes first: its calls and listeners are gone before the screen's parts.
    std::unique_ptr<GameTutorial> tutorial_;
};

} // namespace orvex
