#pragma once

#include <string>

namespace orvex {

// One of the player's server friends, found and replaced by nickname.
class MyFriendObject {
public:
    std::string nickname;
    double score = 0;
    int level = 0;
    int achievement = 0;
    double coins = 0;
    double facebookId = 0;
    bool online = false;
    std::string image;
    std::string nom;
    bool isPlaying = false;
    std::string zibSkin;

    // Callers pass by position, so the order (coins third, level after nom) is the interface.
    void init(std::string nick = "", double points = 0, double coinsValue = 0, double facebookIdValue = 0,
              bool isOnline = false, std::string img = "", std::string nomValue = "", int levelValue = 0,
              int achievementValue = 0, bool playing = false, std::string skin = "");
    // For the log only.
    std::string toString() const;
};

} // namespace orvex
