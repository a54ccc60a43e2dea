#pragma once

#include "runtime/core/Random.h"

#include <cstddef>
#include <vector>

namespace runtime {

// Hands out a fixed list of values in turn, starting over at its end, so a
// test can say exactly which "random" numbers the code sees.
class SequenceRandom : public Random {
public:
    explicit SequenceRandom(std::vector<double> values);
    double next() override;

private:
    std::vector<double> values_;
    std::size_t index_ = 0;
};

} // namespace runtime
