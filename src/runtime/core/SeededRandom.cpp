#include "runtime/core/SeededRandom.h"

namespace runtime {

SeededRandom::SeededRandom(std::uint64_t seed)
    : engine_(seed) {}

double SeededRandom::next() {
    // The top 53 bits make every double in [0, 1) equally likely and never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void SeededRandom::seed(std::uint64_t value) {
    engine_.seed(value);
}

} // namespace runtime
