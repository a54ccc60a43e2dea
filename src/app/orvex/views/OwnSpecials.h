#pragma once

#include "orvex/business/SrvGameBusiness.h"
#include "orvex/views/SpecialGraphic.h"

#include <memory>
#include <optional>
#include <vector>

namespace app {
class Piece;
}

namespace runtime {
class Event;
class Node;
class Tween;
} // namespace runtime

namespace orvex {

class GameView;
class SpecialEffects;

// The player's own special once the server has allowed it and its graphic
// has loaded: its targeting (a column like a piece, or a mode that takes
// taps on the pieces, the board or the wind's fans), the request it sends
// and its effect on the board, played at once.
class OwnSpecials {
public:
    OwnSpecials(GameView& game, SpecialEffects& effects);
    ~OwnSpecials();

    // Enters the targeting of the special with the clip made from its graphic.
    void setUp(int id, const std::shared_ptr<runtime::Node>& clip, const SpecialGraphic::Maker& make);
    // The player chose a column for the turn piece that carries the special.
    void playOnColumn(int column);
    // Leaves the targeting without playing: handlers, fans and marks go, the zones show again.
    void leave();
    // The teleport's piece has left the board and not landed yet.
    bool lifted() const { return lifted_; }
    void reset();

private:
    enum class Phase { none, pick, secondPick, fans, column };

    void enterMode(bool keepTurnPiece);
    void armBoardTaps(bool withFront);
    void disarmBoardTaps();
    void endMode();
    void done();
    void send(int column, SrvGameBusiness::SpecialData data);
    void onBoardTap(runtime::Event& event);
    void onFanTap(runtime::Event& event);
    std::shared_ptr<app::Piece> tappedPiece(runtime::Event& event, int& column, int& index) const;

    void kill(const std::shared_ptr<app::Piece>& piece, int column, int index);
    void convert(const std::shared_ptr<app::Piece>& piece, int column, int index);
    void convertAll();
    void lift(const std::shared_ptr<app::Piece>& piece, int column, int index);
    void land(int column);
    void firstSwitchPick(const std::shared_ptr<app::Piece>& piece, int column, int index);
    void secondSwitchPick(const std::shared_ptr<app::Piece>& piece, int column, int index);
    void unmarkSwitch();
    void zeroGravity();
    void makeFans(const std::shared_ptr<runtime::Node>& clip, const SpecialGraphic::Maker& make);
    void removeFans();

    GameView& game_;
    SpecialEffects& effects_;
    int id_ = -1;
    Phase phase_ = Phase::none;
    bool lifted_ = false;
    // The teleport's payload from the lift to the landing.
    SrvGameBusiness::SpecialData payload_;
    int liftedSeat_ = -1;
    int liftedColumn_ = -1;
    // The switch's first piece, its marked neighbours and its glow.
    std::shared_ptr<app::Piece> target_;
    int targetColumn_ = -1;
    int targetIndex_ = -1;
    std::vector<std::shared_ptr<app::Piece>> affected_;
    std::shared_ptr<runtime::Tween> glow_;
    std::shared_ptr<runtime::Node> leftFan_;
    std::shared_ptr<runtime::Node> rightFan_;
};

} // namespace orvex
