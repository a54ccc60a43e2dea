#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

namespace server {

// Server user ids travel as a byte in some match messages, so they stay in
// 1..127; a freed id is handed out again, lowest first.
class UserIdPool {
public:
    static constexpr int first = 1;
    static constexpr int last = 127;

    std::optional<int> acquire();
    // Releasing an id that is not in use changes nothing.
    void release(int id);
    int inUse() const { return static_cast<int>(used_.count()); }

private:
    std::bitset<last + 1> used_;
};

} // namespace server
