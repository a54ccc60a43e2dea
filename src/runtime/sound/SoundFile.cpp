/*
 * Maps sound addresses to paths under a root and estimates an mp3's playing time without decoding
 * it. lengthMs() reads the start of the file, skips an ID3 tag and searches for the first frame
 * header that parses. That header gives the length, either through a frame count stored in the
 * frame or from the file size and bit rate. When neither can be had, the nominal length is
 * returned.
 */
#include "runtime/sound/SoundFile.h"

#include <array>
#include <fstream>
#include <vector>

namespace runtime {

namespace {

struct FrameHeader {
    int bitrateKbps = 0;
    int sampleRate = 0;
    int samplesPerFrame = 0;
    std::size_t xingOffset = 0; // from the frame start
};

// MPEG audio frame header, layer III only.
std::optional<FrameHeader> parseFrame(const unsigned char* h) {
    // Needs four readable bytes at h. A frame starts with eleven set bits. FF FB 90 00, for
    // instance, is MPEG 1 layer III with bit rate index 9 and rate index 0: 128 kbps, 44100 Hz,
    // stereo.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) {
        return std::nullopt;
    }
    const int version = (h[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;   // 1: layer III
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    // Reserved values are refused, as is bit rate index 0, which names no fixed rate. This also
    // keeps the table lookups in range and the later divisions off zero.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    static constexpr std::array<int, 15> mpeg1 = {0,   32,  40,  48,  56,  64,  80, 96,
                                                  112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 15> mpeg2 = {0,  8,  16, 24,  32,  40,  48, 56,
                                                  64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<std::array<int, 3>, 4> rates = {
        {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}}};
    const bool isMpeg1 = version == 3;
    const bool mono = (h[3] >> 6) == 3;
    FrameHeader frame;
    frame.bitrateKbps = (isMpeg1 ? mpeg1 : mpeg2)[static_cast<std::size_t>(bitrateIndex)];
    frame.sampleRate = rates[static_cast<std::size_t>(version)][static_cast<std::size_t>(rateIndex)];
    frame.samplesPerFrame = isMpeg1 ? 1152 : 576;
    // The tag follows the 4-byte header and the side information, whose size depends on version
    // and channel count: 4 + 32 = 36 for MPEG 1 stereo.
    frame.xingOffset = 4 + (isMpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    return frame;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::size_t skipId3(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 10 || bytes[0] != 'I' || bytes[1] != 'D' || bytes[2] != '3') {
        return 0;
    }
    // The tag size is "syncsafe": seven bits per byte.
    const std::size_t size = (std::size_t(bytes[6] & 0x7F) << 21) | (std::size_t(bytes[7] & 0x7F) << 14) |
                             (std::size_t(bytes[8] & 0x7F) << 7) | std::size_t(bytes[9] & 0x7F);
    // The stored size leaves out the 10-byte tag header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 =
    // 257, so the search starts at 267.
    return 10 + size;
}

} // namespace

std::optional<std::filesystem::path> SoundFile::resolve(const std::filesystem::path& root,
                                                        std::string_view address) {
    // The query or fragment is cut off first: "sounds/tap.mp3?123" resolves to sounds/tap.mp3
    // under the root. The checks look only at the text; whether the file exists is left to the
    // caller.
    const std::string_view path = address.substr(0, address.find_first_of("?#"));
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find("://") != std::string_view::npos) {
        return std::nullopt;
    }
    for (const auto& part : std::filesystem::path(path)) {
        // Only a whole ".." component is refused, so a name like "a..b.mp3" passes.
        if (part == "..") {
            return std::nullopt;
        }
    }
    return root / path;
}

std::int64_t SoundFile::lengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Shrinking to the bytes actually read keeps the search off the zero filling of a short file.
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) {
        return nominalLengthMs;
    }
    // A tag reaching past the 64 KiB that were read ends the loop at once and gives the nominal
    // length.
    for (std::size_t at = skipId3(head); at + 4 <= head.size(); ++at) {
        auto frame = parseFrame(&head[at]);
        if (!frame) {
            continue;
        }
        const std::size_t xing = at + frame->xingOffset;
        // Twelve bytes cover the tag name, the flags and the frame count. Bit 0 of the flags says
        // that the count is present.
        if (xing + 12 <= head.size()) {
            const std::string_view tag(reinterpret_cast<const char*>(&head[xing]), 4);
            const bool hasFrameCount = (bigEndian32(&head[xing + 4]) & 1) != 0;
            if ((tag == "Xing" || tag == "Info") && hasFrameCount) {
                const std::int64_t frames = bigEndian32(&head[xing + 8]);
                // 1000 frames of 1152 samples at 44100 Hz give 26122 ms. The 64-bit count keeps
                // the product from overflowing.
                return frames * frame->samplesPerFrame * 1000 / frame->sampleRate;
            }
        }
        // Constant bit rate: the rest of the file at that rate.
        return static_cast<std::int64_t>(fileSize - at) * 8 / frame->bitrateKbps;
    }
    return nominalLengthMs;
}

} // namespace runtime
