#include "netclient/TypedObject.h"

#include "netclient/TypedValue.h"

#include <string>

namespace netclient {

namespace {

TypedObject::ReadReporter& reporter() {
    static TypedObject::ReadReporter instance;
    return instance;
}

void report(std::string_view key, std::string_view problem) {
    if (reporter()) {
        reporter()(key, problem);
    }
}

} // namespace

TypedObject::TypedObject() = default;
TypedObject::TypedObject(const TypedObject& other) = default;
TypedObject::TypedObject(TypedObject&& other) noexcept = default;
TypedObject& TypedObject::operator=(const TypedObject& other) = default;
TypedObject& TypedObject::operator=(TypedObject&& other) noexcept = default;
TypedObject::~TypedObject() = default;

void TypedObject::setReadReporter(ReadReporter newReporter) {
    reporter() = std::move(newReporter);
}

std::optional<std::size_t> TypedObject::indexOf(std::string_view key) const {
    if (index_.empty()) {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] == key) {
                return i;
            }
        }
        return std::nullopt;
    }
    auto it = index_.find(key);
    if (it == index_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void TypedObject::rebuildIndex() {
    index_.clear();
    if (keys_.size() <= indexThreshold) {
        return;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        index_.emplace(keys_[i], i);
    }
}

void TypedObject::put(std::string_view key, TypedValue value) {
    if (auto at = indexOf(key)) {
        values_[*at] = std::move(value);
        return;
    }
    keys_.emplace_back(key);
    values_.push_back(std::move(value));
    if (!index_.empty()) {
        index_.emplace(std::string(key), keys_.size() - 1);
    } else if (keys_.size() > indexThreshold) {
        rebuildIndex();
    }
}

void TypedObject::putBool(std::string_view key, bool value) {
    put(key, TypedValue::ofBool(value));
}
void TypedObject::putByte(std::string_view key, std::int8_t value) {
    put(key, TypedValue::ofByte(value));
}
void TypedObject::putShort(std::string_view key, std::int16_t value) {
    put(key, TypedValue::ofShort(value));
}
void TypedObject::putInt(std::string_view key, std::int32_t value) {
    put(key, TypedValue::ofInt(value));
}
void TypedObject::putLong(std::string_view key, std::int64_t value) {
    put(key, TypedValue::ofLong(value));
}
void TypedObject::putFloat(std::string_view key, float value) {
    put(key, TypedValue::ofFloat(value));
}
void TypedObject::putDouble(std::string_view key, double value) {
    put(key, TypedValue::ofDouble(value));
}
void TypedObject::putText(std::string_view key, std::string value) {
    put(key, TypedValue(std::move(value)));
}

void TypedObject::putTextArray(std::string_view key, std::vector<std::string> value) {
    put(key, TypedValue(TypedValue::Storage(std::move(value))));
}

void TypedObject::putIntArray(std::string_view key, std::vector<std::int32_t> value) {
    put(key, TypedValue(TypedValue::Storage(std::move(value))));
}

void TypedObject::putLongArray(std::string_view key, std::vector<std::int64_t> value) {
    put(key, TypedValue(TypedValue::Storage(std::move(value))));
}

void TypedObject::putDoubleArray(std::string_view key, std::vector<double> value) {
    put(key, TypedValue(TypedValue::Storage(std::move(value))));
}

void TypedObject::putObject(std::string_view key, TypedObject value) {
    put(key, TypedValue(std::move(value)));
}
void TypedObject::putArray(std::string_view key, TypedArray value) {
    put(key, TypedValue(std::move(value)));
}

bool TypedObject::remove(std::string_view key) {
    auto at = indexOf(key);
    if (!at) {
        return false;
    }
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(*at));
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(*at));
    rebuildIndex();
    return true;
}

bool TypedObject::has(std::string_view key) const {
    return indexOf(key).has_value();
}

std::optional<ValueType> TypedObject::typeOf(std::string_view key) const {
    const TypedValue* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    return value->type();
}

