/*
 * Resets a seat in place by zeroing scores and emptying its skin, benefits and skills.
 */
#include "Player.h"

namespace app {

void Player::die() {
    zibSkinWithFace = false;
    zibSkinClass = nullptr;
    zibSkinName.clear();
    zibEqualSkin = false;
    matchPoints = 0;
    matchZib = 0;
    benefits.reset();
    skills.clear();
    itemData.reset();
}

} // namespace app
