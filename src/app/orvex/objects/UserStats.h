#pragma once

namespace orvex {

// The player's figures the user-info panel shows.
struct UserStats {
    int points = 0;
    int level = 0;
    int percent = 0;
    int gp = 0;
    int gw = 0;
    int rk = 0;
};

} // namespace orvex
