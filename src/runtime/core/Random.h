#pragma once

namespace runtime {

// The one source of chance in the app, injected so that tests can fix room
// names, delays and picks.
class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

} // namespace runtime
