/*
 * Keeps the stage's window sizes, text focus and redraw flag consistent as they change. An
 * accepted resize sets the flag before listeners hear the event, and so does a focus change after
 * its two events; the flag stays up until takeRedraw() reads and clears it. Focus is held weakly
 * and checked on reading.
 */
#include "runtime/display/Stage.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"

#include <cmath>

namespace runtime {

namespace {

bool validSize(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0;
}

} // namespace

Stage::Stage(double width, double height)
    : width_(width)
    , height_(height)
    , fullWidth_(width)
    , fullHeight_(height) {
    setName("stage");
    // Stage overrides attachToStage with an empty body, so the base version has to be named for
    // the stage to be attached to itself.
    Node::attachToStage(this);
}

Stage::~Stage() {
    // Children must not reach back to a stage that is going away.
    const auto snapshot = children();
    for (const auto& child : snapshot) {
        child->attachToStage(nullptr);
    }
}

void Stage::resize(double width, double height) {
    if (!validSize(width, height)) {
        Log::warn("Stage", "resize", "bad size ignored");
        return;
    }
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    // A resize also overwrites the full-screen size, so a different one must be set again
    // afterwards.
    fullWidth_ = width;
    fullHeight_ = height;
    requestRedraw();
    dispatchEvent(EventType::resize);
}

void Stage::setFullScreenSize(double width, double height) {
    if (!validSize(width, height)) {
        Log::warn("Stage", "setFullScreenSize", "bad size ignored");
        return;
    }
    fullWidth_ = width;
    fullHeight_ = height;
}

std::shared_ptr<TextField> Stage::focus() const {
    auto field = focus_.lock();
    // A field taken off the stage has lost its focus with it.
    return field && field->stage() == this ? field : nullptr;
}

void Stage::setFocus(const std::shared_ptr<TextField>& field) {
    const auto old = focus();
    if (old == field) {
        return;
    }
    // Stored before the events go out, so a listener calling focus() no longer gets the old field.
    focus_ = field;
    if (old) {
        Event out(EventType::focusOut, true);
        old->dispatchBubbling(out);
    }
    if (field) {
        Event in(EventType::focusIn, true);
        field->dispatchBubbling(in);
    }
    requestRedraw();
}

bool Stage::takeRedraw() {
    const bool needed = needsRedraw_;
    needsRedraw_ = false;
    return needed;
}

} // namespace runtime
