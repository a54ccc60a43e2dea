#pragma once

#include "netclient/TypedObject.h"
#include "orvex/objects/UserInfo.h"
#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The one match screen, made hidden when start-up ends. Only what start-up,
// layout, the game-room join, a player leaving and the way back to the
// lobby touch is here; the board and its play come with the match itself.
class GameView : public BasicView {
public:
    // One seat of the player list: the seated user with its seat added.
    struct PlayerSeat {
        UserInfo info;
        int pos = -1;
        std::string color;
    };

    static constexpr int noSeat = -2;

    // The device rectangle may be unset: the screen reads the root's anew at each of its layouts.
    GameView(std::shared_ptr<runtime::Container> layer, std::optional<runtime::Rect> deviceRect);

    app::ZiboMobileiOS* ROOT = nullptr;
    std::shared_ptr<runtime::Clip> _art;
    // False until the players' skins have been laid out for the present free height.
    bool ALREADY_SET_SKIN_POSITIONS = false;
    bool STARTED_GAME = false;
    bool GUEST = false;
    bool CHALLENGE = false;
    int MY_SEAT = noSeat;
    std::string ROOM_GAME_NAME;
    int ROOM_GAME_ID = -1;
    // Indexed by seat; an empty entry is an empty seat.
    std::vector<std::optional<PlayerSeat>> USERS_PLAYING_LIST = std::vector<std::optional<PlayerSeat>>(2);

    // The give-up step, which the back key runs while the match shows.
    void onFlagClick();
    // Starts the screen for the game room just joined; the tutorial match is not built.
    void initGame(bool tutorial = false);
    void resetVars();
    // The lobby's two placeholder seats.
    void setPlaceholderSeats();
    void removePlayer(int seat);
    void actWaitUsers();
    // Queues a step of the given kind; a second "end" is dropped.
    void nextStep(const std::string& kind, netclient::TypedObject step);
    void setScenarioCompleteToShow(int stage);
    // With force, leaves the room for the lobby at once.
    void onClickExitGame(bool force = false);
    void onRoomRematch();

    // Zone and sub-zone of the joined room's match; zone 0 until a join.
    int zone() const { return zone_; }
    int subZone() const { return subZone_; }
    // The steps waiting for the match to play them, kind stamped under "stepType".
    const std::vector<netclient::TypedObject>& steps() const { return steps_; }
    int scenarioCompleteToShow() const { return scenarioCompleteToShow_; }

private:
    std::shared_ptr<runtime::Container> layer_;
    std::vector<netclient::TypedObject> steps_;
    int scenarioCompleteToShow_ = -1;
    int zone_ = 0;
    int subZone_ = 0;
};

} // namespace orvex
