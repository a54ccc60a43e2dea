#pragma once

#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"

#include <memory>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

// The screen of the players in the lobby.
// Made once at start-up; what it shows and does comes with its own screen.
class UsersView : public BasicView {
public:
    UsersView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    std::shared_ptr<runtime::Clip> _art;

private:
    std::shared_ptr<runtime::Container> layer_;
};

} // namespace orvex
