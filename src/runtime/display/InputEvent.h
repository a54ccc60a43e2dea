#pragma once

#include <string>

namespace runtime {

// One thing the host saw, queued and delivered at the start of the next tick.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, Text };

    Kind kind = Kind::PointerMove;
    double x = 0;
    double y = 0;
    int keyCode = 0;
    std::string text;

    static InputEvent pointerDown(double x, double y) { return {Kind::PointerDown, x, y, 0, {}}; }
    static InputEvent pointerMove(double x, double y) { return {Kind::PointerMove, x, y, 0, {}}; }
    static InputEvent pointerUp(double x, double y) { return {Kind::PointerUp, x, y, 0, {}}; }
    static InputEvent keyDown(int keyCode) { return {Kind::KeyDown, 0, 0, keyCode, {}}; }
    static InputEvent typed(std::string text) { return {Kind::Text, 0, 0, 0, std::move(text)}; }
};

} // namespace runtime
