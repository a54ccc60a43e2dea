#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// Text from outside made safe for one log line: control characters (C0,
// DEL, C1), bidirectional overrides and the backslash shown as escapes, so
// a value can neither start a forged line nor move the terminal's cursor;
// cut at maxBytes (on a character boundary) with the number of bytes left out.
std::string escapeForLog(std::string_view text, std::size_t maxBytes);

} // namespace server
