#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/ListenerKey.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// Listeners kept as a set per event type. Adding the same handler twice keeps
// one; removing any listener while an event is dispatched takes effect at once
// for the rest of that dispatch; listeners added during a dispatch first hear
// the next event.
class EventTarget {
public:
    using Handler = std::function<void(Event&)>;

    EventTarget() = default;
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;
    virtual ~EventTarget();

    // Keyed by (owner, method): `addListener(EventType::tap, this, &Screen::onTap)`.
    template <class T, class U, class Arg>
    void addListener(std::string_view type, T* owner, void (U::*method)(Arg&)) {
        U* self = owner;
        addListener(type, ListenerKey::of(self, method), [self, method](Event& e) { (self->*method)(e); });
    }
    template <class T, class U>
    void addListener(std::string_view type, T* owner, void (U::*method)()) {
        U* self = owner;
        addListener(type, ListenerKey::of(self, method), [self, method](Event&) { (self->*method)(); });
    }
    template <class T, class U, class Arg>
    void removeListener(std::string_view type, T* owner, void (U::*method)(Arg&)) {
        const U* self = owner;
        removeListener(type, ListenerKey::of(self, method));
    }
    template <class T, class U>
    void removeListener(std::string_view type, T* owner, void (U::*method)()) {
        const U* self = owner;
        removeListener(type, ListenerKey::of(self, method));
    }

    // A handler under an explicit key; a second add under the same key replaces nothing and keeps one.
    void addListener(std::string_view type, const ListenerKey& key, Handler handler);
    // A handler with a fresh key, returned for removal.
    ListenerKey addListener(std::string_view type, Handler handler);
    void removeListener(std::string_view type, const ListenerKey& key);
    // Every listener of every type whose key names this owner (a retired object).
    void removeListenersOf(const void* owner);
    void removeAllListeners();

    bool hasListener(std::string_view type) const;
    bool hasListener(std::string_view type, const ListenerKey& key) const;

    // Runs this target's listeners of the event's type, with this as the
    // current target (and as the target when none is set yet).
    void dispatchEvent(Event& event);
    void dispatchEvent(std::string_view type);

private:
    struct Listener {
        ListenerKey key;
        Handler handler;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Listener>>;

    std::map<std::string, List, std::less<>> listeners_;
    std::uint64_t nextTag_ = 1;
};

} // namespace runtime
