#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// One owned item of a seat's bag. Which fields are set depends on the
// item's kind, the first of its "types".
struct BagItem {
    std::int64_t id = 0;
    std::string kind;
    std::optional<std::string> name;
    std::optional<std::string> graph;
    std::optional<std::string> desc;
    // The first benefit's type; for a skill the text "skill" is its kind.
    std::optional<int> type;
    std::optional<int> energy;
    std::optional<std::int64_t> remUses;

    // A skill the match can use.
    bool isMatchSkill() const { return kind == "skill" && desc == "zib.skill"; }
};

// One seat's bag, its items in the order received.
struct SpecialBag {
    int seat = -1;
    std::vector<BagItem> inv;
};

} // namespace orvex
