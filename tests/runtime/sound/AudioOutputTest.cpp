/*
 * Opens audio outputs through AudioOutput::open and checks which backend comes back and how sounds
 * behave on it. The SDL driver name in the environment steers the choice, so it has to be set
 * before the open. An unknown driver gives the null backend and one log line, while asking for
 * silence gives the same backend and logs nothing. With the dummy driver, loads and completions
 * are reported from poll, so the checks stand on both sides of each poll call.
 */
#include "runtime/sound/AudioOutput.h"

#include "../http/ManualClock.h"
#include "../store/LogCapture.h"
#include "runtime/sound/NullAudioBackend.h"
#include "runtime/sound/SdlAudioBackend.h"
#include "runtime/sound/Sound.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace runtime {
namespace {

using testing::LogCapture;
using testing::ManualClock;

const std::filesystem::path fixtures = ZIBOS_TEST_SOUND_DIR;

// SDL reads the driver from the environment when the audio system starts.
class AudioDriver {
public:
    // The last argument of 1 overwrites a value already in the environment, so the test's driver
    // wins. The destructor unsets the variable and does not bring back an earlier value.
    explicit AudioDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioOutput, withoutADeviceItFallsBackToSilenceWithOneLogLine) {
    AudioDriver driver("no-such-driver");
    ManualClock clock;
    LogCapture log;
    auto output = AudioOutput::open(clock, fixtures);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(output.get()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("AudioOutput >> open >> no audio device"));
}

TEST(AudioOutput, silentIsAskedForWithoutTryingTheDevice) {
    ManualClock clock;
    LogCapture log;
    auto output = AudioOutput::open(clock, fixtures, true);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(output.get()), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

// SDL's dummy driver mixes without hardware, so the mixer path runs in CI.
TEST(SdlAudioBackend, decodesMp3AndPlaysItOnAChannel) {
    AudioDriver driver("dummy");
    ManualClock clock;
    auto output = AudioOutput::open(clock, fixtures);
    ASSERT_NE(dynamic_cast<SdlAudioBackend*>(output.get()), nullptr);
    Sound tone(*output);
    Sound missing(*output);
    bool loaded = false;
    std::string error;
    tone.load("tone.mp3?v=1", [&] { loaded = true; });
    missing.load("none.mp3", {}, [&](const std::string& e) { error = e; });
    EXPECT_FALSE(loaded) << "decoding waits for poll";
    output->poll();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(error.empty());
    EXPECT_GE(tone.lengthMs(), 250);
    EXPECT_LE(tone.lengthMs(), 400);

    bool completed = false;
    // The large loop count keeps the first channel busy until stop, so its missing completion can
    // only come from being stopped.
    auto first = tone.play(0, 1000, [&] { completed = true; });
    auto second = tone.play(100, 1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    first.setVolume(0.2);
    EXPECT_DOUBLE_EQ(first.volume(), 0.2);
    EXPECT_TRUE(first.playing());
    first.stop();
    output->poll();
    EXPECT_FALSE(first.playing());
    EXPECT_FALSE(completed) << "a stopped channel does not complete";

    bool pastTheEnd = false;
    // The tone is at most 400 ms long, so a start at 10000 ms lies past its end. The channel still
    // completes, but from the next poll and not inside play.
    auto beyond = tone.play(10000, 1, [&] { pastTheEnd = true; });
    EXPECT_FALSE(pastTheEnd);
    output->poll();
    EXPECT_TRUE(pastTheEnd) << "a start past the end completes at once";
    EXPECT_FALSE(beyond.playing());
}

} // namespace
} // namespace runtime
