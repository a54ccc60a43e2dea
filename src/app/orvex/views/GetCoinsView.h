#pragma once

#include "orvex/views/BasicView.h"

#include <memory>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

// The free-coins screen.
// A new one is made at each opening; what it shows and does comes with its own screen.
class GetCoinsView : public BasicView {
public:
    GetCoinsView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;

private:
    std::shared_ptr<runtime::Container> layer_;
};

} // namespace orvex
