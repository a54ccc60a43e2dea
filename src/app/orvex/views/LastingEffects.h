#pragma once

#include <memory>
#include <string>
#include <vector>

namespace runtime {
class Node;
}

namespace orvex {

class GameView;
class SpecialEffects;

// The ink overlay and the invisibility that a special leaves behind. Each
// wears off at the start of one of the player's own turns: the player's own
// at the next one, the opponent's after the player has had one whole turn
// under it. A spectator has no turn of its own: there each wears off at the
// second turn that starts after it landed, once the victim's turn has passed.
class LastingEffects {
public:
    LastingEffects(GameView& game, SpecialEffects& effects);

    // The opponent's ink shot or invisible is replayed: its count starts again.
    void opponentInked() { exceedTurnInkshot_ = 0; }
    void opponentHid() { exceedTurnInvisible_ = 0; }
    // At the first set-up of each of the player's own turns.
    void checkSpecialsExceedsTurn();
    // At each turn a spectator watches start.
    void checkWatchedTurn();
    void reset();

private:
    std::shared_ptr<runtime::Node> lasting(const std::string& prefix, int seat) const;
    void fadeOutInk(int seat);
    void fadeOutInk(const std::shared_ptr<runtime::Node>& overlay);
    void setAllZibsVisible(int seat);
    void setAllZibsVisible(const std::shared_ptr<runtime::Node>& marker);
    // Notes the effect at the first turn start it sees; true at the second.
    bool watchedOnce(const std::shared_ptr<runtime::Node>& effect);

    GameView& game_;
    SpecialEffects& effects_;
    int exceedTurnInkshot_ = 0;
    int exceedTurnInvisible_ = 0;
    // The spectator's lasting effects that have seen one turn start since they landed.
    std::vector<std::weak_ptr<runtime::Node>> watchedOnce_;
};

} // namespace orvex
