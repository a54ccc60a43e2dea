#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace netclient {

// Appends big-endian numbers and raw bytes; the counterpart of WireReader.
class WireWriter {
public:
    void writeU8(std::uint8_t value) { bytes_.push_back(value); }
    void writeU16(std::uint16_t value);
    void writeU32(std::uint32_t value);
    void writeU64(std::uint64_t value);
    void writeBytes(std::string_view bytes);

    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace netclient
