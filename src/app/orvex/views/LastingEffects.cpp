/*
 * Decides when ink overlays and invisibility end, at checks made as turns pass. A player's game
 * uses checkSpecialsExceedsTurn, which knows its own seat and counts for the other; a watched game
 * uses checkWatchedTurn, which remembers each effect clip. Effects are found by name in the
 * animations layer, prefix plus seat, so renaming a clip is what marks it as ending, before it has
 * left the layer.
 */
#include "orvex/views/LastingEffects.h"

#include "Piece.h"
#include "orvex/views/GameView.h"
#include "orvex/views/SpecialEffects.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/tween/Tweens.h"

#include <algorithm>

namespace orvex {

namespace {

// A lasting effect still in force carries the seat that launched it; an ending one is renamed.
bool ofASeat(const std::string& name, const std::string& prefix) {
    // Whole names are compared, as "inkshotGroupFading" begins with the prefix too but is already
    // ending.
    return name == prefix + "0" || name == prefix + "1";
}

} // namespace

LastingEffects::LastingEffects(GameView& game, SpecialEffects& effects)
    : game_(game)
    , effects_(effects) {}

// Clears only the memory of past checks; clips on the layer stay.
void LastingEffects::reset() {
    exceedTurnInkshot_ = 0;
    exceedTurnInvisible_ = 0;
    watchedOnce_.clear();
}

// An effect of the own seat ends at the first check that finds it, one of the other seat at the
// second: the first check sets its counter to 1, the next finds 1, resets it and ends the effect.
// A negative own seat means no player's seat here, and nothing is done.
void LastingEffects::checkSpecialsExceedsTurn() {
    const int own = game_.MY_SEAT;
    const int other = game_.OTHER_SEAT;
    auto animations = effects_.layer("animations");
    if (!animations || own < 0) {
        return;
    }
    fadeOutInk(own);
    if (lasting("inkshotGroup", other)) {
        if (exceedTurnInkshot_ > 0) {
            exceedTurnInkshot_ = 0;
            fadeOutInk(other);
        } else {
            exceedTurnInkshot_ = 1;
        }
    }
    setAllZibsVisible(own);
    if (lasting("allInvisible", other)) {
        if (exceedTurnInvisible_ > 0) {
            exceedTurnInvisible_ = 0;
            setAllZibsVisible(other);
        } else {
            exceedTurnInvisible_ = 1;
        }
    }
}

void LastingEffects::checkWatchedTurn() {
    auto animations = effects_.layer("animations");
    if (!animations) {
        return;
    }
    // Copied: an ending effect is renamed and later leaves the layer.
    const auto clips = animations->children();
    for (const auto& clip : clips) {
        const bool ink = ofASeat(clip->name(), "inkshotGroup");
        const bool hidden = ofASeat(clip->name(), "allInvisible");
        // The name is tested first, so that watchedOnce never records other animations.
        if (!(ink || hidden) || !watchedOnce(clip)) {
            continue;
        }
        if (ink) {
            fadeOutInk(clip);
        } else {
            setAllZibsVisible(clip);
        }
    }
}

// False on the first sight of an effect, which is then remembered; true on the second, which
// forgets it again. Weak pointers keep the list from holding removed clips alive, and expired ones
// are swept out first.
bool LastingEffects::watchedOnce(const std::shared_ptr<runtime::Node>& effect) {
    std::erase_if(watchedOnce_, [](const auto& seen) { return seen.expired(); });
    const auto seen = std::find_if(watchedOnce_.begin(), watchedOnce_.end(),
                                   [&effect](const auto& entry) { return entry.lock() == effect; });
    if (seen == watchedOnce_.end()) {
        watchedOnce_.push_back(effect);
        return false;
    }
    watchedOnce_.erase(seen);
    return true;
}

// Null when the layer or the clip is missing, which callers take as no effect in force.
std::shared_ptr<runtime::Node> LastingEffects::lasting(const std::string& prefix, int seat) const {
    auto animations = effects_.layer("animations");
    return animations ? animations->childByName(prefix + std::to_string(seat)) : nullptr;
}

void LastingEffects::fadeOutInk(int seat) {
    if (auto overlay = lasting("inkshotGroup", seat)) {
        fadeOutInk(overlay);
    }
}

void LastingEffects::fadeOutInk(const std::shared_ptr<runtime::Node>& overlay) {
    // Renamed at once: a second overlay of the seat is the next check's.
    overlay->setName("inkshotGroupFading");
    runtime::TweenOptions options;
    // The callback holds the overlay until the fade is over, then takes it off the layer.
    options.onComplete = [overlay] { overlay->removeFromParent(); };
    game_.runtime().tweens().to(overlay, 0.5, runtime::TweenProps().alpha(0), options);
}

void LastingEffects::setAllZibsVisible(int seat) {
    if (auto marker = lasting("allInvisible", seat)) {
        setAllZibsVisible(marker);
    }
}

void LastingEffects::setAllZibsVisible(const std::shared_ptr<runtime::Node>& marker) {
    // Renamed before anything else, so that a later check doesn't end the same effect again.
    marker->setName("allInvisibleEnding");
    auto& random = game_.runtime().random();
    for (const auto& piece : game_.BOARD.pieces()) {
        runtime::TweenOptions options;
        // Each piece draws its own delay, so they reappear scattered and not all at once.
        options.delaySeconds = 2 * random.next();
        options.ease = runtime::Ease::BounceIn;
        game_.runtime().tweens().to(piece, 1, runtime::TweenProps().alpha(1), options);
    }
    effects_.sound("invisibleSpell");
    game_.later(2500, [marker] { marker->removeFromParent(); });
}

} // namespace orvex
