#pragma once

#include "host/ChangedRects.h"
#include "host/HostSession.h"

#include <SDL.h>
#include <string>

namespace runtime {
class Device;
class Runtime;
} // namespace runtime

namespace host {

// The desktop window standing in for a phone: portrait, resizable, the stage
// following its size. Mouse and touch become pointer input, typed text goes
// to the focused field, Escape is the Android back key, window focus is
// activate and deactivate, closing is exiting (all raised on the device). It
// draws only when the stage changed, shows the picture through the window's
// own surface, updating only the rectangles whose pixels changed, and sleeps
// until the next frame is due, so an idle screen costs no CPU. With a run
// time it prints, at the end, the frames drawn and presented and the CPU
// seconds used. The runtime must run on a real clock.
class WindowHost {
public:
    WindowHost(runtime::Runtime& runtime, HostSession& session, runtime::Device& device, std::string title);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window and runs until it closes or the run time is up;
    // 0 on success, 1 when the window cannot open or a final file fails.
    int run();

private:
    bool open(int width, int height);
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    // Shows the last drawn picture: the changed rectangles, or all of it.
    void present(bool whole);
    // Where the picture was drawn since it was last shown.
    std::vector<PixelRect> drawnRects();
    // For a window whose pixels are laid out unlike Cairo's.
    void presentConverted(SDL_Surface* surface);

    runtime::Runtime& runtime_;
    HostSession& session_;
    runtime::Device& device_;
    std::string title_;
    SDL_Window* window_ = nullptr;
    // Whether the window's surface holds a whole picture to compare against.
    bool shownWhole_ = false;
    std::uint64_t framesPresented_ = 0;
    bool quit_ = false;
};

} // namespace host
