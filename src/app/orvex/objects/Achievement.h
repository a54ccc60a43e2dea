#pragma once

#include <optional>
#include <string>

namespace orvex {

// One achievement in any of its three forms; a form leaves the fields it
// does not carry at their defaults.
struct Achievement {
    std::string id;
    bool achieved = false;
    // Absent when the server sends no picture: readers show a placeholder.
    std::optional<std::string> image;
    int points = 0;
    std::string title;
    std::string desc;
    std::string anim;
    bool done = false;
};

} // namespace orvex
