/*
 * Turns the separate outcomes of many loaders into one completion. append() puts two listeners on
 * each new loader, start() counts each load in waiting_ as it launches it, and both listener paths
 * end in itemDone(), which counts it out and finishes at zero. items_ and entries_ are parallel
 * lists: index i must mean the same load in both.
 */
#include "runtime/art/LoadQueue.h"

#include "runtime/art/LoadEvent.h"
#include "runtime/core/EventType.h"

#include <algorithm>

namespace runtime {

LoadQueue::LoadQueue(std::string name, LoaderContext& context)
    : name_(std::move(name))
    , context_(context) {}

LoadQueue::~LoadQueue() {
    finishCall_.cancel();
    // Loaders may live on in the display list; they must not call back into a queue that is gone.
    for (const auto& loader : items_) {
        loader->removeListenersOf(this);
    }
}

std::shared_ptr<Loader> LoadQueue::append(std::string address, std::string loaderName) {
    auto loader = std::make_shared<Loader>(context_);
    loader->setName(loaderName);
    loader->addListener(EventType::complete, this, &LoadQueue::onItemComplete);
    loader->addListener(LoadEvent::ioError, this, &LoadQueue::onItemError);
    items_.push_back(loader);
    entries_.push_back({std::move(address)});
    return loader;
}

void LoadQueue::start() {
    bool startedAny = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!entries_[i].started) {
            entries_[i].started = true;
            // Counted before load(), so no outcome can arrive uncounted. With two items started,
            // waiting_ goes 2, 1, 0 and complete is sent at the last step.
            ++waiting_;
            startedAny = true;
            items_[i]->load(entries_[i].address);
        }
    }
    // While earlier items are still out, their last outcome sends complete, so nothing is
    // scheduled here.
    if (!startedAny && waiting_ == 0) {
        // Nothing to wait for: still answer on a later tick, as any load would.
        finishCall_ = context_.scheduler.callLater(
            0, [this] { finish(); }, this);
    }
}

std::shared_ptr<Loader> LoadQueue::loader(std::string_view loaderName) const {
    const auto it = std::find_if(items_.rbegin(), items_.rend(),
                                 [&](const std::shared_ptr<Loader>& l) { return l->name() == loaderName; });
    return it == items_.rend() ? nullptr : *it;
}

std::shared_ptr<Node> LoadQueue::content(std::string_view loaderName) const {
    const auto found = loader(loaderName);
    return found ? found->content() : nullptr;
}

void LoadQueue::onItemComplete(Event&) {
    itemDone();
}

void LoadQueue::onItemError(Event& event) {
    const auto& failed = static_cast<LoadEvent&>(event);
    LoadEvent passed(LoadEvent::itemError, failed.loader, failed.text);
    // Sent before itemDone(), so listeners hear of the failure ahead of the complete it may
    // trigger.
    dispatchEvent(passed);
    itemDone();
}

void LoadQueue::itemDone() {
    // A loader reloaded directly by its holder reports an outcome that was not counted here; the
    // check keeps the unsigned count from wrapping below zero.
    if (waiting_ > 0 && --waiting_ == 0) {
        finish();
    }
}

void LoadQueue::finish() {
    Event event(EventType::complete);
    dispatchEvent(event);
}

} // namespace runtime
