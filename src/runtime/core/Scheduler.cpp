/*
 * Keeps delayed calls in a binary heap with the earliest at the front, ordered by due time and
 * then by sequence number. callLater adds an entry and returns a handle sharing it; runDue pops
 * and runs what the clock says is due. Cancelling only marks an entry, which stays in the heap
 * until it is popped or swept.
 */
#include "runtime/core/Scheduler.h"

#include "runtime/core/ScheduledCall.h"

#include <algorithm>

namespace runtime {

Scheduler::Scheduler(const Clock& clock)
    : clock_(clock) {}

// Handles may outlive the scheduler, so what they share is marked as no longer pending.
Scheduler::~Scheduler() {
    for (auto& entry : heap_) {
        entry->cancelled = true;
    }
}

// The standard heap functions put the greatest element in front, so ordering by "later" brings the
// earliest there.
bool Scheduler::later(const Entry& a, const Entry& b) {
    if (a->dueMs != b->dueMs) {
        return a->dueMs > b->dueMs;
    }
    return a->sequence > b->sequence;
}

CallHandle Scheduler::callLater(std::int64_t delayMs, std::function<void()> fn, const void* owner) {
    auto call = std::make_shared<ScheduledCall>();
    call->dueMs = clock_.nowMs() + std::max<std::int64_t>(delayMs, 0);
    call->sequence = nextSequence_++;
    call->owner = owner;
    call->fn = std::move(fn);
    heap_.push_back(call);
    std::push_heap(heap_.begin(), heap_.end(), later);
    compactIfMostlyCancelled();
    return CallHandle(call);
}

void Scheduler::cancelAll(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    for (auto& entry : heap_) {
        if (entry->owner == owner) {
            entry->cancelled = true;
            // Frees what the function captured now, as the entry itself may stay queued for long.
            entry->fn = nullptr;
        }
    }
}

void Scheduler::runDue() {
    const std::int64_t now = clock_.nowMs();
    const std::uint64_t queuedBefore = nextSequence_;
    std::vector<Entry> deferred;
    while (!heap_.empty() && heap_.front()->dueMs <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry entry = std::move(heap_.back());
        heap_.pop_back();
        if (entry->cancelled) {
            continue;
        }
        // Set aside until the loop ends: put back at once, an entry already due would be popped
        // again without end.
        if (entry->sequence >= queuedBefore) {
            deferred.push_back(std::move(entry));
            continue;
        }
        // Marked spent before it runs, so its own handle reads "not pending" inside.
        entry->cancelled = true;
        auto fn = std::move(entry->fn);
        if (fn) {
            fn();
        }
    }
    for (auto& entry : deferred) {
        heap_.push_back(std::move(entry));
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
}

void Scheduler::dropCancelledTop() {
    while (!heap_.empty() && heap_.front()->cancelled) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
    }
}

// Only the front has to be live for the answer to be right; cancelled entries deeper down may
// stay.
std::optional<std::int64_t> Scheduler::nextDueMs() {
    dropCancelledTop();
    if (heap_.empty()) {
        return std::nullopt;
    }
    return heap_.front()->dueMs;
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(heap_.begin(), heap_.end(), [](const Entry& entry) { return !entry->cancelled; }));
}

void Scheduler::compactIfMostlyCancelled() {
    // Restarted timers leave cancelled entries behind; sweep them before they
    // far outnumber the live ones. Sweeping only when the queue has doubled since
    // the last sweep keeps the cost per call constant on average.
    if (heap_.size() < compactAt_) {
        return;
    }
    std::erase_if(heap_, [](const Entry& e) { return e->cancelled; });
    // Erasing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(heap_.begin(), heap_.end(), later);
    // With 100 live entries the next sweep comes at 200; with 10, at the floor of 64.
    compactAt_ = std::max<std::size_t>(64, heap_.size() * 2);
}

} // namespace runtime
