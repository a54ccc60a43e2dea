/*
 * A named network interface with an active flag, compared by value.
 */
#pragma once

#include <string>

namespace runtime {

struct NetworkInterface {
    std::string name;
    bool active = false;

    bool operator==(const NetworkInterface&) const = default;
};

} // namespace runtime
