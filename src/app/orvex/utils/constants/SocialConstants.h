#pragma once

#include <string_view>

namespace orvex {

// The social network as the game server knows it.
struct SocialConstants {
    static constexpr std::string_view SOCIAL_FACEBOOK = "fb";
    static constexpr int SOCIAL_FACEBOOK_ID = 1;
    static constexpr int SEND_GIFTS_ACTION_ID = 1;
};

} // namespace orvex
