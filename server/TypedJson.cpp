/*
 * Turns a JSON object into a typed one by walking it recursively. toObject() splits each key into
 * name and kind, convert() picks the conversion for that kind, and nested objects lead back to
 * toObject(). Where a key names no kind, defaultKind() derives one from the value. A failure
 * anywhere gives up the whole result: it travels outward as nullopt with a text in error, and each
 * enclosing object puts its key in front.
 */
#include "server/TypedJson.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace server {

namespace {

using netclient::TypedArray;
using netclient::TypedObject;
using netclient::TypedValue;
using json = nlohmann::ordered_json;

// Declared ahead because list() and array() call it for their items while it calls them for whole
// arrays.
std::optional<TypedValue> convert(const json& value, std::string_view kind, std::string& error);

// Converts without ever wrapping or rounding: as a byte, 200 and -129 are both refused, and so is
// 1.0, which JSON parsing keeps as a floating-point number.
template <class T>
std::optional<T> integer(const json& value, std::string& error) {
    if (!value.is_number_integer()) {
        error = "expected a whole number";
        return std::nullopt;
    }
    const auto wide = value.get<std::int64_t>();
    // Unsigned values are compared before wide is relied on: 18446744073709551615 read as a signed
    // 64-bit number would be -1 and pass the range check below.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max())) {
        error = "number out of range";
        return std::nullopt;
    }
    if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) {
        error = "number out of range";
        return std::nullopt;
    }
    return static_cast<T>(wide);
}

// The kind must be one that convert() stores as a T, since the result of as<T>() is dereferenced
// untested. One bad item fails the whole list.
template <class T>
std::optional<std::vector<T>> list(const json& value, std::string_view kind, std::string& error) {
    if (!value.is_array()) {
        error = "expected an array";
        return std::nullopt;
    }
    std::vector<T> out;
    for (const auto& item : value) {
        auto converted = convert(item, kind, error);
        if (!converted) {
            return std::nullopt;
        }
        out.push_back(*converted->as<T>());
    }
    return out;
}

// Expects a whole number. Unsigned values are compared as such, so that a huge one cannot turn
// negative and seem to fit.
bool fitsInt(const json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
    }
    const auto wide = value.get<std::int64_t>();
    return wide >= std::numeric_limits<std::int32_t>::min() &&
           wide <= std::numeric_limits<std::int32_t>::max();
}

std::string_view defaultKind(const json& value) {
    if (value.is_string()) {
        return "text";
    }
    if (value.is_boolean()) {
        return "bool";
    }
    if (value.is_number_integer()) {
        // 3000000000 becomes a long. A value beyond the long range is also called long here, and
        // integer() then refuses it.
        return fitsInt(value) ? "int" : "long";
    }
    // Whole numbers count as numbers too, so this test has to follow the one above.
    if (value.is_number()) {
        return "double";
    }
    if (value.is_object()) {
        return "obj";
    }
    // An empty array is kept out because all_of() is true for no items, which would make it a
    // text[].
    if (value.is_array() && !value.empty()) {
        const bool allTexts =
            std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_string(); });
        const bool allInts = std::all_of(value.begin(), value.end(),
                                         [](const json& v) { return v.is_number_integer() && fitsInt(v); });
        if (allTexts) {
            return "text[]";
        }
        if (allInts) {
            return "int[]";
        }
    }
    // Mixed arrays end up here, as does [1, 3000000000], whose items become an int and a long. So
    // does a null, which array() then refuses.
    return "arr";
}

std::optional<TypedValue> array(const json& value, std::string& error) {
    if (!value.is_array()) {
        error = "expected an array";
        return std::nullopt;
    }
    TypedArray out;
    for (const auto& item : value) {
        auto converted = convert(item, defaultKind(item), error);
        if (!converted) {
            return std::nullopt;
        }
        out.add(std::move(*converted));
    }
    return TypedValue(std::move(out));
}

// Passes a failure through untouched; the inner conversion has already filled error.
template <class T>
std::optional<TypedValue> wrap(std::optional<T> value) {
    if (!value) {
        return std::nullopt;
    }
    return TypedValue(TypedValue::Storage(std::move(*value)));
}

std::optional<TypedValue> convert(const json& value, std::string_view kind, std::string& error) {
    if (kind == "bool") {
        // The comma expression sets error and then yields nullopt.
        return value.is_boolean() ? std::optional(TypedValue::ofBool(value.get<bool>()))
                                  : (error = "expected a bool", std::nullopt);
    }
    if (kind == "byte") {
        return wrap(integer<std::int8_t>(value, error));
    }
    if (kind == "short") {
        return wrap(integer<std::int16_t>(value, error));
    }
    if (kind == "int") {
        return wrap(integer<std::int32_t>(value, error));
    }
    if (kind == "long") {
        return wrap(integer<std::int64_t>(value, error));
    }
    if (kind == "float" || kind == "double") {
        // Whole numbers are welcome here, so "x:double": 3 gives 3.0.
        if (!value.is_number()) {
            error = "expected a number";
            return std::nullopt;
        }
        return kind == "float" ? TypedValue::ofFloat(value.get<float>())
                               : TypedValue::ofDouble(value.get<double>());
    }
    if (kind == "text") {
        return value.is_string() ? std::optional(TypedValue(value.get<std::string>()))
                                 : (error = "expected a text", std::nullopt);
    }
    if (kind == "text[]") {
        return wrap(list<std::string>(value, "text", error));
    }
    if (kind == "int[]") {
        return wrap(list<std::int32_t>(value, "int", error));
    }
    if (kind == "long[]") {
        return wrap(list<std::int64_t>(value, "long", error));
    }
    if (kind == "double[]") {
        return wrap(list<double>(value, "double", error));
    }
    if (kind == "obj") {
        auto object = TypedJson::toObject(value, error);
        return object ? std::optional(TypedValue(std::move(*object))) : std::nullopt;
    }
    if (kind == "arr") {
        return array(value, error);
    }
    // Kinds must match exactly, so "Int" or an empty kind after a trailing colon ends here.
    error = "unknown kind \"" + std::string(kind) + "\"";
    return std::nullopt;
}

} // namespace

std::optional<TypedObject> TypedJson::toObject(const json& value, std::string& error) {
    if (!value.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    TypedObject out;
    for (const auto& [key, item] : value.items()) {
        // The last colon separates the kind, so "a:b:int" is an int named "a:b". A name that
        // itself contains a colon must therefore state its kind: "12:30" alone is read as name
        // "12" with the unknown kind "30".
        const auto colon = key.rfind(':');
        const std::string name = colon == std::string::npos ? key : key.substr(0, colon);
        const std::string_view kind =
            colon == std::string::npos ? defaultKind(item) : std::string_view(key).substr(colon + 1);
        auto converted = convert(item, kind, error);
        if (!converted) {
            // Keys pile up from the inside out: {"a": {"b:byte": 200}} reports "a": "b:byte":
            // number out of range.
            error = "\"" + key + "\": " + error;
            return std::nullopt;
        }
        out.put(name, std::move(*converted));
    }
    return out;
}

} // namespace server
