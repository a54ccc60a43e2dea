/*
 * Waves the hands of the surrounding piece while this clip plays, by tweening the x of each hand.
 * playFrom remembers whether the hands were visible and shows them, and stopAt ends the tweens and
 * restores that visibility. The hands are looked up through the parents at each call, so a skin's
 * replacement hands are picked up.
 */
#include "PieceExpression005.h"

#include "Piece.h"
#include "runtime/tween/Tweens.h"

namespace app {

namespace {

// Six legs of 0.2 s last 1.2 s, less than the 3 s for which Piece holds an expression.
constexpr double legSeconds = 0.2;
// Six legs there and back, ending where the hands began.
constexpr int extraLegs = 5;
constexpr double leftHandX = 2;
constexpr double rightHandX = -2;

} // namespace

PieceExpression005::PieceExpression005(runtime::Tweens& tweens)
    : tweens_(tweens) {}

void PieceExpression005::playFrom(int frame) {
    if (const auto hands = pieceHands()) {
        // Read before the hands are shown; otherwise stopAt would restore the wrong state.
        handsWereVisible_ = hands->visible();
        hands->setVisible(true);
        wave(*hands, "leftHand", leftHandX);
        wave(*hands, "rightHand", rightHandX);
    }
    runtime::Clip::playFrom(frame);
}

void PieceExpression005::stopAt(int frame) {
    if (const auto hands = pieceHands()) {
        // Empty until the first play, so stopping a fresh clip leaves the hands' visibility alone.
        if (handsWereVisible_) {
            hands->setVisible(*handsWereVisible_);
        }
        stopWave(*hands, "leftHand");
        stopWave(*hands, "rightHand");
    }
    runtime::Clip::stopAt(frame);
}

// The expression lies in the piece's layer container.
std::shared_ptr<runtime::Node> PieceExpression005::pieceHands() const {
    const auto* layers = parent();
    const auto* piece = layers ? dynamic_cast<const Piece*>(layers->parent()) : nullptr;
    return piece ? piece->hands : nullptr;
}

void PieceExpression005::wave(runtime::Node& hands, std::string_view hand, double x) {
    const auto* container = dynamic_cast<runtime::Container*>(&hands);
    if (const auto node = container ? container->childByName(hand) : nullptr) {
        runtime::TweenOptions options;
        options.repeat = extraLegs;
        options.yoyo = true;
        tweens_.to(node, legSeconds, runtime::TweenProps().x(x), options);
    }
}

void PieceExpression005::stopWave(runtime::Node& hands, std::string_view hand) {
    const auto* container = dynamic_cast<runtime::Container*>(&hands);
    if (const auto node = container ? container->childByName(hand) : nullptr) {
        // Ends just the x tweens, so others on the hand keep running.
        tweens_.killTweensOf(node.get(), runtime::TweenProperty::X);
    }
}

} // namespace app
