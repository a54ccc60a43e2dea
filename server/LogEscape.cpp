/*
 * Rewrites text so that it stays on one log line, within a size limit. escapeForLog walks the
 * input and asks escapeAt about each position: a result above 0 means an escape was written and
 * that many input bytes are done, while 0 makes the loop copy the character itself.
 */
#include "server/LogEscape.h"

#include <array>

namespace server {

namespace {

// Writes a fixed number of digits, highest first, padded with zeros: 0x1B with two digits and the
// prefix \x gives \x1b.
void appendHex(std::string& out, std::string_view prefix, unsigned value, int digits) {
    static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out.append(prefix);
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out.push_back(hex[(value >> shift) & 0xF]);
    }
}

// How many bytes at text[i] form one escaped unit, with its escape; 0 when
// the byte stands for itself.
std::size_t escapeAt(std::string_view text, std::size_t i, std::string& out) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Reads ahead without passing the end: a missing byte counts as 0, which none of the ranges
    // below accept.
    const auto next = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    switch (byte) {
    case '\n':
        out.append("\\n");
        return 1;
    case '\r':
        out.append("\\r");
        return 1;
    case '\t':
        out.append("\\t");
        return 1;
    // Doubled so that a backslash followed by n in the input cannot be mistaken for an escaped
    // line break.
    case '\\':
        out.append("\\\\");
        return 1;
    default:
        break;
    }
    if (byte < 0x20 || byte == 0x7F) {
        appendHex(out, "\\x", byte, 2);
        return 1;
    }
    if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) { // C1 controls, U+0080..U+009F
        appendHex(out, "\\u", next(1), 4);
        return 2;
    }
    const unsigned third = next(2);
    const bool embedding = byte == 0xE2 && next(1) == 0x80 && third >= 0xAA && third <= 0xAE; // U+202A..E
    const bool isolate = byte == 0xE2 && next(1) == 0x81 && third >= 0xA6 && third <= 0xA9;   // U+2066..9
    if (embedding || isolate) {
        // Rebuilds the code point from the last byte: E2 80 AE gives 0x2000 + 0xAE - 0x80 =
        // 0x202E, and E2 81 A6 gives 0x2040 + 0xA6 - 0x80 = 0x2066.
        appendHex(out, "\\u", (embedding ? 0x2000u : 0x2040u) + third - 0x80u, 4);
        return 3;
    }
    return 0;
}

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string escapeForLog(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 8);
    std::size_t i = 0;
    // The limit counts output, not input: three line breaks with maxBytes 4 give two escapes of
    // two bytes each, then the note that 1 byte is left. That note comes on top of the limit.
    while (i < text.size() && out.size() < maxBytes) {
        const auto used = escapeAt(text, i, out);
        if (used > 0) {
            i += used;
            continue;
        }
        // A whole character at a time, so a cut never splits one.
        std::size_t end = i + 1;
        while (end < text.size() && continuation(text[end])) {
            ++end;
        }
        out.append(text.substr(i, end - i));
        i = end;
    }
    if (i < text.size()) {
        out.append("...(").append(std::to_string(text.size() - i)).append(" more bytes)");
    }
    return out;
}

} // namespace server
