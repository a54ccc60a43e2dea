#include "netclient/TypedArray.h"

#include "netclient/TypedValue.h"

namespace netclient {

TypedArray::TypedArray() = default;
TypedArray::TypedArray(const TypedArray& other) = default;
TypedArray::TypedArray(TypedArray&& other) noexcept = default;
TypedArray& TypedArray::operator=(const TypedArray& other) = default;
TypedArray& TypedArray::operator=(TypedArray&& other) noexcept = default;
TypedArray::~TypedArray() = default;

std::size_t TypedArray::size() const {
    return items_.size();
}

bool TypedArray::empty() const {
    return items_.empty();
}

void TypedArray::add(TypedValue value) {
    items_.push_back(std::move(value));
}

const TypedValue* TypedArray::at(std::size_t index) const {
    return index < items_.size() ? &items_[index] : nullptr;
}

std::optional<ValueType> TypedArray::typeAt(std::size_t index) const {
    if (index >= items_.size()) {
        return std::nullopt;
    }
    return items_[index].type();
}

bool TypedArray::operator==(const TypedArray& other) const {
    return items_ == other.items_;
}

} // namespace netclient
