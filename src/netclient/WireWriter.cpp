/*
 * Appends numbers highest byte first, the order WireReader expects, growing one vector.
 */
#include "netclient/WireWriter.h"

namespace netclient {

void WireWriter::writeU16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

void WireWriter::writeU32(std::uint32_t value) {
    // Shifts run 24, 16, 8, 0, so 0x01020304 is stored as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void WireWriter::writeU64(std::uint64_t value) {
    // The high half goes first, as readU64 takes it.
    writeU32(static_cast<std::uint32_t>(value >> 32));
    writeU32(static_cast<std::uint32_t>(value));
}

void WireWriter::writeBytes(std::string_view bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

} // namespace netclient
