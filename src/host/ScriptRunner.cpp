/*
 * Walks through the time-sorted actions with an index that only moves forward, so each runs at
 * most once, and one that finds no fitting node is logged and not tried again. Taps, presses and
 * the back key go to the runtime as queued input; typing acts on the field directly, and files are
 * written through callbacks given at construction.
 */
#include "host/ScriptRunner.h"

#include "host/NodePath.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace host {

namespace {

std::string where(const ScriptAction& action) {
    return "line " + std::to_string(action.line) + " \"" + action.target + "\"";
}

} // namespace

ScriptRunner::ScriptRunner(runtime::Runtime& runtime, std::vector<ScriptAction> actions, FileAction snapshot,
                           FileAction dump)
    : runtime_(runtime)
    , actions_(std::move(actions))
    , snapshot_(std::move(snapshot))
    , dump_(std::move(dump)) {}

std::int64_t ScriptRunner::lastActionMs() const {
    // Relies on the parser's sorting by time; in an unsorted list the last entry need not be the
    // latest.
    return actions_.empty() ? 0 : actions_.back().atMs;
}

void ScriptRunner::runDue(std::int64_t nowMs) {
    while (next_ < actions_.size() && actions_[next_].atMs <= nowMs) {
        // Advance first: an action may lead back here through a nested tick.
        run(actions_[next_++]);
    }
}

void ScriptRunner::run(const ScriptAction& action) {
    using Kind = ScriptAction::Kind;
    switch (action.kind) {
    case Kind::Tap:
        tap(action, true);
        break;
    case Kind::Press:
        tap(action, false);
        break;
    case Kind::Type:
        type(action);
        break;
    case Kind::KeyBack:
        runtime_.queueInput(runtime::InputEvent::keyDown(runtime::KeyCode::back));
        break;
    case Kind::Snapshot:
        // The results of both file callbacks are dropped, so a file that fails in mid-script
        // doesn't change the run's exit code.
        snapshot_(action.target);
        break;
    case Kind::Dump:
        dump_(action.target);
        break;
    }
}

void ScriptRunner::tap(const ScriptAction& action, bool release) {
    const auto node = NodePath::resolve(runtime_.stagePtr(), action.target);
    if (!node) {
        runtime::Log::warn("ScriptRunner", release ? "tap" : "press",
                           where(action) + " names no node, skipped");
        return;
    }
    // The centre of what shows of the node, so the pointer lands on it.
    const auto& stage = runtime_.stage();
    runtime::Rect bounds = node->boundsIn(nullptr);
    const runtime::Rect screen = runtime::Rect::of(0, 0, stage.stageWidth(), stage.stageHeight());
    // A node at x -50 and 200 wide shows from 0 to 150, so the pointer goes to x 75 rather than to
    // the full centre at 50. A node wholly off the screen keeps its bounds, and its centre lies
    // outside.
    if (bounds.intersects(screen)) {
        const double left = std::max(bounds.x, 0.0);
        const double top = std::max(bounds.y, 0.0);
        bounds = runtime::Rect::of(left, top, std::min(bounds.right(), screen.right()) - left,
                                   std::min(bounds.bottom(), screen.bottom()) - top);
    }
    const runtime::Point centre =
        bounds.empty ? node->localToGlobal({0, 0})
                     : runtime::Point{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    runtime_.queueInput(runtime::InputEvent::pointerDown(centre.x, centre.y));
    // A press queues no pointer-up, so the pointer stays down after it.
    if (release) {
        runtime_.queueInput(runtime::InputEvent::pointerUp(centre.x, centre.y));
    }
}

void ScriptRunner::type(const ScriptAction& action) {
    const auto field =
        std::dynamic_pointer_cast<runtime::TextField>(NodePath::resolve(runtime_.stagePtr(), action.target));
    // The cast gives null both for a path without a match and for a node that isn't a text field,
    // so one message covers all cases.
    if (!field || !field->editable()) {
        runtime::Log::warn("ScriptRunner", "type", where(action) + " names no input field, skipped");
        return;
    }
    auto& stage = runtime_.stage();
    stage.setFocus(field);
    // Typed rather than set, so a length limit and change listeners act as
    // they would for a person at the keyboard.
    field->setText("");
    field->typeText(action.text);
    // Focus is held only while typing; afterwards no field has it.
    stage.setFocus(nullptr);
}

} // namespace host
