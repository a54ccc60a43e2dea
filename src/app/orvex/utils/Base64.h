#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// Standard-alphabet Base64 with padding. Decoding is deliberately lenient
// (it never fails) because the texts it reads come from outside and a
// half-readable payload is still worth its readable part.
class Base64 {
public:
    static std::string encode(std::span<const std::uint8_t> data);
    static std::string encode(std::string_view data);
    static std::vector<std::uint8_t> decode(std::string_view text);
};

} // namespace orvex
