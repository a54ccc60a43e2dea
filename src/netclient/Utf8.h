#pragma once

#include <string_view>

namespace netclient {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Both peers check texts against the same rule so neither can pass the other
// something a display or a database would read differently.
class Utf8 {
public:
    static bool isValid(std::string_view text);
};

} // namespace netclient
