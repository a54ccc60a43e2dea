#pragma once

#include "orvex/objects/Benefit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// How a seat looks and starts, read once from its benefits: the skin file
// it wears, its face colour and its energy. What a benefit does not give,
// the seat's own defaults give.
struct SeatBenefits {
    static constexpr int defaultEnergy = 30;

    // The skin's file address, as the server named it; none without a skin.
    std::optional<std::string> skin;
    std::uint32_t faceColor = 0;
    int energy = defaultEnergy;

    // In list order; a later benefit of a kind wins over an earlier one.
    static SeatBenefits read(const std::vector<Benefit>& benefits, int seat);
};

} // namespace orvex
