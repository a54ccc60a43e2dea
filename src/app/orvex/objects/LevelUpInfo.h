#pragma once

#include <string>

namespace orvex {

// A level the player has just reached, for the level-up pop-up.
struct LevelUpInfo {
    int level = 0;
    std::string title;
    std::string desc;

    bool operator==(const LevelUpInfo&) const = default;
};

} // namespace orvex
