#pragma once

#include <any>
#include <string>
#include <string_view>

namespace runtime {

class EventTarget;

// One event on its way through the listeners. Display events carry the
// tapped node as target and the node whose listener runs as currentTarget.
class Event {
public:
    explicit Event(std::string_view type, bool bubbles = false)
        : type_(type)
        , bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }

    EventTarget* target() const { return target_; }
    EventTarget* currentTarget() const { return currentTarget_; }
    void setTarget(EventTarget* target) { target_ = target; }
    void setCurrentTarget(EventTarget* current) { currentTarget_ = current; }

    // The target as a given kind (a node, a timer), or null when it is another kind.
    template <class T>
    T* targetAs() const {
        return dynamic_cast<T*>(target_);
    }
    template <class T>
    T* currentTargetAs() const {
        return dynamic_cast<T*>(currentTarget_);
    }

    double stageX = 0;
    double stageY = 0;
    int keyCode = 0;
    // Anything a module wants to hand its listeners (a loaded class, an answer).
    std::any detail;

    void stopPropagation() { propagationStopped_ = true; }
    void stopImmediatePropagation() {
        propagationStopped_ = true;
        immediateStopped_ = true;
    }
    void preventDefault() { defaultPrevented_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }
    bool defaultPrevented() const { return defaultPrevented_; }

private:
    std::string type_;
    bool bubbles_;
    EventTarget* target_ = nullptr;
    EventTarget* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

} // namespace runtime
