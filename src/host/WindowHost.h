#pragma once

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
// activate and deactivate, closing is exiting (all raised on the device). It draws only when the stage
// changed and sleeps until the next frame is due, so an idle screen costs
// no CPU. The runtime must run on a real clock.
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
    void present();

    runtime::Runtime& runtime_;
    HostSession& session_;
    runtime::Device& device_;
    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool quit_ = false;
};

} // namespace host
