/*
 * Decodes big-endian numbers and raw bytes by moving one offset through the buffer; a failed read
 * leaves its output and the offset untouched, while the overrun mark stays set.
 */
#include "netclient/WireReader.h"

namespace netclient {

bool WireReader::take(std::size_t count, const std::uint8_t*& at) {
    // Comparing with what is left, instead of adding count to the offset, cannot overflow for a
    // huge count.
    if (count > remaining()) {
        overrun_ = true;
        return false;
    }
    at = bytes_.data() + offset_;
    offset_ += count;
    return true;
}

bool WireReader::readU8(std::uint8_t& out) {
    const std::uint8_t* at = nullptr;
    if (!take(1, at)) {
        return false;
    }
    out = at[0];
    return true;
}

bool WireReader::readU16(std::uint16_t& out) {
    const std::uint8_t* at = nullptr;
    if (!take(2, at)) {
        return false;
    }
    // The bytes 0x12 0x34 give 0x1234.
    out = static_cast<std::uint16_t>((at[0] << 8) | at[1]);
    return true;
}

bool WireReader::readU32(std::uint32_t& out) {
    const std::uint8_t* at = nullptr;
    if (!take(4, at)) {
        return false;
    }
    out = (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
    return true;
}

bool WireReader::readU64(std::uint64_t& out) {
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    // All eight bytes are checked first; otherwise with six left the high half would be consumed
    // before the low half failed.
    if (remaining() < 8) {
        overrun_ = true;
        return false;
    }
    readU32(high);
    readU32(low);
    out = (std::uint64_t{high} << 32) | low;
    return true;
}

bool WireReader::readBytes(std::size_t count, std::string& out) {
    const std::uint8_t* at = nullptr;
    if (!take(count, at)) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(at), count);
    return true;
}

} // namespace netclient
