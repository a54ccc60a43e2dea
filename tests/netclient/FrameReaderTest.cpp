/*
 * Feeds byte streams to a reader and checks which frames come out and when it gives up.
 * Well-formed frames come from the codec, malformed ones are spelled out by hand. Each test calls
 * feed() and then next(), which yields one whole frame or nothing. Nothing means either that bytes
 * are still missing or that the stream has failed, and failed() and error() tell the two apart.
 */
#include "netclient/FrameReader.h"

#include "FrameBytes.h"
#include "netclient/Codec.h"

#include <gtest/gtest.h>

namespace netclient {
namespace {

using test::FrameBytes;

TypedObject message(const char* name, int value) {
    TypedObject o;
    o.putText("m", name);
    o.putInt("v", value);
    return o;
}

std::vector<std::uint8_t> frameOf(const TypedObject& o) {
    return Codec::encodeFrame(o).bytes;
}

TEST(FrameReader, FrameFedByteByByteArrivesOnceWhole) {
    const std::vector<std::uint8_t> bytes = frameOf(message("ext", 7));
    FrameReader reader;
    // Stops one byte short of the end, since each of these prefixes must yield nothing without
    // counting as a failure.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        reader.feed(std::span(&bytes[i], 1));
        ASSERT_FALSE(reader.next().has_value()) << "early frame after byte " << i;
        ASSERT_FALSE(reader.failed());
    }
    reader.feed(std::span(&bytes.back(), 1));
    std::optional<TypedObject> frame = reader.next();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(*frame, message("ext", 7));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.buffered(), 0u);
}

TEST(FrameReader, SeveralFramesInOneReadComeOutInOrder) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 5; ++i) {
        const std::vector<std::uint8_t> one = frameOf(message("ext", i));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    const std::vector<std::uint8_t> half = frameOf(message("ext", 99));
    // Three bytes cannot even fill the four-byte length header, so they must stay buffered behind
    // the five whole frames.
    bytes.insert(bytes.end(), half.begin(), half.begin() + 3);
    FrameReader reader;
    reader.feed(bytes);
    for (int i = 0; i < 5; ++i) {
        std::optional<TypedObject> frame = reader.next();
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->getInt("v"), i);
    }
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.buffered(), 3u);
}

TEST(FrameReader, LengthOverOneMebibyteFailsOnTheHeaderAlone) {
    FrameReader reader;
    // One over the limit, 1048576 + 1, which is the number the reason must name. No payload
    // follows, so the refusal can rest on nothing but the header.
    reader.feed(FrameBytes().u32(Codec::maxFrameBytes + 1).bytes());
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.error(), DecodeError::FrameTooLarge);
    EXPECT_NE(reader.reason().find("1048577"), std::string::npos);
}

TEST(FrameReader, LengthOfExactlyOneMebibyteIsWaitedFor) {
    FrameReader reader;
    reader.feed(FrameBytes().u32(Codec::maxFrameBytes).bytes());
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_FALSE(reader.failed());
}

TEST(FrameReader, BadFrameStopsTheStreamForGood) {
    // The nine-byte payload matches its header, so the value tag is what is wrong. A good frame
    // follows in the same read to show that the reader does not skip ahead to it.
    std::vector<std::uint8_t> bytes = FrameBytes().object(1).key("a").u8(0x42).framed();
    const std::vector<std::uint8_t> good = frameOf(message("ext", 1));
    bytes.insert(bytes.end(), good.begin(), good.end());
    FrameReader reader;
    reader.feed(bytes);
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.error(), DecodeError::UnknownTag);
    reader.feed(good);
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.error(), DecodeError::UnknownTag);
}

TEST(FrameReader, EmptyFrameIsTruncated) {
    FrameReader reader;
    // The header is complete and asks for no payload, so there is nothing to wait for, yet not
    // even an object tag to decode.
    reader.feed(FrameBytes().u32(0).bytes());
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_EQ(reader.error(), DecodeError::Truncated);
}

} // namespace
} // namespace netclient
