#pragma once

namespace server::match {

// The one source of chance of the match's computer player, injected so that
// tests and benchmarks replay the same games.
class Random {
public:
    virtual ~Random() = default;
    // A whole number from 0 to bound - 1; 0 when bound is 0 or less.
    virtual int below(int bound) = 0;
};

} // namespace server::match
