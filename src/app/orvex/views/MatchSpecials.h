#pragma once

#include "orvex/objects/GameStep.h"
#include "orvex/objects/SpecialBag.h"

#include <vector>

namespace orvex {

// What the match screen hands to its specials: the skill bar, the player's
// own specials and the replays of the opponent's. The match screen owns one
// (GameView::specials); without one these calls are logged and skipped, and
// a special drop step ends at once, the next turn's board status being the
// truth.
class MatchSpecials {
public:
    virtual ~MatchSpecials() = default;

    // The seat's energy bar at the start of the match.
    virtual void setSpecialsContainer(int seat, int energy) = 0;
    // The skill bar shows the seat's skills as its record holds them.
    virtual void showSkills(int seat) = 0;
    // The seats' bags, the answer of "special.bags".
    virtual void onSpecialBags(const std::vector<SpecialBag>& bags) = 0;
    // The server's answer to a tapped skill.
    virtual void onSpecialSelected(bool allowed) = 0;
    virtual void onSpecialEnergy(int seat, int energy) = 0;
    // The player's skill items take taps again (after a rebuild of the board).
    virtual void resetSpecialContainer(int seat) = 0;
    // At the first set-up of the player's turn: lasting effects that end now.
    virtual void checkSpecialsExceedsTurn() = 0;
    // At each turn a spectator watches start: lasting effects that end now.
    virtual void checkWatchedTurn() = 0;
    // A special of the player is chosen and not yet played out.
    virtual bool selectionPending() const = 0;
    // The player's turn piece carries a special and a column was chosen;
    // the special sends its own request and ends the turn step.
    virtual void playOwnSpecial(int column) = 0;
    // The turn has run out: a selection not yet played leaves its targeting, and nothing is sent for it.
    virtual void endTargeting() = 0;
    // A column refused the turn piece; a lifted teleport piece goes back on the board.
    virtual void columnRefused() = 0;
    // The opponent's special: replays it and ends the step with gotoNextStep.
    virtual void playSpecialDrop(const GameStep& step) = 0;
    // The settle of a capture while the pieces hang from the ceiling; true when any moves.
    virtual bool updatePiecePositionsOnBoardWithZeroG() = 0;
    // Every match state back to rest (the match screen's reset).
    virtual void reset() = 0;
};

} // namespace orvex
