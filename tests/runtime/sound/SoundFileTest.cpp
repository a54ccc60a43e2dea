/*
 * Checks how long an MP3 is taken to last and which addresses map to a file under the root. The
 * length tests build small files from repeated frames, so the expected milliseconds follow from
 * byte count and bit rate, and whatever cannot be measured gets the nominal length. The address
 * tests compare paths only and need no files.
 */
#include "runtime/sound/SoundFile.h"

#include "../store/ScratchDir.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

using testing::ScratchDir;

// Frames of constant bit rate with silent payload: the header alone decides the length.
std::string frames(std::string header, std::size_t frameBytes, int count) {
    // The frame size must be at least the header size, or the unsigned subtraction wraps. A header
    // literal ending in a zero byte arrives one byte short, because the conversion to a string
    // stops there, and the zero padding puts that byte back.
    std::string frame = header + std::string(frameBytes - header.size(), '\0');
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += frame;
    }
    return out;
}

// An ID3 tag stores its size in four bytes of seven bits each: 300 is 2 * 128 + 44, so the bytes
// are 0, 0, 2 and 44. The payload of 0xFF bytes tempts a reader that looks for frames without
// skipping the tag.
std::string id3Tag(std::size_t payload) {
    std::string tag = "ID3\x03";
    tag += '\0';
    tag += '\0';
    tag += static_cast<char>((payload >> 21) & 0x7F);
    tag += static_cast<char>((payload >> 14) & 0x7F);
    tag += static_cast<char>((payload >> 7) & 0x7F);
    tag += static_cast<char>(payload & 0x7F);
    return tag + std::string(payload, '\xFF');
}

TEST(SoundFile, lengthsOfConstantRateFilesAndOthers) {
    ScratchDir dir;
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417-byte frames.
    const std::string mpeg1 = frames("\xFF\xFB\x90\x00", 417, 100);
    // MPEG-2 layer III, 32 kbit/s, 22.05 kHz, mono.
    const std::string mpeg2 = frames("\xFF\xF3\x48\xC0", 104, 50);
    struct Case {
        const char* what;
        std::string bytes;
        std::int64_t expected;
    };
    // Bytes times 8 divided by kbit/s gives milliseconds: 41700 * 8 / 128 is 2606 after integer
    // division, and 5200 * 8 / 32 is 1300.
    const std::vector<Case> cases = {
        {"mpeg-1", mpeg1, 41700 * 8 / 128},
        {"after an id3 tag whose bytes look like sync", id3Tag(300) + mpeg1, 41700 * 8 / 128},
        {"mpeg-2 mono", mpeg2, 5200 * 8 / 32},
        {"not audio", std::string(2000, 'a'), SoundFile::nominalLengthMs},
        {"empty", "", SoundFile::nominalLengthMs},
        {"layer I header", frames("\xFF\xFF\x90\x00", 417, 3), SoundFile::nominalLengthMs},
    };
    for (const auto& c : cases) {
        const auto file = dir.path() / "f.mp3";
        ScratchDir::write(file, c.bytes);
        EXPECT_EQ(SoundFile::lengthMs(file), c.expected) << c.what;
    }
    EXPECT_EQ(SoundFile::lengthMs(dir.path() / "missing.mp3"), SoundFile::nominalLengthMs);
}

TEST(SoundFile, addressesResolveInsideTheRootOnly) {
    const std::filesystem::path root = "/data";
    const std::vector<std::pair<std::string, std::optional<std::filesystem::path>>> cases = {
        {"sounds/tap.mp3", root / "sounds/tap.mp3"},
        {"sounds/voices/es/why.mp3?3", root / "sounds/voices/es/why.mp3"},
        {"sounds/../../etc/passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"https://example.com/a.mp3", std::nullopt},
        {"sounds\\tap.mp3", std::nullopt},
        {"", std::nullopt},
        {"?x", std::nullopt},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(SoundFile::resolve(root, address), expected) << address;
    }
}

} // namespace
} // namespace runtime
