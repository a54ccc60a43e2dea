/*
 * Shows the stage in an SDL window and feeds the window's events to the runtime. Each round of the
 * loop waits for events until the next frame is due, passes them on, runs script actions, ticks,
 * draws and copies the changed pixels to the window's surface. The flag shownWhole_ tells whether
 * that surface already holds a full picture: while it is false the next copy takes everything, and
 * after that only what differs.
 */
#include "host/WindowHost.h"

#include "host/ChangedRects.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"

#include <algorithm>
#include <ctime>
#include <iostream>

namespace host {

WindowHost::WindowHost(runtime::Runtime& runtime, HostSession& session, runtime::Device& device,
                       std::string title)
    : runtime_(runtime)
    , session_(session)
    , device_(device)
    , title_(std::move(title)) {}

WindowHost::~WindowHost() {
    // window_ can be set even when open failed, if the window was made but its surface was not. It
    // goes before the video subsystem it belongs to.
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowHost::open(int width, int height) {
    // Touch is handled as itself; the mouse events SDL would copy from it are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The picture is drawn in memory already; the window's own surface shows
    // it without loading a GPU stack to copy it through a texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        runtime::Log::error("WindowHost", "open", std::string("no video: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    // Asking for the surface here makes a missing one fail at opening rather than at the first
    // frame.
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        runtime::Log::error("WindowHost", "open", std::string("no window: ") + SDL_GetError());
        return false;
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on, and printable characters reach
    // the app through them.
    SDL_StartTextInput();
    return true;
}

int WindowHost::run() {
    auto& stage = runtime_.stage();
    if (!open(static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()))) {
        return 1;
    }
    // The run time counts from here, as the clock need not read 0 when the window opens.
    const std::int64_t start = runtime_.clock().nowMs();
    const auto end = session_.endMs();
    while (!quit_) {
        SDL_Event event;
        // Capped at 100 ms so that script actions and exit requests are looked at even when no
        // frame is due soon, and not below 0 because SDL takes -1 as waiting without limit.
        const auto wait = static_cast<int>(std::clamp<std::int64_t>(runtime_.msUntilNextFrame(), 0, 100));
        if (SDL_WaitEventTimeout(&event, wait) != 0) {
            handle(event);
            // The whole queue is emptied before the tick, so a burst of mouse moves costs one
            // frame rather than one for each move.
            while (SDL_PollEvent(&event) != 0) {
                handle(event);
            }
        }
        // Actions come before the tick so that it can act on the input they queue; drawing follows
        // the tick, and presenting follows drawing, so the window shows this round's state.
        session_.runDueActions();
        runtime_.tick();
        session_.drawIfChanged();
        present(false);
        // Tested after presenting, so the last frame is on screen before the loop ends.
        if (device_.exitRequested() || (end && runtime_.clock().nowMs() - start >= *end)) {
            break;
        }
    }
    if (end) {
        // What the run cost, for measuring an idle screen.
        std::cout << "frames drawn " << session_.renderer().framesDrawn() << ", frames presented "
                  << framesPresented_ << ", CPU seconds "
                  << static_cast<double>(std::clock()) / CLOCKS_PER_SEC << std::endl;
    }
    return session_.finish() ? 0 : 1;
}

void WindowHost::handle(const SDL_Event& event) {
    const auto& stage = runtime_.stage();
    switch (event.type) {
    case SDL_QUIT:
        device_.raise(runtime::LifeCycleEvent::Exiting);
        // One more tick delivers the exiting signal before the window goes.
        runtime_.tick();
        // The loop looks at this flag only at its top, so the rest of the round still runs,
        // including a draw and a present.
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events made from touches are dropped here as well; otherwise one touch would count
        // twice, as a finger and as a mouse.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            const double x = event.button.x;
            const double y = event.button.y;
            runtime_.queueInput(event.type == SDL_MOUSEBUTTONDOWN ? runtime::InputEvent::pointerDown(x, y)
                                                                  : runtime::InputEvent::pointerUp(x, y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            runtime_.queueInput(runtime::InputEvent::pointerMove(event.motion.x, event.motion.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come as fractions of the window.
        const double x = event.tfinger.x * stage.stageWidth();
        const double y = event.tfinger.y * stage.stageHeight();
        // On a 450x800 stage a finger at (0.5, 0.25) becomes a pointer at (225, 200).
        runtime_.queueInput(event.type == SDL_FINGERDOWN ? runtime::InputEvent::pointerDown(x, y)
                            : event.type == SDL_FINGERUP ? runtime::InputEvent::pointerUp(x, y)
                                                         : runtime::InputEvent::pointerMove(x, y));
        break;
    }
    case SDL_TEXTINPUT:
        runtime_.queueInput(runtime::InputEvent::typed(event.text.text));
        break;
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    default:
        break;
    }
}

void WindowHost::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The stage and the device must hear of the same size. A side of 0 is raised to 1, so
        // neither is given an empty stage.
        runtime_.stage().resize(std::max(1, event.data1), std::max(1, event.data2));
        device_.setStageSize(std::max(1, event.data1), std::max(1, event.data2));
        device_.setFullScreenSize(std::max(1, event.data1), std::max(1, event.data2));
        // The window's surface is made anew at the new size and shows nothing yet.
        shownWhole_ = false;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The window may have lost its pixels though nothing was drawn, so the picture is copied
        // whole.
        present(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        device_.raise(runtime::LifeCycleEvent::Activate);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        device_.raise(runtime::LifeCycleEvent::Deactivate);
        break;
    default:
        break;
    }
}

void WindowHost::handleKey(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
    // Escape plays the part of the device's back key, the same key code a script's "key back"
    // sends.
    case SDLK_ESCAPE:
        runtime_.queueInput(runtime::InputEvent::keyDown(runtime::KeyCode::back));
        break;
    case SDLK_BACKSPACE:
        runtime_.queueInput(runtime::InputEvent::keyDown(runtime::KeyCode::backspace));
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        runtime_.queueInput(runtime::InputEvent::keyDown(runtime::KeyCode::enter));
        break;
    default:
        // Printable keys arrive as text; other key codes are the app's to ignore.
        if (event.keysym.sym > 0 && event.keysym.sym < 0x80) {
            // The range keeps ASCII codes, such as 97 for "a"; SDL gives arrows and function keys
            // far larger values, and those are dropped. A letter thus comes both as a key here and
            // as text.
            runtime_.queueInput(runtime::InputEvent::keyDown(event.keysym.sym));
        }
        break;
    }
}

void WindowHost::present(bool whole) {
    // Taking the rectangles empties the session's list, so the next call sees only what is drawn
    // after this one.
    const std::vector<PixelRect> drawn = drawnRects();
    if (!whole && shownWhole_ && drawn.empty()) {
        return;
    }
    // Fetched anew on each call, because SDL replaces the surface when the window is resized and
    // an old pointer would be invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        runtime::Log::error("WindowHost", "present", std::string("no window surface: ") + SDL_GetError());
        return;
    }
    const render::Image& image = session_.renderer().image();
    // The pixels are read straight from memory below, so pending drawing must have reached it
    // first.
    image.flush();
    // Cairo's ARGB32 is SDL's ARGB8888 on the machine's own byte order; a
    // window of the same layout (alpha or not) takes the pixels as they are.
    const auto format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
        presentConverted(surface);
        shownWhole_ = true;
        return;
    }
    // Such a surface may have its pixels touched only while locked. If the lock fails, shownWhole_
    // is left as it was, so a whole copy still owed is made later.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    const PixelRows picture{image.data(), image.width(), image.height(), image.stride()};
    const PixelRows shown{static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h,
                          surface->pitch};
    std::vector<PixelRect> changed;
    if (whole || !shownWhole_) {
        changed.push_back(ChangedRects::copyAll(picture, shown));
        shownWhole_ = true;
    } else {
        // Areas redrawn with the same pixels yield no rectangles here, and the window is then left
        // alone and no frame counted.
        changed = ChangedRects::copyChanged(picture, shown, drawn);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (changed.empty()) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    for (const auto& rect : changed) {
        rects.push_back({rect.x, rect.y, rect.width, rect.height});
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    ++framesPresented_;
}

std::vector<PixelRect> WindowHost::drawnRects() {
    std::vector<PixelRect> rects;
    for (const auto& rect : session_.takeDrawnRects()) {
        rects.push_back({rect.x, rect.y, rect.width, rect.height});
    }
    return rects;
}

// Lets SDL convert the pixels for a window of another layout. It copies the picture whole on each
// call, since comparing tiles needs both sides in one layout; the blit doesn't scale, so only the
// shared corner is filled when sizes differ.
void WindowHost::presentConverted(SDL_Surface* surface) {
    const render::Image& image = session_.renderer().image();
    // The new surface wraps the image's own memory without copying it; freeing it below leaves
    // those pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(image.data(), image.width(), image.height(), 32,
                                                             image.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) {
        runtime::Log::error("WindowHost", "present", std::string("no picture surface: ") + SDL_GetError());
        return;
    }
    // Without this, pixels with alpha would be mixed with the old picture instead of replacing it.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, surface, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
    ++framesPresented_;
}

} // namespace host
