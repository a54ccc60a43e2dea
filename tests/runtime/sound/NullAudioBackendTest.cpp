/*
 * Drives the silent backend with a hand-moved clock, so that loads, play lengths and completions
 * can be checked to the millisecond. Nothing is reported by itself: a test advances the clock,
 * then calls poll, and only then looks at what the handlers recorded. The fixture gives the
 * backend a scratch directory with one real MP3 and one file of plain letters, which lets the
 * tests compare measured and nominal lengths. Sounds start the channels, and the later tests check
 * what stopping, reloading or destroying them does to pending handlers.
 */
#include "runtime/sound/NullAudioBackend.h"

#include "../http/ManualClock.h"
#include "../store/LogCapture.h"
#include "../store/ScratchDir.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundFile.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

using testing::LogCapture;
using testing::ManualClock;
using testing::ScratchDir;

const std::filesystem::path fixtures = ZIBOS_TEST_SOUND_DIR;

// The backend is built from the clock and the directory, so it is declared after both and
// destroyed before them.
class NullAudioTest : public ::testing::Test {
protected:
    NullAudioTest() {
        std::filesystem::create_directories(dir.path() / "sounds");
        std::filesystem::copy_file(fixtures / "tone.mp3", dir.path() / "sounds" / "tone.mp3");
        // A run of the letter n holds no MP3 frame header, so this file loads but has no length of
        // its own.
        ScratchDir::write(dir.path() / "sounds" / "noise.mp3", std::string(300, 'n'));
    }

    // A loaded sound; the load completes on the first poll.
    std::unique_ptr<Sound> loaded(const std::string& address) {
        // The sound is handed out by pointer so that a test can destroy it early with reset. The
        // poll here also delivers whatever else is due on the backend at that moment.
        auto sound = std::make_unique<Sound>(backend);
        sound->load(address);
        backend.poll();
        EXPECT_TRUE(sound->loaded()) << address;
        return sound;
    }

    ScratchDir dir;
    ManualClock clock;
    NullAudioBackend backend{clock, dir.path()};
};

TEST_F(NullAudioTest, loadsReportFromPollNotFromLoad) {
    struct Case {
        std::string address;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"sounds/tone.mp3", true},      {"sounds/tone.mp3?v=3", true}, {"sounds/none.mp3", false},
        {"../outside/tone.mp3", false}, {"/etc/hostname", false},      {"sounds", false},
    };
    for (const auto& c : cases) {
        Sound sound(backend);
        // Three states are needed: empty means no handler has run, true means loaded and false
        // means failed.
        std::optional<bool> result;
        sound.load(
            c.address, [&] { result = true; }, [&](const std::string&) { result = false; });
        // This tests whether the optional holds anything, not the bool inside it, so an early
        // failure report would be caught as well as an early success.
        EXPECT_FALSE(result) << c.address;
        // Capture starts after load, so the log line expected for a bad address must come from
        // poll.
        LogCapture log;
        backend.poll();
        EXPECT_EQ(result, c.ok) << c.address;
        EXPECT_EQ(sound.loaded(), c.ok) << c.address;
        EXPECT_EQ(sound.url(), c.address);
        EXPECT_EQ(log.mentions("NullAudioBackend >> load >> " + c.address), !c.ok) << c.address;
    }
}

TEST_F(NullAudioTest, theLengthComesFromTheMp3OrIsNominal) {
    // The fixture is a quarter second of tone, padded by the encoder.
    const auto length = SoundFile::lengthMs(dir.path() / "sounds" / "tone.mp3");
    EXPECT_GE(length, 250);
    EXPECT_LE(length, 400);
    EXPECT_EQ(loaded("sounds/tone.mp3")->lengthMs(), length);
    EXPECT_EQ(loaded("sounds/noise.mp3")->lengthMs(), SoundFile::nominalLengthMs);
}

