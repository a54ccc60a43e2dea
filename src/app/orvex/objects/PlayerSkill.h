#pragma once

#include <cstdint>
#include <string>

namespace orvex {

// One skill of a seat, made from a bag item.
struct PlayerSkill {
    // The owned item's id; the special's id (0 to 10) once it is selected.
    std::int64_t id = 0;
    // The graphic's base name, such as "wololoAll".
    std::string name;
    // The graphic's address as the bag gives it.
    std::string url;
    std::int64_t remUses = 0;
    // The energy one use costs.
    int energy = 0;
};

} // namespace orvex
