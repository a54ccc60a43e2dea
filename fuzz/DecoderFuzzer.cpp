// Fuzz target for the frame decoder. The input is a byte stream as a socket
// would deliver it. Besides the sanitizers' checks, it asserts two
// properties: the frame reader agrees with a frame-by-frame decode however
// the stream is cut, and every payload that decodes encodes back to exactly
// the same bytes (the format has one spelling per object).

#include "netclient/Codec.h"
#include "netclient/FrameReader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

std::uint32_t lengthAt(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// Decodes frame by frame; the number of good frames before the stream ends
// or turns bad.
std::size_t decodeEachFrame(std::span<const std::uint8_t> stream) {
    std::size_t good = 0;
    std::size_t offset = 0;
    while (stream.size() - offset >= netclient::Codec::headerBytes) {
        const std::uint32_t length = lengthAt(stream.data() + offset);
        const std::size_t start = offset + netclient::Codec::headerBytes;
        if (length > netclient::Codec::maxFrameBytes || stream.size() - start < length) {
            break;
        }
        const std::span<const std::uint8_t> payload = stream.subspan(start, length);
        netclient::DecodeResult decoded = netclient::Codec::decode(payload);
        if (!decoded.ok()) {
            break;
        }
        netclient::EncodeResult again = netclient::Codec::encode(decoded.object);
        if (!again.ok() ||
            !std::equal(again.bytes.begin(), again.bytes.end(), payload.begin(), payload.end())) {
            __builtin_trap();
        }
        ++good;
        offset = start + length;
    }
    return good;
}

std::size_t readInTwoPieces(std::span<const std::uint8_t> stream) {
    const std::size_t cut = stream.empty() ? 0 : stream[0] % (stream.size() + 1);
    netclient::FrameReader reader;
    std::size_t frames = 0;
    reader.feed(stream.first(cut));
    while (reader.next()) {
        ++frames;
    }
    reader.feed(stream.subspan(cut));
    while (reader.next()) {
        ++frames;
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);
    if (decodeEachFrame(stream) != readInTwoPieces(stream)) {
        __builtin_trap();
    }
    return 0;
}
