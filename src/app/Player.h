#pragma once

#include "orvex/objects/PlayerSkill.h"
#include "orvex/objects/UserInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runtime {
class Node;
}

namespace app {

// One seat of a match: who sits there, how the seat's pieces look and what
// the seat has scored. Two are made at every match set-up.
class Player {
public:
    static constexpr std::uint32_t seatColor0 = 0xFF6699;
    static constexpr std::uint32_t seatColor1 = 0x33CCFF;

    explicit Player(int num)
        : NUM(num) {}

    // The colour of a seat without a colour of its own.
    static std::uint32_t seatColor(int seat) { return seat == 1 ? seatColor1 : seatColor0; }

    // Back to rest for the seat's next match; the colour and who sat there stay.
    void die();

    int NUM = 0;
    std::string NICKNAME;
    double FACEID = -1;
    std::uint32_t faceColor = seatColor0;
    bool zibSkinWithFace = false;
    // Makes one instance of the seat's skin class; empty without a skin.
    std::function<std::shared_ptr<runtime::Node>()> zibSkinClass;
    std::string zibSkinName;
    bool zibEqualSkin = false;
    int matchPoints = 0;
    int matchZib = 0;
    // The seat's benefits at the start; none when it has none.
    std::optional<std::vector<orvex::Benefit>> benefits;
    // The seat's skills from its bag, in the bag's order.
    std::vector<orvex::PlayerSkill> skills;
    // The seated user as first seen in this match.
    std::optional<orvex::UserInfo> itemData;
};

} // namespace app
