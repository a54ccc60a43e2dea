#pragma once

#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>
#include <string>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The free-coins screen: one panel that opens the offer wall, where the
// player earns coins that the game server credits. A new one is made at
// each opening; the newest, even closed, congratulates a completed offer.
class GetCoinsView : public BasicView {
public:
    GetCoinsView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);
    ~GetCoinsView() override;

    void init(const runtime::Rect& rect);
    void onBtnEarnFreeCoins();
    // The server's word that an offer was completed; only the offer wall's own service is told.
    void showOfferComplete(const std::string& platform, int coins);
    void onBtnClose();

    const std::shared_ptr<runtime::Clip>& art() const { return art_; }

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;

private:
    void layOut();
    void listenToOfferWall();
    void onOfferWallEvent(runtime::Event& event);

    std::shared_ptr<runtime::Container> layer_;
    std::shared_ptr<runtime::Clip> art_;
    runtime::Rect deviceSize_;
};

} // namespace orvex
