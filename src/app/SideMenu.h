#pragma once

#include <memory>

namespace runtime {
class Container;
class Event;
} // namespace runtime

namespace app {

class ZiboMobileiOS;

// The side menu that slides in from the right over two thirds of the
// window, pushing the lobby and its sea to the left, and the taps that open
// the lobby's screens from it and from the lobby's own counters.
class SideMenu {
public:
    static constexpr double slideSeconds = 0.5;

    explicit SideMenu(ZiboMobileiOS& root);
    ~SideMenu();
    SideMenu(const SideMenu&) = delete;
    SideMenu& operator=(const SideMenu&) = delete;

    void open();
    void close();
    bool isOpen() const { return open_; }
    void setLanguage();
    // The menu entries, the coin and ranking counters and the user-info panel.
    void setListeners();
    // The layout pass: off the right edge, hidden, two thirds of the width; the menu button opens it.
    void layout();
    // What every opener does before its screen: the menu closes (unless told not to) and the
    // tapped entry's background dims.
    void beforeOpening(runtime::Event* event, bool closesMenu);

private:
    void onMenuButtonTap();
    void slide(double lobbyX, double menuX);
    template <class Handler>
    void wire(runtime::Container& clip, const char* path, Handler handler);

    ZiboMobileiOS& root_;
    bool open_ = false;
};

} // namespace app
