#pragma once

#include "netclient/ClientEvent.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace netclient {

// Listeners per event kind, and the queue of events waiting to be handed to
// them. A listener is known by its kind and its owner (any address the
// caller picks, usually `this`), which gives set semantics: adding it again
// replaces the handler and keeps one registration, removing it twice is
// harmless, and an owner can drop all of its listeners at once.
class EventDispatcher {
public:
    using Owner = const void*;
    using Listener = std::function<void(const ClientEvent&)>;

    void add(EventType type, Owner owner, Listener listener);
    void remove(EventType type, Owner owner);
    void removeAll(Owner owner);
    bool has(EventType type, Owner owner) const;

    void queue(ClientEvent event) { pending_.push_back(std::move(event)); }
    // Hands every queued event to its listeners, in order, each once. Events
    // queued by a listener are delivered in the same run, after it returns.
    // A listener removed during the run is not called after its removal.
    void deliver();
    // Forgets every queued event, also during deliver().
    void discardPending();
    bool hasPending() const { return !pending_.empty(); }

private:
    struct Registration {
        EventType type;
        Owner owner;
        Listener listener;
        std::uint64_t serial;
    };

    const Registration* find(EventType type, Owner owner, std::uint64_t serial) const;

    std::vector<Registration> registrations_;
    std::deque<ClientEvent> pending_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t discards_ = 0;
};

} // namespace netclient
