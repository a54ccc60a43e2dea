/*
 * Checks the codec in both directions: values survive encoding and decoding, damaged payloads are
 * refused with the expected error, and objects that cannot be written yield no bytes. Tables of
 * named cases feed the parameterized tests, and the round-trip table is used again to build one
 * large payload that is then cut at every length. Malformed payloads are put together byte by byte
 * with FrameBytes, because they must hold things the encoder does not write. The last tests pin
 * the byte layout itself, which a round trip alone cannot do.
 */
#include "netclient/Codec.h"

#include "FrameBytes.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>
#include <limits>

namespace netclient {
namespace {

using test::FrameBytes;

// One value to send and get back. The name serves as the test's name and, in the truncation test,
// as the key of the value, so it must be unique.
struct RoundTripCase {
    const char* name;
    TypedValue value;
};

TypedObject cell(int r, int c) {
    TypedObject o;
    o.putInt("r", r);
    o.putInt("c", c);
    return o;
}

// Lines of cells, as a score answer nests them: array of arrays of objects.
TypedArray lines() {
    TypedArray line;
    line.add(cell(0, 1));
    line.add(cell(1, 1));
    TypedArray all;
    all.add(line);
    // An empty line next to a filled one shows that a nested array without elements keeps its
    // place.
    all.add(TypedArray());
    return all;
}

// Elements of different kinds in one array, which works only if the type is kept for each element
// and not once for the array.
TypedArray mixed() {
    TypedArray a;
    a.add(TypedValue::ofByte(127));
    a.add("text");
    a.add(TypedValue::ofDouble(1.5));
    a.add(TypedObject());
    return a;
}

TypedObject nested() {
    TypedObject inner;
    inner.putText("password", "x");
    inner.putTextArray("daily", {"0", "30", "3"});
    TypedObject outer;
    outer.putObject("newUser", inner);
    outer.putBool("plLogin", true);
    return outer;
}

std::vector<RoundTripCase> roundTripCases() {
    using I8 = std::numeric_limits<std::int8_t>;
    using I16 = std::numeric_limits<std::int16_t>;
    using I32 = std::numeric_limits<std::int32_t>;
    using I64 = std::numeric_limits<std::int64_t>;
    // The smallest and largest value of each integer width would expose a lost sign or a cut-off
    // byte. The text case mixes sequences of one to four bytes, and empty texts, arrays and
    // objects cover a count of zero.
    return {
        {"BoolTrue", TypedValue::ofBool(true)},
        {"BoolFalse", TypedValue::ofBool(false)},
        {"ByteMin", TypedValue::ofByte(I8::min())},
        {"ByteMax", TypedValue::ofByte(I8::max())},
        {"ShortMin", TypedValue::ofShort(I16::min())},
        {"ShortMax", TypedValue::ofShort(I16::max())},
        {"IntMin", TypedValue::ofInt(I32::min())},
        {"IntMax", TypedValue::ofInt(I32::max())},
        {"IntMinusOne", TypedValue::ofInt(-1)},
        {"LongMin", TypedValue::ofLong(I64::min())},
        {"LongMax", TypedValue::ofLong(I64::max())},
        {"FloatFraction", TypedValue::ofFloat(-3.25f)},
        {"FloatInfinity", TypedValue::ofFloat(std::numeric_limits<float>::infinity())},
        {"DoubleLargeId", TypedValue::ofDouble(1234567890123.0)},
        {"DoubleTiny", TypedValue::ofDouble(std::numeric_limits<double>::denorm_min())},
        {"TextEmpty", TypedValue("")},
        {"TextUnicode", TypedValue("Zibos \xC3\xB1 \xE2\x82\xAC \xF0\x9F\x8E\xB2")},
        {"TextArrayEmpty", TypedValue(TypedValue::Storage(std::vector<std::string>{}))},
        {"TextArrayStatus",
         TypedValue(TypedValue::Storage(std::vector<std::string>{"*******", "0011***", ""}))},
        {"IntArray", TypedValue(TypedValue::Storage(std::vector<std::int32_t>{I32::min(), 0, I32::max()}))},
        {"IntArrayEmpty", TypedValue(TypedValue::Storage(std::vector<std::int32_t>{}))},
        {"LongArray", TypedValue(TypedValue::Storage(std::vector<std::int64_t>{I64::min(), -1, I64::max()}))},
        {"DoubleArray", TypedValue(TypedValue::Storage(std::vector<double>{-0.5, 1e300, 100000000001.0}))},
        {"ObjectEmpty", TypedValue(TypedObject())},
        {"ObjectNested", TypedValue(nested())},
        {"ArrayEmpty", TypedValue(TypedArray())},
        {"ArrayMixed", TypedValue(mixed())},
        {"ArrayOfArraysOfObjects", TypedValue(lines())},
    };
}

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class CodecRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CodecRoundTrip, KeepsValueAndKind) {
    TypedObject sent;
    sent.put("v", GetParam().value);
    // A second entry behind the tested value shows that the decoder took exactly the value's
    // bytes. One byte too many or too few would make this key or its text unreadable.
    sent.putText("after", "still aligned");

    EncodeResult encoded = Codec::encode(sent);
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    DecodeResult decoded = Codec::decode(encoded.bytes);

    ASSERT_TRUE(decoded.ok()) << decoded.reason;
    // The kind is checked by itself, so that an int coming back as a long is reported as such.
    EXPECT_EQ(decoded.object.typeOf("v"), GetParam().value.type());
    EXPECT_EQ(decoded.object, sent);
}

INSTANTIATE_TEST_SUITE_P(EveryType, CodecRoundTrip, testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodecRoundTripOrder, KeysComeBackInPutOrder) {
    TypedObject sent;
    // The order is not alphabetical, so sorted keys would fail the test. The empty key is valid
    // too.
    for (const char* k : {"zeta", "alpha", "m", ""}) {
        sent.putInt(k, 1);
    }
    DecodeResult decoded = Codec::decode(Codec::encode(sent).bytes);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.object.keys(), sent.keys());
}

