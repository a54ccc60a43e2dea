#pragma once

#include "runtime/core/Random.h"

#include <cstdint>
#include <random>

namespace runtime {

// The default source: a 64-bit Mersenne Twister, the same sequence for the
// same seed on every run.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = std::random_device{}());
    double next() override;
    void seed(std::uint64_t value);

private:
    std::mt19937_64 engine_;
};

} // namespace runtime
