#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// Names as people read them, through ICU: one form per name for comparing
// (NFC and Unicode case folding, so "Ñandú", "ÑANDÚ" and a decomposed
// "ñandú" are one name), and the characters a name may not hold.
class NameForms {
public:
    // The form two names share exactly when they read alike.
    static std::string key(std::string_view utf8);
    // Characters (code points) after composition.
    static std::size_t length(std::string_view utf8);
    // No control, format (bidirectional, zero-width), separator, private or
    // unassigned characters, and not only blanks.
    static bool printable(std::string_view utf8);
};

} // namespace server