// The payload is what follows the four-byte length header, since decode takes it without one.
struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> payload;
    DecodeError expected;
};

// Objects nested `levels` deep counting the frame's own object as level 1.
std::vector<std::uint8_t> nestedObjects(int levels) {
    FrameBytes b;
    // Writes levels - 1 objects that each hold the next one under "a", then an empty one. With
    // levels = 3 that is two wrappers and the empty object.
    for (int i = 1; i < levels; ++i) {
        b.object(1).key("a");
    }
    b.object(0);
    return b.bytes();
}

// Counts are compared with the bytes left, not just read. The long array claims 2 elements, which
// need 16 bytes, while 12 follow, so a check that allowed one byte per element would let it
// through. A text length beyond the end is reported as Truncated instead, as in the case that
// claims 50 bytes and has 2.
std::vector<MalformedCase> malformedCases() {
    // The cut text sequence has a correct length of 2, so the bytes are all there and the error is
    // about UTF-8, not truncation. The duplicate key carries two different values, 1 and 2, and
    // the whole payload is refused instead of one of them being chosen.
    return {
        {"EmptyPayload", {}, DecodeError::Truncated},
        {"UnknownTag", FrameBytes().object(1).key("a").u8(0x0F).bytes(), DecodeError::UnknownTag},
        {"ZeroTag", FrameBytes().object(1).key("a").u8(0x00).bytes(), DecodeError::UnknownTag},
        {"UnknownTagInArray", FrameBytes().object(1).key("a").u8(0x0E).u32(1).u8(0xFF).bytes(),
         DecodeError::UnknownTag},
        {"TextNotUtf8", FrameBytes().object(1).key("a").u8(0x08).u32(1).u8(0xFF).bytes(),
         DecodeError::InvalidUtf8},
        {"TextOverlong", FrameBytes().object(1).key("a").u8(0x08).u32(2).raw({0xC0, 0x80}).bytes(),
         DecodeError::InvalidUtf8},
        {"TextSurrogate", FrameBytes().object(1).key("a").u8(0x08).u32(3).raw({0xED, 0xA0, 0x80}).bytes(),
         DecodeError::InvalidUtf8},
        {"TextAboveUnicode",
         FrameBytes().object(1).key("a").u8(0x08).u32(4).raw({0xF4, 0x90, 0x80, 0x80}).bytes(),
         DecodeError::InvalidUtf8},
        {"TextCutSequence", FrameBytes().object(1).key("a").u8(0x08).u32(2).raw({0xE2, 0x82}).bytes(),
         DecodeError::InvalidUtf8},
        {"KeyNotUtf8", FrameBytes().object(1).u16(1).u8(0xFE).u8(0x01).u8(1).bytes(),
         DecodeError::InvalidUtf8},
        {"TextArrayElementNotUtf8", FrameBytes().object(1).key("a").u8(0x09).u32(1).u32(1).u8(0x80).bytes(),
         DecodeError::InvalidUtf8},
        {"Nesting33Deep", nestedObjects(33), DecodeError::TooDeep},
        {"IntArrayCountOverBytesLeft", FrameBytes().object(1).key("a").u8(0x0A).u32(1000).u32(7).bytes(),
         DecodeError::CountTooLarge},
        {"LongArrayCountOverBytesLeft",
         FrameBytes().object(1).key("a").u8(0x0B).u32(2).u32(0).u32(0).u32(0).bytes(),
         DecodeError::CountTooLarge},
        {"TextArrayCountHuge", FrameBytes().object(1).key("a").u8(0x09).u32(0xFFFFFFFF).bytes(),
         DecodeError::CountTooLarge},
        {"ArrayCountHuge", FrameBytes().object(1).key("a").u8(0x0E).u32(0xFFFFFFFF).u8(1).u8(1).bytes(),
         DecodeError::CountTooLarge},
        {"ObjectCountHuge", FrameBytes().object(0xFFFFFFFF).bytes(), DecodeError::CountTooLarge},
        {"TextLengthOverBytesLeft", FrameBytes().object(1).key("a").u8(0x08).u32(50).raw({'a', 'b'}).bytes(),
         DecodeError::Truncated},
        {"BoolTwo", FrameBytes().object(1).key("a").u8(0x01).u8(2).bytes(), DecodeError::BadBool},
        {"TrailingBytes", FrameBytes().object(0).u8(0).bytes(), DecodeError::TrailingBytes},
        {"TopLevelInt", FrameBytes().u8(0x04).u32(5).bytes(), DecodeError::NotAnObject},
        {"DuplicateKey", FrameBytes().object(2).key("a").u8(0x02).u8(1).key("a").u8(0x02).u8(2).bytes(),
         DecodeError::DuplicateKey},
    };
}

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class CodecMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(CodecMalformed, IsRefusedWithItsReason) {
    DecodeResult decoded = Codec::decode(GetParam().payload);
    EXPECT_EQ(decoded.error, GetParam().expected) << decoded.reason;
    EXPECT_FALSE(decoded.reason.empty());
    // Entries read before the error must not come back, so a caller never sees half an object.
    EXPECT_TRUE(decoded.object.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CodecMalformed, testing::ValuesIn(malformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodecDepth, ThirtyTwoLevelsAreAccepted) {
    // Together with the 33-level case in the table this fixes the limit from both sides.
    DecodeResult decoded = Codec::decode(nestedObjects(32));
    EXPECT_TRUE(decoded.ok()) << decoded.reason;
}

TEST(CodecDepth, ArraysCountAsLevels) {
    FrameBytes b;
    b.object(1).key("a");
    // The object is level 1 and the loop adds arrays as levels 2 to 32, each with one element. The
    // empty array after it is level 33, one more than allowed.
    for (int level = 2; level < 33; ++level) {
        b.u8(0x0E).u32(1);
    }
    b.u8(0x0E).u32(0); // level 33
    EXPECT_EQ(Codec::decode(b.bytes()).error, DecodeError::TooDeep);
}

// Every proper prefix of a valid payload, presented as a whole frame, is
// refused; none reads past its end (the sanitizers watch that).
TEST(CodecTruncation, EveryPrefixOfAValidPayloadIsRefused) {
    TypedObject sent;
    for (const RoundTripCase& c : roundTripCases()) {
        // One object holds every value of the round-trip table, so the cuts fall inside each kind
        // of value.
        sent.put(c.name, c.value);
    }
    const std::vector<std::uint8_t> payload = Codec::encode(sent).bytes;
    // Stops one byte short of the full length, because the whole payload is valid and would be
    // accepted.
    for (std::size_t cut = 0; cut < payload.size(); ++cut) {
        DecodeResult decoded = Codec::decode(std::span(payload.data(), cut));
        // Which error comes up depends on the cut: inside a fixed-size field or a text it is
        // missing bytes, while right after a count it can be a count larger than what is left.
        ASSERT_TRUE(decoded.error == DecodeError::Truncated || decoded.error == DecodeError::CountTooLarge)
            << "cut at " << cut << ": " << decoded.reason;
    }
}

struct EncodeRefusal {
    const char* name;
    TypedObject object;
};

// Builds from the inside out: it starts with an empty object as one level and wraps it levels - 1
// times, so 33 takes 32 wraps.
TypedObject deepObject(int levels) {
    TypedObject o;
    for (int i = 1; i < levels; ++i) {
        TypedObject outer;
        outer.putObject("a", std::move(o));
        o = std::move(outer);
    }
    return o;
}

std::vector<EncodeRefusal> encodeRefusals() {
    TypedObject badText;
    badText.putText("a", "\xFF");
    TypedObject badKey;
    badKey.putInt("\xC0\x80", 1);
    TypedObject longKey;
    // A key's length is written in 16 bits, so 65535 is the most it can state.
    longKey.putInt(std::string(70000, 'k'), 1);
    TypedObject huge;
    // The text alone already takes up the limit, and its tag, length and key push the payload over
    // it.
    huge.putText("a", std::string(Codec::maxFrameBytes, 'x'));
    TypedObject badInArray;
    TypedArray arr;
    // The bad text sits inside an array, so checking only the object's direct values would miss
    // it.
    arr.add("\xED\xA0\x80");
    badInArray.putArray("a", arr);
    return {{"TextNotUtf8", badText},          {"KeyNotUtf8", badKey},
            {"KeyOver65535", longKey},         {"PayloadOver1MiB", huge},
            {"Nesting33Deep", deepObject(33)}, {"TextInArrayNotUtf8", badInArray}};
}

void PrintTo(const EncodeRefusal& c, std::ostream* os) {
    *os << c.name;
}

class CodecEncodeRefusal : public testing::TestWithParam<EncodeRefusal> {};

TEST_P(CodecEncodeRefusal, WritesNothingAPeerWouldDrop) {
    EncodeResult encoded = Codec::encodeFrame(GetParam().object);
    EXPECT_FALSE(encoded.ok());
    // No bytes at all, not even a header, so nothing is left that could be sent by mistake.
    EXPECT_TRUE(encoded.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CodecEncodeRefusal, testing::ValuesIn(encodeRefusals()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodecFrame, HeaderIsBigEndianPayloadLength) {
    TypedObject o;
    o.putText("m", "logout");
    EncodeResult payload = Codec::encode(o);
    EncodeResult frame = Codec::encodeFrame(o);
    // The header counts the payload only and not its own four bytes.
    ASSERT_EQ(frame.bytes.size(), payload.bytes.size() + 4);
    // This payload is 19 bytes: 5 for the object's tag and count, 3 for the key with its length,
    // and 11 for the text with its tag and length. The header is therefore 0, 0, 0, 19.
    const std::size_t n = payload.bytes.size();
    EXPECT_EQ(frame.bytes[0], (n >> 24) & 0xFF);
    EXPECT_EQ(frame.bytes[1], (n >> 16) & 0xFF);
    EXPECT_EQ(frame.bytes[2], (n >> 8) & 0xFF);
    EXPECT_EQ(frame.bytes[3], n & 0xFF);
    EXPECT_TRUE(std::equal(payload.bytes.begin(), payload.bytes.end(), frame.bytes.begin() + 4));
}

TEST(CodecFrame, NumbersAreBigEndianWithTheirTags) {
    TypedObject o;
    o.putInt("i", 0x01020304);
    // As a 16-bit two's complement number, -2 is 0xFFFE, which is what the expected bytes hold.
    o.putShort("s", -2);
    // The bytes are spelled out by hand because an encoder and a decoder that shared the same
    // wrong byte order would still pass every round trip.
    const std::vector<std::uint8_t> expected =
        FrameBytes().object(2).key("i").u8(0x04).u32(0x01020304).key("s").u8(0x03).u16(0xFFFE).bytes();
    EXPECT_EQ(Codec::encode(o).bytes, expected);
}

} // namespace
} // namespace netclient