const TypedValue* TypedObject::find(std::string_view key) const {
    auto at = indexOf(key);
    return at ? &values_[*at] : nullptr;
}

template <class T>
const T* TypedObject::read(std::string_view key, ValueType type) const {
    const TypedValue* value = find(key);
    if (!value) {
        report(key, "absent");
        return nullptr;
    }
    const T* typed = value->as<T>();
    if (!typed) {
        report(key, std::string("is ") + std::string(valueTypeName(value->type())) + ", not " +
                        std::string(valueTypeName(type)));
    }
    return typed;
}

bool TypedObject::getBool(std::string_view key, bool fallback) const {
    const bool* v = read<bool>(key, ValueType::Bool);
    return v ? *v : fallback;
}

std::int8_t TypedObject::getByte(std::string_view key, std::int8_t fallback) const {
    const std::int8_t* v = read<std::int8_t>(key, ValueType::Byte);
    return v ? *v : fallback;
}

std::int16_t TypedObject::getShort(std::string_view key, std::int16_t fallback) const {
    const std::int16_t* v = read<std::int16_t>(key, ValueType::Short);
    return v ? *v : fallback;
}

std::int32_t TypedObject::getInt(std::string_view key, std::int32_t fallback) const {
    const std::int32_t* v = read<std::int32_t>(key, ValueType::Int);
    return v ? *v : fallback;
}

std::int64_t TypedObject::getLong(std::string_view key, std::int64_t fallback) const {
    const std::int64_t* v = read<std::int64_t>(key, ValueType::Long);
    return v ? *v : fallback;
}

float TypedObject::getFloat(std::string_view key, float fallback) const {
    const float* v = read<float>(key, ValueType::Float);
    return v ? *v : fallback;
}

double TypedObject::getDouble(std::string_view key, double fallback) const {
    const double* v = read<double>(key, ValueType::Double);
    return v ? *v : fallback;
}

std::string TypedObject::getText(std::string_view key, std::string_view fallback) const {
    const std::string* v = read<std::string>(key, ValueType::Text);
    return v ? *v : std::string(fallback);
}

const std::vector<std::string>& TypedObject::getTextArray(std::string_view key) const {
    static const std::vector<std::string> none;
    const auto* v = read<std::vector<std::string>>(key, ValueType::TextArray);
    return v ? *v : none;
}

const std::vector<std::int32_t>& TypedObject::getIntArray(std::string_view key) const {
    static const std::vector<std::int32_t> none;
    const auto* v = read<std::vector<std::int32_t>>(key, ValueType::IntArray);
    return v ? *v : none;
}

const std::vector<std::int64_t>& TypedObject::getLongArray(std::string_view key) const {
    static const std::vector<std::int64_t> none;
    const auto* v = read<std::vector<std::int64_t>>(key, ValueType::LongArray);
    return v ? *v : none;
}

const std::vector<double>& TypedObject::getDoubleArray(std::string_view key) const {
    static const std::vector<double> none;
    const auto* v = read<std::vector<double>>(key, ValueType::DoubleArray);
    return v ? *v : none;
}

const TypedObject& TypedObject::getObject(std::string_view key) const {
    static const TypedObject none;
    const auto* v = read<TypedObject>(key, ValueType::Object);
    return v ? *v : none;
}

const TypedArray& TypedObject::getArray(std::string_view key) const {
    static const TypedArray none;
    const auto* v = read<TypedArray>(key, ValueType::Array);
    return v ? *v : none;
}

std::optional<std::int64_t> TypedObject::findInteger(std::string_view key) const {
    const TypedValue* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& v) -> std::optional<std::int64_t> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t> ||
                          std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                return v;
            } else {
                return std::nullopt;
            }
        },
        value->storage());
}

bool TypedObject::operator==(const TypedObject& other) const {
    return keys_ == other.keys_ && values_ == other.values_;
}

} // namespace netclient
