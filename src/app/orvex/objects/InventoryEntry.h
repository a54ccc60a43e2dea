#pragma once

#include "orvex/objects/Benefit.h"
#include "orvex/objects/StoreItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// An owned item and its use. The optional fields are absent when the
// server sent them empty or 0: an entry with no uses left has no remUses.
struct InventoryEntry {
    bool beingused = false;
    bool canbeused = false;
    int order = 0;
    std::int64_t id = 0;
    std::optional<std::int64_t> duration;
    std::optional<std::int64_t> expiration;
    std::optional<std::int64_t> remTime;
    std::optional<std::int64_t> remUses;
    std::optional<std::string> area;
    std::optional<std::vector<Benefit>> ben;
    StoreItem item;
};

} // namespace orvex
