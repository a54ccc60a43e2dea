/*
 * Replays its list by stepping an index that wraps to the start; an empty list gives 0 each time.
 */
#include "runtime/core/SequenceRandom.h"

#include "runtime/core/Log.h"

#include <algorithm>

namespace runtime {

SequenceRandom::SequenceRandom(std::vector<double> values)
    : values_(std::move(values)) {
    for (double& value : values_) {
        // Written as a negated range test so that NaN, which fails every comparison, is replaced
        // too.
        if (!(value >= 0.0 && value < 1.0)) {
            Log::warn("SequenceRandom", "construct", "value outside [0, 1) replaced by 0");
            value = 0.0;
        }
    }
}

double SequenceRandom::next() {
    if (values_.empty()) {
        return 0.0;
    }
    const double value = values_[index_];
    index_ = (index_ + 1) % values_.size();
    return value;
}

} // namespace runtime
