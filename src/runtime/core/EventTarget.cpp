/*
 * Keeps listeners per event type and runs them in the order they were added. Each entry is shared
 * between the stored list and the copy a running dispatch walks, so removal flags the entry for
 * such dispatches as well as taking it off the list. A type whose last listener goes is erased
 * too, which lets hasListener(type) just look for the type.
 */
#include "runtime/core/EventTarget.h"

#include <algorithm>

namespace runtime {

EventTarget::~EventTarget() {
    // Flags the remaining entries, so a dispatch whose handler destroyed this target runs none of
    // them.
    removeAllListeners();
}

void EventTarget::addListener(std::string_view type, const ListenerKey& key, Handler handler) {
    // An empty std::function would throw when called, so it is never stored.
    if (!handler || hasListener(type, key)) {
        return;
    }
    auto listener = std::make_shared<Listener>();
    listener->key = key;
    listener->handler = std::move(handler);
    // The map's transparent comparison looks up a string_view directly; a string is built only for
    // a new type.
    auto it = listeners_.find(type);
    if (it == listeners_.end()) {
        it = listeners_.emplace(std::string(type), List{}).first;
    }
    it->second.push_back(std::move(listener));
}

ListenerKey EventTarget::addListener(std::string_view type, Handler handler) {
    // Tags from this counter never meet a member-pointer key: those carry no tag.
    const ListenerKey key = ListenerKey::tagged(this, nextTag_++);
    addListener(type, key, std::move(handler));
    return key;
}

void EventTarget::removeListener(std::string_view type, const ListenerKey& key) {
    const auto it = listeners_.find(type);
    if (it == listeners_.end()) {
        return;
    }
    auto& list = it->second;
    for (auto& listener : list) {
        if (listener->key == key) {
            listener->removed = true;
        }
    }
    std::erase_if(list, [](const auto& listener) { return listener->removed; });
    if (list.empty()) {
        listeners_.erase(it);
    }
}

void EventTarget::removeListenersOf(const void* owner) {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        auto& list = it->second;
        for (auto& listener : list) {
            // Tagged keys name the target itself as owner, so passing the target's own address
            // drops its tagged handlers too.
            if (listener->key.owner == owner) {
                listener->removed = true;
            }
        }
        std::erase_if(list, [](const auto& listener) { return listener->removed; });
        // erase() returns the next valid iterator; advancing an erased one would be undefined.
        it = list.empty() ? listeners_.erase(it) : std::next(it);
    }
}

void EventTarget::removeAllListeners() {
    for (auto& [type, list] : listeners_) {
        for (auto& listener : list) {
            listener->removed = true;
        }
    }
    listeners_.clear();
}

bool EventTarget::hasListener(std::string_view type) const {
    return listeners_.find(type) != listeners_.end();
}

bool EventTarget::hasListener(std::string_view type, const ListenerKey& key) const {
    const auto it = listeners_.find(type);
    if (it == listeners_.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [&key](const auto& listener) { return listener->key == key; });
}

void EventTarget::dispatchEvent(Event& event) {
    const auto it = listeners_.find(event.type());
    if (it == listeners_.end()) {
        return;
    }
    // A target already set is kept, so an event handed through several targets still names the
    // first.
    if (event.target() == nullptr) {
        event.setTarget(this);
    }
    event.setCurrentTarget(this);
    // A copy, because handlers may add, remove, or destroy this very target;
    // only the copied entries are touched after a handler returns.
    const List snapshot = it->second;
    for (const auto& listener : snapshot) {
        // If A and B are listed and A removes B, B is still in the copy but flagged, so it is
        // skipped.
        if (listener->removed) {
            continue;
        }
        listener->handler(event);
        // Asks the event, not a member, since this target may be gone by now. stopPropagation()
        // alone does not end this loop.
        if (event.immediatePropagationStopped()) {
            break;
        }
    }
}

void EventTarget::dispatchEvent(std::string_view type) {
    Event event(type);
    dispatchEvent(event);
}

} // namespace runtime
