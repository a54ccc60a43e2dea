/*
 * Checks how TypedJson::toObject() picks a type for each JSON member, and that it fails with a
 * message when a value does not fit. A plain name takes its type from the value. A suffix such as
 * ":byte" sets the type and is cut off, so "y:byte" is read back as "y".
 */
#include "server/TypedJson.h"

#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace server {
namespace {

using netclient::ValueType;

TEST(TypedJsonTest, KindsFollowTheJsonOrTheNamedSuffix) {
    const auto json = nlohmann::ordered_json::parse(R"({
        "t": "x", "b": true, "i": 5, "big": 5000000000, "d": 1.5, "o": {"k": 1},
        "ts": ["a", "b"], "is": [1, 2], "mixed": [1, "a", [2]], "empty": [],
        "y:byte": 127, "s:short": -2, "l:long": 1, "f:float": 0.5, "dd:double": 2,
        "ls:long[]": [1, 2], "ds:double[]": [1, 2.5], "e:text[]": []})");
    std::string error;
    const auto object = TypedJson::toObject(json, error);
    ASSERT_TRUE(object) << error;
    // 5 is an Int, but 5000000000 is beyond 2147483647 and becomes a Long. Arrays of only texts or
    // only ints get a typed kind; a mixed or empty one stays a general Array unless a suffix
    // decides, as it does for "e".
    const std::pair<const char*, ValueType> expected[] = {
        {"t", ValueType::Text},       {"b", ValueType::Bool},         {"i", ValueType::Int},
        {"big", ValueType::Long},     {"d", ValueType::Double},       {"o", ValueType::Object},
        {"ts", ValueType::TextArray}, {"is", ValueType::IntArray},    {"mixed", ValueType::Array},
        {"empty", ValueType::Array},  {"y", ValueType::Byte},         {"s", ValueType::Short},
        {"l", ValueType::Long},       {"f", ValueType::Float},        {"dd", ValueType::Double},
        {"ls", ValueType::LongArray}, {"ds", ValueType::DoubleArray}, {"e", ValueType::TextArray},
    };
    for (const auto& [name, type] : expected) {
        EXPECT_EQ(object->typeOf(name), type) << name;
    }
    // Elements are typed by their values too: the inner [2] is an IntArray.
    EXPECT_EQ(object->getArray("mixed").typeAt(2), ValueType::IntArray);
    EXPECT_EQ(object->getDoubleArray("ds"), (std::vector<double>{1, 2.5}));
}

TEST(TypedJsonTest, RefusesValuesThatDoNotFitTheirKind) {
    // A byte ends at 127 and a short at 32767, so the first two are out of range. The text "5" is
    // not turned into a number, and the last row is no object at all.
    const char* cases[] = {R"({"x:byte": 128})",
                           R"({"x:short": 40000})",
                           R"({"x:int": "5"})",
                           R"({"x:int[]": [1, "a"]})",
                           R"({"x:bool": 1})",
                           R"({"x:obj": 3})",
                           R"([1])"};
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(TypedJson::toObject(nlohmann::ordered_json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
} // namespace server
