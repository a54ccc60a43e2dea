/*
 * Keeps a Mersenne Twister whose state advances with the draws, so equal seeds replay equal
 * sequences.
 */
#pragma once

#include "server/match/Random.h"

#include <cstdint>
#include <random>

namespace server::match {

class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed)
        : engine_(seed) {}
    int below(int bound) override;

private:
    std::mt19937 engine_;
};

} // namespace server::match
