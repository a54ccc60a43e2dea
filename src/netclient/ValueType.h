#pragma once

#include <cstdint>
#include <string_view>

namespace netclient {

// The kinds of value a typed object can hold. The numbers are the wire tags,
// so they never change once a peer speaks them.
enum class ValueType : std::uint8_t {
    Bool = 0x01,
    Byte = 0x02,
    Short = 0x03,
    Int = 0x04,
    Long = 0x05,
    Float = 0x06,
    Double = 0x07,
    Text = 0x08,
    TextArray = 0x09,
    IntArray = 0x0A,
    LongArray = 0x0B,
    DoubleArray = 0x0C,
    Object = 0x0D,
    Array = 0x0E,
};

std::string_view valueTypeName(ValueType type);

} // namespace netclient
