#pragma once

#include "netclient/TypedObject.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace netclient {

// Why a frame was refused. Each one closes the connection that sent it.
enum class DecodeError {
    None,
    Truncated,     // a value ends past the end of its frame
    UnknownTag,    // a type tag no peer speaks
    FrameTooLarge, // the length header announces more than maxFrameBytes
    InvalidUtf8,   // a text or key is not strict UTF-8
    TooDeep,       // objects and arrays nested deeper than maxDepth
    CountTooLarge, // an element count that the bytes left cannot hold
    BadBool,       // a bool byte other than 0 or 1
    TrailingBytes, // bytes after the frame's object
    NotAnObject,   // the frame's value is not an object
    DuplicateKey,  // a key twice in one object
};

std::string_view describeDecodeError(DecodeError error);

struct DecodeResult {
    TypedObject object;
    DecodeError error = DecodeError::None;
    std::string reason; // readable, with the offset where it went wrong

    bool ok() const { return error == DecodeError::None; }
};

struct EncodeResult {
    std::vector<std::uint8_t> bytes;
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
};

// The wire form of a typed object: a tag byte per value, big-endian numbers,
// texts as a 32-bit length and UTF-8 bytes. A frame is a 4-byte big-endian
// payload length followed by one encoded object. The encoder refuses what
// the decoder would refuse, so a peer never receives a frame it must drop.
class Codec {
public:
    static constexpr std::size_t headerBytes = 4;
    static constexpr std::size_t maxFrameBytes = 1024 * 1024;
    // The frame's own object is level 1.
    static constexpr int maxDepth = 32;

    // The payload alone, without the length header.
    static EncodeResult encode(const TypedObject& object);
    static EncodeResult encodeFrame(const TypedObject& object);
    static DecodeResult decode(std::span<const std::uint8_t> payload);
};

} // namespace netclient
