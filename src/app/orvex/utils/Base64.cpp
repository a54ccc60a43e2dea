/*
 * Converts bytes to Base64 text and back. Encoding packs three bytes into a 24-bit number and
 * writes it as four 6-bit letters, padding a short last group. Decoding looks each character up in
 * a table built at compile time from the same alphabet, and gives out each byte as soon as its
 * bits are complete. Characters without a value are passed over, so broken text yields its
 * readable bytes and at most a warning.
 */
#include "orvex/utils/Base64.h"

#include "runtime/core/Log.h"

#include <array>
#include <string>

namespace orvex {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char pad = '=';

// Inverts the alphabet: the entry for a letter is its 6-bit value, and -1 marks a byte outside it.
// With 256 entries any unsigned char is a valid index.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> decodeTable = makeDecodeTable();

bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string Base64::encode(std::span<const std::uint8_t> data) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    // 0, 1 or 2 bytes remain. One byte fills two letters and two pads ("M" becomes "TQ=="), two
    // bytes fill three letters and one pad ("Ma" becomes "TWE=").
    const std::size_t rest = data.size() - i;
    if (rest == 1) {
        const std::uint32_t n = data[i] << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += pad;
        out += pad;
    } else if (rest == 2) {
        const std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += pad;
    }
    return out;
}

std::string Base64::encode(std::string_view data) {
    return encode(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::vector<std::uint8_t> Base64::decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    // An upper bound also for unpadded text: 7 characters give at most 3 + 2 = 5 bytes.
    out.reserve(text.size() / 4 * 3 + 2);
    std::array<int, 4> group{};
    std::size_t place = 0;
    std::size_t skipped = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == pad && place >= 2) {
            break; // anything after the pad of a group is not part of the payload
        }
        const int value = decodeTable[c];
        if (value < 0) {
            // Blanks, as in wrapped text, and a pad too early to end a group are skipped without
            // being counted.
            skipped += (c != pad && !isBlank(c)) ? 1 : 0;
            continue;
        }
        group[place++] = value;
        // Two letters hold 12 bits, enough for the first byte. "TWE" has the values 19, 22, 4: 19
        // << 2 | 22 >> 4 is 77 ("M"), then 6 << 4 | 4 >> 2 is 97 ("a"), so a missing pad loses
        // nothing. A single leftover letter has only 6 bits and adds no byte.
        if (place == 2) {
            out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
        } else if (place == 3) {
            out.push_back(static_cast<std::uint8_t>(((group[1] & 0xF) << 4) | (group[2] >> 2)));
        } else if (place == 4) {
            out.push_back(static_cast<std::uint8_t>(((group[2] & 0x3) << 6) | group[3]));
            place = 0;
        }
    }
    if (skipped > 0) {
        runtime::Log::warn("Base64", "decode",
                           std::to_string(skipped) + " characters outside the alphabet skipped");
    }
    return out;
}

} // namespace orvex
