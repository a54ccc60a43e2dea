/*
 * Fills a friend record in one call and renders it as short log text.
 */
#include "orvex/objects/MyFriendObject.h"

#include <sstream>

namespace orvex {

void MyFriendObject::init(std::string nick, double points, double coinsValue, double facebookIdValue,
                          bool isOnline, std::string img, std::string nomValue, int levelValue,
                          int achievementValue, bool playing, std::string skin) {
    // Every field is overwritten, so an argument left out resets its field to the default instead
    // of keeping the old value.
    nickname = std::move(nick);
    score = points;
    coins = coinsValue;
    facebookId = facebookIdValue;
    online = isOnline;
    image = std::move(img);
    nom = std::move(nomValue);
    level = levelValue;
    achievement = achievementValue;
    isPlaying = playing;
    zibSkin = std::move(skin);
}

std::string MyFriendObject::toString() const {
    std::ostringstream out;
    // Default stream precision applies: a score of 1234567 prints as 1.23457e+06.
    out << ' ' << nickname << ':' << score;
    return out.str();
}

} // namespace orvex
