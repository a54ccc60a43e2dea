#pragma once

#include "orvex/objects/GameStep.h"
#include "orvex/views/SpecialGraphic.h"

#include <memory>

namespace runtime {
class Node;
}

namespace orvex {

class GameView;
class LastingEffects;
class SpecialEffects;

// The opponent's special, as its "drop" step reaches the head of the queue:
// its graphic is loaded, its clip shown, and the same change made to the
// board as on the player's own client, with animations of its own. Every
// replay ends the step; one that cannot play leaves the board to the next
// turn's status.
class SpecialReplay {
public:
    SpecialReplay(GameView& game, SpecialEffects& effects, LastingEffects& lasting, SpecialGraphic& graphics);

    void play(const GameStep& step);
    // Whether the step's target fits the board as it stands.
    bool validTarget(const GameStep& step) const;

private:
    void skip(const std::string& why);
    void replay(const GameStep& step, const SpecialGraphic::Maker& make,
                const std::shared_ptr<runtime::Node>& overlay);
    void inAnimations(const std::shared_ptr<runtime::Node>& clip, double x, double y);
    void columnPiece(const GameStep& step, const std::shared_ptr<runtime::Node>& clip,
                     const std::shared_ptr<runtime::Node>& overlay);
    void kill(const GameStep& step, const std::shared_ptr<runtime::Node>& clip);
    void convert(const GameStep& step, const std::shared_ptr<runtime::Node>& clip);
    void teleport(const GameStep& step, const std::shared_ptr<runtime::Node>& clip);
    void switchPieces(const GameStep& step, const std::shared_ptr<runtime::Node>& clip);
    void wind(const GameStep& step, const std::shared_ptr<runtime::Node>& clip);
    void zeroGravity(const std::shared_ptr<runtime::Node>& clip);
    void next();

    GameView& game_;
    SpecialEffects& effects_;
    LastingEffects& lasting_;
    SpecialGraphic& graphics_;
};

} // namespace orvex
