#pragma once

#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <optional>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The one match screen, made hidden when start-up ends. Only what start-up
// and layout touch is here; the match itself comes with its own screen.
class GameView : public BasicView {
public:
    // The device rectangle may be unset: the screen reads the root's anew at each of its layouts.
    GameView(std::shared_ptr<runtime::Container> layer, std::optional<runtime::Rect> deviceRect);

    app::ZiboMobileiOS* _ROOT = nullptr;
    std::shared_ptr<runtime::Clip> _art;
    // False until the players' skins have been laid out for the present free height.
    bool ALREADY_SET_SKIN_POSITIONS = false;
    bool _STARTED_GAME = false;

    // The give-up step, which the back key runs while the match shows.
    void onFlagClick();

private:
    std::shared_ptr<runtime::Container> layer_;
};

} // namespace orvex
