#pragma once

#include "runtime/display/InputEvent.h"
#include "runtime/display/Point.h"

#include <memory>
#include <string_view>

namespace runtime {

class Node;
class Stage;

// Turns pointer and key input into display events: press, release, move,
// over and out on the node under the pointer, tap when a press and its
// release land on the same node, keyDown on the focused field (or the stage),
// and typed text into the focused input field. Pointer events bubble to the
// stage. Tapping an input field focuses it; tapping anything else takes focus away.
class InputRouter {
public:
    explicit InputRouter(Stage& stage);

    void deliver(const InputEvent& input);
    void pointerDown(Point at);
    void pointerMove(Point at);
    void pointerUp(Point at);
    void keyDown(int keyCode);
    void text(std::string_view typed);

    // Whether the node under the pointer, or one of its ancestors, asks for a hand cursor.
    bool wantsHandCursor() const;

private:
    std::shared_ptr<Node> targetAt(Point at);
    void send(const std::shared_ptr<Node>& target, std::string_view type, Point at);
    void moveFocusFor(const std::shared_ptr<Node>& target);
    void updateOver(const std::shared_ptr<Node>& target, Point at);

    Stage& stage_;
    std::weak_ptr<Node> pressed_;
    std::weak_ptr<Node> over_;
};

} // namespace runtime
