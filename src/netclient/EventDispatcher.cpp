/*
 * Keeps registrations in one list, in the order they were added, and hands queued events to those
 * whose type matches. Listeners may add, remove, queue or discard while deliver() runs, so it
 * works from a snapshot of owners and serials and looks each one up again before calling it.
 */
#include "netclient/EventDispatcher.h"

#include <algorithm>

namespace netclient {

void EventDispatcher::add(EventType type, Owner owner, Listener listener) {
    for (Registration& r : registrations_) {
        if (r.type == type && r.owner == owner) {
            // Replacing keeps the serial and the place in the order, so a running delivery that
            // has not reached this listener yet calls the new handler.
            r.listener = std::move(listener);
            return;
        }
    }
    registrations_.push_back({type, owner, std::move(listener), nextSerial_++});
}

void EventDispatcher::remove(EventType type, Owner owner) {
    std::erase_if(registrations_, [&](const Registration& r) { return r.type == type && r.owner == owner; });
}

void EventDispatcher::removeAll(Owner owner) {
    std::erase_if(registrations_, [&](const Registration& r) { return r.owner == owner; });
}

bool EventDispatcher::has(EventType type, Owner owner) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.type == type && r.owner == owner; });
}

// The serial tells a registration from a later one of the same type and owner: one removed and
// added again during a delivery gets a new serial and waits for the next event.
const EventDispatcher::Registration* EventDispatcher::find(EventType type, Owner owner,
                                                           std::uint64_t serial) const {
    for (const Registration& r : registrations_) {
        if (r.type == type && r.owner == owner && r.serial == serial) {
            return &r;
        }
    }
    return nullptr;
}

void EventDispatcher::deliver() {
    while (!pending_.empty()) {
        const ClientEvent event = std::move(pending_.front());
        pending_.pop_front();
        const std::uint64_t discardsBefore = discards_;
        // The listeners of this moment; each is looked up again before its
        // call because an earlier one may have removed it.
        std::vector<std::pair<Owner, std::uint64_t>> targets;
        for (const Registration& r : registrations_) {
            if (r.type == event.type) {
                targets.emplace_back(r.owner, r.serial);
            }
        }
        for (const auto& [owner, serial] : targets) {
            // A listener has discarded the queue, so this event's remaining listeners are skipped
            // too. Events queued after the discard wait for the next deliver().
            if (discards_ != discardsBefore) {
                return;
            }
            if (const Registration* r = find(event.type, owner, serial)) {
                // Called through a copy, because the listener may remove itself or add others,
                // which would destroy or move the stored function while it runs.
                const Listener listener = r->listener;
                listener(event);
            }
        }
    }
}

void EventDispatcher::discardPending() {
    pending_.clear();
    // Clearing the queue does not reach the event already taken out of it; the changed count tells
    // deliver() to drop that one.
    ++discards_;
}

} // namespace netclient
