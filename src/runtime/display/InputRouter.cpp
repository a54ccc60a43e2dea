/*
 * Each input is resolved against the tree as it stands at that moment and then sent on as events.
 * The pointer methods look up their target first; a press or a move also refreshes the hover
 * before sending its own event. over_ and pressed_ carry state from one input to the next, held
 * weakly so that they keep no removed node alive.
 */
#include "runtime/display/InputRouter.h"

#include "runtime/core/EventType.h"
#include "runtime/display/Container.h"
#include "runtime/display/HitTester.h"
#include "runtime/display/Stage.h"

namespace runtime {

InputRouter::InputRouter(Stage& stage)
    : stage_(stage) {}

void InputRouter::deliver(const InputEvent& input) {
    switch (input.kind) {
    case InputEvent::Kind::PointerDown:
        pointerDown({input.x, input.y});
        break;
    case InputEvent::Kind::PointerMove:
        pointerMove({input.x, input.y});
        break;
    case InputEvent::Kind::PointerUp:
        pointerUp({input.x, input.y});
        break;
    case InputEvent::Kind::KeyDown:
        keyDown(input.keyCode);
        break;
    case InputEvent::Kind::Text:
        text(input.text);
        break;
    }
}

std::shared_ptr<Node> InputRouter::targetAt(Point at) {
    Node* hit = HitTester::hit(stage_, at);
    if (hit == nullptr) {
        return nullptr;
    }
    // A stage made on the stack has no owner, so the lock gives null, and send turns null back
    // into the stage.
    return hit->weak_from_this().lock();
}

void InputRouter::send(const std::shared_ptr<Node>& target, std::string_view type, Point at) {
    Node* node = target ? target.get() : &stage_;
    Event event(type, true);
    event.stageX = at.x;
    event.stageY = at.y;
    node->dispatchBubbling(event);
}

void InputRouter::pointerDown(Point at) {
    const auto target = targetAt(at);
    updateOver(target, at);
    pressed_ = target;
    // Focus moves before the press is sent, so press handlers already see the new focus.
    moveFocusFor(target);
    send(target, EventType::press, at);
}

void InputRouter::pointerMove(Point at) {
    const auto target = targetAt(at);
    updateOver(target, at);
    send(target, EventType::move, at);
}

void InputRouter::pointerUp(Point at) {
    const auto target = targetAt(at);
    const auto pressed = pressed_.lock();
    pressed_.reset();
    send(target, EventType::release, at);
    // The release handlers may have moved or removed the node; a tap needs
    // it still under the pointer where the press found it.
    if (pressed && pressed == target && pressed->stage() == &stage_) {
        send(target, EventType::tap, at);
    }
}

void InputRouter::keyDown(int keyCode) {
    const auto focused = stage_.focus();
    Node* node = focused ? static_cast<Node*>(focused.get()) : &stage_;
    Event event(EventType::keyDown, true);
    event.keyCode = keyCode;
    node->dispatchBubbling(event);
    // The handlers run first, so preventDefault in one of them keeps the character from being
    // deleted.
    if (focused && keyCode == KeyCode::backspace && !event.defaultPrevented()) {
        focused->typeBackspace();
    }
}

void InputRouter::text(std::string_view typed) {
    if (const auto focused = stage_.focus()) {
        focused->typeText(typed);
    }
}

bool InputRouter::wantsHandCursor() const {
    const auto over = over_.lock();
    for (const Node* node = over.get(); node != nullptr; node = node->parent()) {
        if (node->handCursor()) {
            return true;
        }
    }
    return false;
}

void InputRouter::moveFocusFor(const std::shared_ptr<Node>& target) {
    auto field = std::dynamic_pointer_cast<TextField>(target);
    // Anything but an editable field, empty space included, passes null and so clears the focus.
    stage_.setFocus(field && field->editable() ? field : nullptr);
}

void InputRouter::updateOver(const std::shared_ptr<Node>& target, Point at) {
    const auto previous = over_.lock();
    if (previous == target) {
        return;
    }
    // Stored before the events go out, so a handler that asks wantsHandCursor gets the new node.
    over_ = target;
    // A node that has left the stage since gets no out event.
    if (previous && previous->stage() == &stage_) {
        send(previous, EventType::out, at);
    }
    if (target) {
        send(target, EventType::over, at);
    }
}

} // namespace runtime
