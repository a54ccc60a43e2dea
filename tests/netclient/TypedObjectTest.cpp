/*
 * Checks an ordered set of keyed, typed values and the array that goes with it. A getter for one
 * kind returns a fallback when the key is absent or holds another kind, and tells a shared
 * reporter why, while typeOf() and has() ask without a report. The fixture collects those reports,
 * so its tests can check the value together with the message or the silence. The plain tests cover
 * key order, lookup and copying.
 */
#include "netclient/TypedObject.h"

#include "netclient/TypedValue.h"

#include <gtest/gtest.h>
#include <utility>

namespace netclient {
namespace {

// Collects what the readers report, and restores silence afterwards.
class TypedObjectReads : public testing::Test {
protected:
    // The reporter is set on the class, not on one object, and captures this fixture, so
    // TearDown() has to clear it before the fixture is destroyed.
    void SetUp() override {
        TypedObject::setReadReporter([this](std::string_view key, std::string_view problem) {
            reports.emplace_back(std::string(key) + ": " + std::string(problem));
        });
    }
    void TearDown() override { TypedObject::setReadReporter(nullptr); }

    std::vector<std::string> reports;
};

TEST_F(TypedObjectReads, PresentValuesOfTheRightKindReadWithoutReport) {
    TypedObject o;
    o.putInt("c", 120);
    o.putDouble("userId", 42.0);
    o.putText("n", "ana");
    o.putIntArray("p", {10, 2, 50});
    EXPECT_EQ(o.getInt("c"), 120);
    EXPECT_EQ(o.getDouble("userId"), 42.0);
    EXPECT_EQ(o.getText("n"), "ana");
    EXPECT_EQ(o.getIntArray("p"), (std::vector<std::int32_t>{10, 2, 50}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(TypedObjectReads, AbsentKeyGivesFallbackAndIsReported) {
    TypedObject o;
    EXPECT_EQ(o.getInt("c", -1), -1);
    EXPECT_EQ(o.getText("n", "none"), "none");
    // Absent objects and arrays read as empty ones with a report each, which makes four together
    // with the two reads above.
    EXPECT_TRUE(o.getObject("u").empty());
    EXPECT_TRUE(o.getArray("ben").empty());
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], "c: absent");
}

TEST_F(TypedObjectReads, WrongKindGivesFallbackAndNamesBothKinds) {
    TypedObject o;
    // The text is not parsed into a number, nor is the byte widened to an int. The report names
    // the kind found first and then the kind asked for.
    o.putText("f", "1234");
    o.putByte("player", 3);
    EXPECT_EQ(o.getDouble("f", -1), -1);
    EXPECT_EQ(o.getInt("player", 0), 0);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "f: is text, not double");
    EXPECT_EQ(reports[1], "player: is byte, not int");
}

TEST_F(TypedObjectReads, TypeOfTellsAValueThatMayTravelInTwoKinds) {
    TypedObject asText;
    asText.putText("f", "1234");
    TypedObject asDouble;
    asDouble.putDouble("f", 1234.0);
    EXPECT_EQ(asText.typeOf("f"), ValueType::Text);
    EXPECT_EQ(asDouble.typeOf("f"), ValueType::Double);
    EXPECT_EQ(asText.typeOf("none"), std::nullopt);
    EXPECT_FALSE(asText.has("none"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(TypedObjectReads, FindIntegerWidensEveryIntegerKindOnly) {
    TypedObject o;
    o.putByte("b", -5);
    o.putShort("s", 300);
    o.putInt("i", 70000);
    // This value does not fit in 32 bits, so a result cut down to an int would show. The double
    // below is refused although it is a whole number.
    o.putLong("l", 1LL << 40);
    o.putDouble("d", 1.0);
    EXPECT_EQ(o.findInteger("b"), -5);
    EXPECT_EQ(o.findInteger("s"), 300);
    EXPECT_EQ(o.findInteger("i"), 70000);
    EXPECT_EQ(o.findInteger("l"), 1LL << 40);
    EXPECT_EQ(o.findInteger("d"), std::nullopt);
    EXPECT_EQ(o.findInteger("x"), std::nullopt);
}

TEST(TypedObject, PutAgainKeepsThePlaceAndTakesTheNewKind) {
    TypedObject o;
    o.putInt("a", 1);
    o.putInt("b", 2);
    o.putText("a", "now text");
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.typeOf("a"), ValueType::Text);
}

TEST(TypedObject, RemoveKeepsTheOthersFindable) {
    TypedObject o;
    o.putInt("a", 1);
    o.putInt("b", 2);
    o.putInt("c", 3);
    EXPECT_TRUE(o.remove("a"));
    EXPECT_FALSE(o.remove("a"));
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"b", "c"}));
    // c moved from the third place to the second, so a lookup by a remembered position would miss
    // it.
    EXPECT_EQ(o.getInt("c"), 3);
}

// Past sixteen keys lookups go through an index; both ways must agree.
TEST(TypedObject, ManyKeysStayFindableThroughPutAgainAndRemove) {
    TypedObject o;
    for (int i = 0; i < 40; ++i) {
        o.putInt("k" + std::to_string(i), i);
    }
    o.putText("k7", "seven");
    EXPECT_TRUE(o.remove("k0"));
    for (int i = 1; i < 40; ++i) {
        ASSERT_TRUE(o.has("k" + std::to_string(i))) << i;
    }
    EXPECT_FALSE(o.has("k0"));
    EXPECT_EQ(o.getText("k7"), "seven");
    EXPECT_EQ(o.getInt("k39"), 39);
    EXPECT_EQ(o.keys().front(), "k1");
    // Leaves k30 to k39, ten keys, so the object shrinks back below the size at which lookups
    // change their way.
    for (int i = 1; i < 30; ++i) {
        o.remove("k" + std::to_string(i));
    }
    EXPECT_EQ(o.size(), 10u);
    EXPECT_EQ(o.getInt("k35"), 35);
}

TEST(TypedObject, CopiesAreDeep) {
    TypedObject inner;
    inner.putInt("c", 1);
    TypedObject outer;
    outer.putObject("u", inner);
    TypedObject copy = outer;
    inner.putInt("c", 2);
    // Both inner and outer change after the copy was taken, so the copy reads 1 only if it shares
    // nothing with either.
    outer.putObject("u", inner);
    EXPECT_EQ(copy.getObject("u").getInt("c"), 1);
}

TEST(TypedArray, ReadsPastTheEndAreNone) {
    TypedArray a;
    a.add(TypedValue::ofInt(4));
    EXPECT_EQ(a.typeAt(0), ValueType::Int);
    EXPECT_EQ(a.at(1), nullptr);
    EXPECT_EQ(a.typeAt(1), std::nullopt);
    ASSERT_NE(a.at(0)->as<std::int32_t>(), nullptr);
    // as<T>() goes by the stored type and does not convert: a 32-bit value asked for as 64-bit
    // gives null.
    EXPECT_EQ(a.at(0)->as<std::int64_t>(), nullptr);
}

} // namespace
} // namespace netclient
