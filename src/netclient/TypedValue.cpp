#include "netclient/TypedValue.h"

#include <array>

namespace netclient {

ValueType TypedValue::type() const {
    // Same order as the alternatives of Storage.
    static constexpr std::array<ValueType, std::variant_size_v<Storage>> byIndex = {
        ValueType::Bool,      ValueType::Byte,     ValueType::Short,     ValueType::Int,
        ValueType::Long,      ValueType::Float,    ValueType::Double,    ValueType::Text,
        ValueType::TextArray, ValueType::IntArray, ValueType::LongArray, ValueType::DoubleArray,
        ValueType::Object,    ValueType::Array};
    return byIndex[storage_.index()];
}

} // namespace netclient
