/*
 * Turns engine output into uniform draws; a non-positive bound consumes none.
 */
#include "server/match/SeededRandom.h"

namespace server::match {

int SeededRandom::below(int bound) {
    if (bound <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

} // namespace server::match
