#pragma once

#include <string_view>

namespace orvex {

// One row of the specials table: the id the wire carries, the constant's
// name and the graphic's address (without the art file's extension).
struct Special {
    int id = 0;
    std::string_view name;
    std::string_view url;
};

} // namespace orvex
