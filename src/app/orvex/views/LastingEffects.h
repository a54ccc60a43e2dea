#pragma once

namespace orvex {

class GameView;
class SpecialEffects;

// The ink overlay and the invisibility that a special leaves behind. Each
// wears off at the start of one of the player's own turns: the player's own
// at the next one, the opponent's after the player has had one whole turn
// under it.
class LastingEffects {
public:
    LastingEffects(GameView& game, SpecialEffects& effects);

    // The opponent's ink shot or invisible is replayed: its count starts again.
    void opponentInked() { exceedTurnInkshot_ = 0; }
    void opponentHid() { exceedTurnInvisible_ = 0; }
    // At the first set-up of each of the player's own turns.
    void checkSpecialsExceedsTurn();
    void reset();

private:
    void fadeOutInk(int seat);
    void setAllZibsVisible(int seat);

    GameView& game_;
    SpecialEffects& effects_;
    int exceedTurnInkshot_ = 0;
    int exceedTurnInvisible_ = 0;
};

} // namespace orvex
