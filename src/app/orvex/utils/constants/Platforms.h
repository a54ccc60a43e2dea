#pragma once

#include <string_view>

namespace orvex {

// The account platforms a login can go through.
struct Platforms {
    static constexpr std::string_view GOOGLE = "GOOGLE";
    static constexpr std::string_view ORVEX = "ORVEX";
    static constexpr std::string_view FACEBOOK = "FACEBOOK";
};

} // namespace orvex
