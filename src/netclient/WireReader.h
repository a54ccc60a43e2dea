#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace netclient {

// Reads big-endian numbers and length-prefixed bytes from a buffer of known
// size. Every read is checked against what is left; a read that does not fit
// takes nothing and marks the reader as overrun, so a truncated value can
// never reach past the end of the buffer.
class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    bool readU8(std::uint8_t& out);
    bool readU16(std::uint16_t& out);
    bool readU32(std::uint32_t& out);
    bool readU64(std::uint64_t& out);
    bool readBytes(std::size_t count, std::string& out);

    std::size_t remaining() const { return bytes_.size() - offset_; }
    std::size_t offset() const { return offset_; }
    bool overrun() const { return overrun_; }

private:
    bool take(std::size_t count, const std::uint8_t*& at);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    bool overrun_ = false;
};

} // namespace netclient
