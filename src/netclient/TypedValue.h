#pragma once

#include "netclient/TypedArray.h"
#include "netclient/TypedObject.h"
#include "netclient/ValueType.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace netclient {

// One value of a typed object or array. The C++ type held decides the kind,
// so an int never silently becomes a long on the way through the wire.
class TypedValue {
public:
    using Storage = std::variant<bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t, float, double,
                                 std::string, std::vector<std::string>, std::vector<std::int32_t>,
                                 std::vector<std::int64_t>, std::vector<double>, TypedObject, TypedArray>;

    TypedValue()
        : storage_(false) {}
    explicit TypedValue(Storage storage)
        : storage_(std::move(storage)) {}
    TypedValue(TypedObject object)
        : storage_(std::move(object)) {}
    TypedValue(TypedArray array)
        : storage_(std::move(array)) {}
    TypedValue(std::string text)
        : storage_(std::move(text)) {}
    TypedValue(const char* text)
        : storage_(std::string(text)) {}

    static TypedValue ofBool(bool v) { return TypedValue(Storage(v)); }
    static TypedValue ofByte(std::int8_t v) { return TypedValue(Storage(v)); }
    static TypedValue ofShort(std::int16_t v) { return TypedValue(Storage(v)); }
    static TypedValue ofInt(std::int32_t v) { return TypedValue(Storage(v)); }
    static TypedValue ofLong(std::int64_t v) { return TypedValue(Storage(v)); }
    static TypedValue ofFloat(float v) { return TypedValue(Storage(v)); }
    static TypedValue ofDouble(double v) { return TypedValue(Storage(v)); }

    ValueType type() const;
    const Storage& storage() const { return storage_; }

    // nullptr when the value is of another kind.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&storage_);
    }

    bool operator==(const TypedValue& other) const { return storage_ == other.storage_; }

private:
    Storage storage_;
};

} // namespace netclient
