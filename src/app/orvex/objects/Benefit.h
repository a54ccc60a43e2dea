#pragma once

#include <optional>
#include <string>

namespace orvex {

// A benefit of a user or of an owned item, such as "zib.skin" with the
// skin's art or "zib.color" with the colour's name. Which value it carries
// follows its type: 1 graph, 2 intval, 3 strval; any other type carries none.
struct Benefit {
    std::string desc;
    int type = 0;
    std::optional<std::string> graph;
    std::optional<int> intval;
    std::optional<std::string> strval;
};

} // namespace orvex
