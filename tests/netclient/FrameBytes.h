/*
 * Appends raw values to a byte vector through chained calls, widening from u8 to u16 to u32 with
 * the high byte first, so u32(258) adds 00 00 01 02.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace netclient::test {

// Hand-written wire bytes, so malformed frames can be spelled out exactly.
class FrameBytes {
public:
    FrameBytes& u8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    FrameBytes& u16(std::uint16_t v) {
        return u8(static_cast<std::uint8_t>(v >> 8)).u8(static_cast<std::uint8_t>(v));
    }
    FrameBytes& u32(std::uint32_t v) {
        return u16(static_cast<std::uint16_t>(v >> 16)).u16(static_cast<std::uint16_t>(v));
    }
    FrameBytes& raw(std::initializer_list<std::uint8_t> v) {
        bytes_.insert(bytes_.end(), v);
        return *this;
    }
    // Writes a two-byte length and then the characters without their closing zero, so key("a")
    // gives 00 01 61.
    FrameBytes& key(const char* k) {
        std::vector<std::uint8_t> chars;
        for (const char* p = k; *p; ++p) {
            chars.push_back(static_cast<std::uint8_t>(*p));
        }
        u16(static_cast<std::uint16_t>(chars.size()));
        bytes_.insert(bytes_.end(), chars.begin(), chars.end());
        return *this;
    }
    // The object tag and its entry count.
    FrameBytes& object(std::uint32_t entries) { return u8(0x0D).u32(entries); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // The payload with its length header in front.
    std::vector<std::uint8_t> framed() const {
        // A second builder takes the header, so the payload stays as it was and can be framed
        // again. The header counts the payload alone: nine bytes get 00 00 00 09 in front and come
        // out as thirteen.
        FrameBytes out;
        out.u32(static_cast<std::uint32_t>(bytes_.size()));
        out.bytes_.insert(out.bytes_.end(), bytes_.begin(), bytes_.end());
        return out.bytes_;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace netclient::test
