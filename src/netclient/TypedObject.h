#pragma once

#include "netclient/ValueType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netclient {

class TypedArray;
class TypedValue;

// The key/value object every request and answer carries. Keys keep the order
// in which they were put, which is the order they travel and are printed in.
//
// The get* readers never fail: an absent key or a value of another kind gives
// the fallback and is reported through the read reporter, so a peer that
// sends something unexpected is visible in the log instead of undefined.
// Callers that expect a key to be optional ask has() or typeOf() first.
class TypedObject {
public:
    using ReadReporter = std::function<void(std::string_view key, std::string_view problem)>;

    TypedObject();
    TypedObject(const TypedObject& other);
    TypedObject(TypedObject&& other) noexcept;
    TypedObject& operator=(const TypedObject& other);
    TypedObject& operator=(TypedObject&& other) noexcept;
    ~TypedObject();

    // A key put again keeps its place and takes the new value.
    void put(std::string_view key, TypedValue value);
    void putBool(std::string_view key, bool value);
    void putByte(std::string_view key, std::int8_t value);
    void putShort(std::string_view key, std::int16_t value);
    void putInt(std::string_view key, std::int32_t value);
    void putLong(std::string_view key, std::int64_t value);
    void putFloat(std::string_view key, float value);
    void putDouble(std::string_view key, double value);
    void putText(std::string_view key, std::string value);
    void putTextArray(std::string_view key, std::vector<std::string> value);
    void putIntArray(std::string_view key, std::vector<std::int32_t> value);
    void putLongArray(std::string_view key, std::vector<std::int64_t> value);
    void putDoubleArray(std::string_view key, std::vector<double> value);
    void putObject(std::string_view key, TypedObject value);
    void putArray(std::string_view key, TypedArray value);
    bool remove(std::string_view key);

    bool has(std::string_view key) const;
    std::optional<ValueType> typeOf(std::string_view key) const;
    const std::vector<std::string>& keys() const { return keys_; }
    std::size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    // The raw value, nullptr when absent; no report.
    const TypedValue* find(std::string_view key) const;

    bool getBool(std::string_view key, bool fallback = false) const;
    std::int8_t getByte(std::string_view key, std::int8_t fallback = 0) const;
    std::int16_t getShort(std::string_view key, std::int16_t fallback = 0) const;
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    std::int64_t getLong(std::string_view key, std::int64_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getText(std::string_view key, std::string_view fallback = {}) const;
    // Containers come back by reference; an empty one stands in for a miss.
    const std::vector<std::string>& getTextArray(std::string_view key) const;
    const std::vector<std::int32_t>& getIntArray(std::string_view key) const;
    const std::vector<std::int64_t>& getLongArray(std::string_view key) const;
    const std::vector<double>& getDoubleArray(std::string_view key) const;
    const TypedObject& getObject(std::string_view key) const;
    const TypedArray& getArray(std::string_view key) const;
    // Any of byte, short, int and long, widened: the same id travels as a
    // byte in one answer and as an int in another.
    std::optional<std::int64_t> findInteger(std::string_view key) const;

    bool operator==(const TypedObject& other) const;

    // One reporter for the process; the client library points it at the log.
    static void setReadReporter(ReadReporter reporter);

private:
    template <class T>
    const T* read(std::string_view key, ValueType type) const;
    std::optional<std::size_t> indexOf(std::string_view key) const;
    void rebuildIndex();

    // Small objects, the usual case, are searched in order; large ones (a
    // peer may send many keys) get an index so decoding stays linear.
    static constexpr std::size_t indexThreshold = 16;

    std::vector<std::string> keys_;
    std::vector<TypedValue> values_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

} // namespace netclient
