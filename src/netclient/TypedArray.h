#pragma once

#include "netclient/ValueType.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace netclient {

class TypedValue;

// An ordered list of typed values of any mix of kinds, as answers carry them
// (a list of rows, a list of lists of cells).
class TypedArray {
public:
    TypedArray();
    TypedArray(const TypedArray& other);
    TypedArray(TypedArray&& other) noexcept;
    TypedArray& operator=(const TypedArray& other);
    TypedArray& operator=(TypedArray&& other) noexcept;
    ~TypedArray();

    void add(TypedValue value);
    std::size_t size() const;
    bool empty() const;
    // nullptr past the end, so a short list from a peer is never undefined.
    const TypedValue* at(std::size_t index) const;
    std::optional<ValueType> typeAt(std::size_t index) const;
    const std::vector<TypedValue>& items() const { return items_; }

    bool operator==(const TypedArray& other) const;

private:
    std::vector<TypedValue> items_;
};

} // namespace netclient
