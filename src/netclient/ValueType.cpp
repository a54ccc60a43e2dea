/*
 * Turns a wire tag into a readable name made of string literals, so the returned view stays valid
 * for the life of the program.
 */
#include "netclient/ValueType.h"

namespace netclient {

std::string_view valueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Bool:
        return "bool";
    case ValueType::Byte:
        return "byte";
    case ValueType::Short:
        return "short";
    case ValueType::Int:
        return "int";
    case ValueType::Long:
        return "long";
    case ValueType::Float:
        return "float";
    case ValueType::Double:
        return "double";
    case ValueType::Text:
        return "text";
    case ValueType::TextArray:
        return "text array";
    case ValueType::IntArray:
        return "int array";
    case ValueType::LongArray:
        return "long array";
    case ValueType::DoubleArray:
        return "double array";
    case ValueType::Object:
        return "object";
    case ValueType::Array:
        return "array";
    }
    // Reached for a number outside the enumerators, such as 0x0F cast from a byte, since the
    // switch has no default.
    return "unknown";
}

} // namespace netclient
