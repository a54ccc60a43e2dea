#pragma once

#include "orvex/objects/Benefit.h"

#include <string>
#include <vector>

namespace orvex {

// A server user as the lobby reads its variables.
struct UserInfo {
    bool imPlaying = false;
    std::string name;
    double facebookID = -1;
    int coins = 0;
    int points = 0;
    int credits = 0;
    int level = 0;
    std::vector<int> achievements;
    int percent = 0;
    int privilegeId = 0;
    std::string crossPromotion = "quandrix";
    std::string nickName;
    int id = 0;
    int gp = 0;
    int gw = 0;
    int rk = 0;
    // From the user variable "ben", in wire order; empty when the user has none.
    std::vector<Benefit> benefits;
};

} // namespace orvex