TEST_F(NullAudioTest, aChannelCompletesWhenItsPlaysWouldEnd) {
    auto sound = loaded("sounds/tone.mp3");
    const std::int64_t length = sound->lengthMs();
    struct Case {
        std::int64_t startMs;
        int loops;
        std::int64_t endsAfter;
    };
    // The start offset shortens only the first play: from 100 ms with two loops, a 300 ms sound
    // would end after 200 + 300 = 500 ms, which is 2 * length - 100. Zero loops still play once, a
    // negative start counts as 0, and a start past the end leaves nothing to play.
    const std::vector<Case> cases = {
        {0, 1, length}, {100, 1, length - 100}, {0, 3, 3 * length}, {100, 2, 2 * length - 100},
        {0, 0, length}, {length + 50, 1, 0},    {-20, 1, length},
    };
    for (const auto& c : cases) {
        int completions = 0;
        auto channel = sound->play(c.startMs, c.loops, [&] { ++completions; });
        ASSERT_TRUE(channel);
        // One millisecond before the end the channel must still be playing, and the single step
        // below then reaches the end exactly. A case that ends after 0 ms has no such moment
        // before it, so the check is left out.
        if (c.endsAfter > 0) {
            clock.advance(c.endsAfter - 1);
            backend.poll();
            EXPECT_EQ(completions, 0) << c.startMs << " " << c.loops;
            EXPECT_TRUE(channel.playing());
        }
        clock.advance(1);
        backend.poll();
        EXPECT_EQ(completions, 1) << c.startMs << " " << c.loops;
        EXPECT_FALSE(channel.playing());
        backend.poll();
        EXPECT_EQ(completions, 1) << "once only";
    }
}

TEST_F(NullAudioTest, channelsPlaySideBySideAndAStoppedOneNeverCompletes) {
    auto tone = loaded("sounds/tone.mp3");
    auto noise = loaded("sounds/noise.mp3");
    std::vector<std::string> heard;
    // A thousand plays of the noise outlast the single tone, so the music is still running when
    // the second channel completes.
    auto music = noise->play(0, 1000, [&] { heard.push_back("music"); });
    auto first = tone->play(0, 1, [&] { heard.push_back("first"); });
    auto second = tone->play(0, 1, [&] { heard.push_back("second"); });
    EXPECT_TRUE(music.playing() && first.playing() && second.playing());
    first.stop();
    clock.advance(tone->lengthMs());
    backend.poll();
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
    EXPECT_TRUE(music.playing());
    music.stop();
    // With the music stopped, even a jump of 1,000,000 ms must not bring its completion.
    clock.advance(1000 * 1000);
    backend.poll();
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

TEST_F(NullAudioTest, volumeIsKeptPerChannelWithinRange) {
    auto sound = loaded("sounds/tone.mp3");
    auto a = sound->play(0, 1);
    auto b = sound->play(0, 1);
    EXPECT_EQ(a.volume(), 1.0);
    // Values outside 0 to 1 are held at the nearer bound, so -1 is kept as 0 and 7 as 1. Channel b
    // comes from the same sound and must not follow the changes to a.
    for (auto [set, kept] : {std::pair{0.2, 0.2}, std::pair{-1.0, 0.0}, std::pair{7.0, 1.0}}) {
        a.setVolume(set);
        EXPECT_EQ(a.volume(), kept) << set;
    }
    EXPECT_EQ(b.volume(), 1.0);
}

TEST_F(NullAudioTest, aSoundThatIsNotLoadedGivesAnEmptyChannel) {
    Sound sound(backend);
    sound.load("sounds/tone.mp3");
    // There has been no poll since load, so the sound is not ready. The empty channel still
    // accepts stop and setVolume, which lets callers skip a check before using it.
    auto channel = sound.play();
    EXPECT_FALSE(channel) << "still loading";
    channel.stop();
    channel.setVolume(0.5);
    EXPECT_FALSE(channel.playing());
}

TEST_F(NullAudioTest, aDestroyedOrReloadedSoundRunsNoOldHandler) {
    bool heard = false;
    {
        Sound gone(backend);
        // The sound dies with its load still pending, and the poll further down must not call its
        // handler.
        gone.load("sounds/tone.mp3", [&] { heard = true; });
    }
    auto playing = loaded("sounds/tone.mp3");
    auto channel = playing->play(0, 1, [&] { heard = true; });
    playing.reset();
    EXPECT_FALSE(channel.playing()) << "its channels stop with it";

    Sound twice(backend);
    // The second load replaces this one before any poll. Neither handler of the first may run, not
    // even the failure handler for the absent file.
    twice.load(
        "sounds/none.mp3", [&] { heard = true; }, [&](const std::string&) { heard = true; });
    bool second = false;
    twice.load("sounds/tone.mp3", [&] { second = true; });
    // Ten seconds is well past the end of the tone, so a completion left over from the destroyed
    // sound would show up in the poll that follows.
    clock.advance(10000);
    backend.poll();
    EXPECT_FALSE(heard);
    EXPECT_TRUE(second);
    EXPECT_EQ(twice.url(), "sounds/tone.mp3");
}

} // namespace
} // namespace runtime
