#pragma once

#include "runtime/display/Clip.h"

#include <optional>
#include <string_view>

namespace runtime {
class Tweens;
}

namespace app {

// The hand-waving expression: while it plays, the hands of the piece it
// belongs to show and wave; when it stops, they go back as they were.
// Outside a piece (or with no hands to wave) it is a plain clip.
class PieceExpression005 : public runtime::Clip {
public:
    explicit PieceExpression005(runtime::Tweens& tweens);

    using runtime::Clip::playFrom;
    using runtime::Clip::stopAt;
    void playFrom(int frame) override;
    void stopAt(int frame) override;

private:
    std::shared_ptr<runtime::Node> pieceHands() const;
    void wave(runtime::Node& hands, std::string_view hand, double x);
    void stopWave(runtime::Node& hands, std::string_view hand);

    runtime::Tweens& tweens_;
    std::optional<bool> handsWereVisible_;
};

} // namespace app
