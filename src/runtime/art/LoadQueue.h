#pragma once

#include "runtime/art/Loader.h"
#include "runtime/art/LoaderContext.h"
#include "runtime/core/EventTarget.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// A named list of loads that runs as one: start() loads every item not yet
// started, each failed item is passed on as LoadEvent::itemError (with its
// loader and the reason), and EventType::complete follows once every started
// item has an outcome, failed ones included. A queue may grow and be started
// again; several loaders may share a name.
class LoadQueue : public EventTarget {
public:
    LoadQueue(std::string name, LoaderContext& context);
    ~LoadQueue() override;

    const std::string& name() const { return name_; }

    std::shared_ptr<Loader> append(std::string address, std::string loaderName);
    void start();
    bool running() const { return waiting_ > 0 || finishCall_.pending(); }

    // The newest loader of that name, so a name reused for fresh content
    // finds the fresh one; null when none.
    std::shared_ptr<Loader> loader(std::string_view loaderName) const;
    // Its content; null when there is no such loader or it has no outcome yet.
    std::shared_ptr<Node> content(std::string_view loaderName) const;
    const std::vector<std::shared_ptr<Loader>>& loaders() const { return items_; }

private:
    struct Entry {
        std::string address;
        bool started = false;
    };

    void onItemComplete(Event& event);
    void onItemError(Event& event);
    void itemDone();
    void finish();

    std::string name_;
    LoaderContext& context_;
    std::vector<std::shared_ptr<Loader>> items_;
    std::vector<Entry> entries_;
    std::size_t waiting_ = 0;
    CallHandle finishCall_;
};

} // namespace runtime
