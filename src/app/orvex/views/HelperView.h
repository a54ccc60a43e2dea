#pragma once

#include "orvex/views/BasicView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <memory>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The help screen: how to play and how to start a match, behind two tabs.
// A new one is made at each opening and always opens on the first tab.
class HelperView : public BasicView {
public:
    static constexpr int tabCount = 2;

    HelperView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    std::shared_ptr<runtime::Clip> _art;

    void init(runtime::Rect rect);
    void showTab(int index);
    int tabShown() const { return tab_; }
    void onBtnClose();

private:
    void setPositions(const runtime::Rect& rect);
    void onTabTap(runtime::Event& event);
    void writePageTexts();

    std::shared_ptr<runtime::Container> layer_;
    int tab_ = 0;
};

} // namespace orvex
