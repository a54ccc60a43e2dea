#pragma once

#include "runtime/core/Event.h"

#include <string>
#include <string_view>

namespace runtime {

class Loader;

// A loader's completion (EventType::complete) or error, also as a queue
// passes an item's error on.
class LoadEvent : public Event {
public:
    // A failed load; the text says why.
    static constexpr std::string_view ioError = "ioError";
    // A queue's word that one of its items failed.
    static constexpr std::string_view itemError = "itemError";

    LoadEvent(std::string_view type, Loader* loader, std::string text = {})
        : Event(type)
        , loader(loader)
        , text(std::move(text)) {}

    Loader* loader;
    std::string text;
};

} // namespace runtime
