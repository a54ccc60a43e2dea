#pragma once

#include "runtime/display/Clip.h"

#include <memory>
#include <string>

namespace app {
class ZiboMobileiOS;
}

namespace orvex {

// The two tips that each lead to one store collection. At most one tip
// shows in a run of the app, whichever is asked for first.
class TipsView {
public:
    static constexpr int xmasCollection = 12;
    static constexpr int heroesCollection = 9;

    app::ZiboMobileiOS* ROOT = nullptr;

    void showTipXmas(std::shared_ptr<runtime::Container> clip);
    void showTipHeroes(std::shared_ptr<runtime::Container> clip);
    bool shown() const { return shown_; }

private:
    void showTip(std::shared_ptr<runtime::Container> clip, const std::string& className, int collection);
    void openStore(int collection);

    std::shared_ptr<runtime::Container> layer_;
    std::shared_ptr<runtime::Clip> tip_;
    bool shown_ = false;
};

} // namespace orvex
