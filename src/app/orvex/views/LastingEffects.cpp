#include "orvex/views/LastingEffects.h"

#include "Piece.h"
#include "orvex/views/GameView.h"
#include "orvex/views/SpecialEffects.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/tween/Tweens.h"

namespace orvex {

LastingEffects::LastingEffects(GameView& game, SpecialEffects& effects)
    : game_(game)
    , effects_(effects) {}

void LastingEffects::reset() {
    exceedTurnInkshot_ = 0;
    exceedTurnInvisible_ = 0;
}

void LastingEffects::checkSpecialsExceedsTurn() {
    const int own = game_.MY_SEAT;
    const int other = game_.OTHER_SEAT;
    auto animations = effects_.layer("animations");
    if (!animations || own < 0) {
        return;
    }
    fadeOutInk(own);
    if (animations->childByName("inkshotGroup" + std::to_string(other))) {
        if (exceedTurnInkshot_ > 0) {
            exceedTurnInkshot_ = 0;
            fadeOutInk(other);
        } else {
            exceedTurnInkshot_ = 1;
        }
    }
    setAllZibsVisible(own);
    if (animations->childByName("allInvisible" + std::to_string(other))) {
        if (exceedTurnInvisible_ > 0) {
            exceedTurnInvisible_ = 0;
            setAllZibsVisible(other);
        } else {
            exceedTurnInvisible_ = 1;
        }
    }
}

void LastingEffects::fadeOutInk(int seat) {
    auto animations = effects_.layer("animations");
    auto overlay = animations ? animations->childByName("inkshotGroup" + std::to_string(seat)) : nullptr;
    if (!overlay) {
        return;
    }
    // Renamed at once: a second overlay of the seat is the next check's.
    overlay->setName("inkshotGroupFading");
    runtime::TweenOptions options;
    options.onComplete = [overlay] { overlay->removeFromParent(); };
    game_.runtime().tweens().to(overlay, 0.5, runtime::TweenProps().alpha(0), options);
}

void LastingEffects::setAllZibsVisible(int seat) {
    auto animations = effects_.layer("animations");
    auto marker = animations ? animations->childByName("allInvisible" + std::to_string(seat)) : nullptr;
    if (!marker) {
        return;
    }
    marker->setName("allInvisibleEnding");
    auto& random = game_.runtime().random();
    for (const auto& piece : game_.BOARD.pieces()) {
        runtime::TweenOptions options;
        options.delaySeconds = 2 * random.next();
        options.ease = runtime::Ease::BounceIn;
        game_.runtime().tweens().to(piece, 1, runtime::TweenProps().alpha(1), options);
    }
    effects_.sound("invisibleSpell");
    game_.later(2500, [marker] { marker->removeFromParent(); });
}

} // namespace orvex
