#pragma once

#include "runtime/display/Clip.h"

#include <memory>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// The setup panel: music and effects switches, each stored at once, and the
// log-out. One per app; each opening builds a fresh `SetupView` clip.
class SetupPanel {
public:
    explicit SetupPanel(app::ZiboMobileiOS& root);
    ~SetupPanel();
    SetupPanel(const SetupPanel&) = delete;
    SetupPanel& operator=(const SetupPanel&) = delete;

    // Frames of a switch clip: on, and off; the animation runs between them.
    static constexpr int switchOn = 1;
    static constexpr int switchOff = 6;

    void open();

    void onMusicSliderClick(runtime::Event& event);
    void onEffectsSliderClick(runtime::Event& event);
    void onLoginSliderClick();
    void onLoginSliderResponse(runtime::Event& event);

    std::shared_ptr<runtime::Clip> art() const { return art_.lock(); }

private:
    void setTexts(runtime::Clip& art) const;
    void wire(runtime::Clip& art);
    void onClose();

    app::ZiboMobileiOS& root_;
    std::weak_ptr<runtime::Clip> art_;
};

} // namespace orvex
