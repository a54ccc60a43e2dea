/*
 * Plays sounds through the root object and judges success by whether a channel comes back. Files
 * arrive only as virtual time advances, so the tests differ mainly in how long they wait between
 * asking for a sound and playing it.
 */
#include "AppFixture.h"
#include "runtime/sound/AudioBackend.h"

namespace app::testing {
namespace {

class AppSoundsTest : public AppFixture {
protected:
    // The 200 ms give the preloading time to finish; a test that wants to see the state before
    // that calls start itself.
    void startIn(const char* language) {
        Options options;
        options.language = language;
        start(options);
        advance(200);
    }
    bool plays(const std::string& name, int type = 1) {
        // Clears the channel first, so one left by an earlier sound can't pass for success.
        root().EFFECTS_CHANNEL = {};
        root().playSound(name, type);
        return static_cast<bool>(root().EFFECTS_CHANNEL);
    }
};

TEST_F(AppSoundsTest, PreloadsEveryEffectAndTheVoicesOfTheLanguage) {
    startIn("es-ES");
    EXPECT_EQ(root().sounds().loadedEffects().size(), AppSounds::effectIds().size());
    const auto voices = root().sounds().loadedVoices();
    ASSERT_EQ(voices.size(), AppSounds::voiceIds().size());
    for (const auto& url : voices) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(url.rfind("sounds/voices/es/", 0), 0u) << url;
    }
    EXPECT_TRUE(plays("tada"));
    EXPECT_TRUE(plays("gogogo", 2));
    EXPECT_TRUE(plays("", 2));
}

TEST_F(AppSoundsTest, VoiceMissingAtFirstPlaysOnlyOnceItHasArrived) {
    // "ca-es" holds "es": the voices preload from "es", but a missing one is asked for in "en".
    startIn("ca-es");
    EXPECT_FALSE(plays("notAVoiceYet", 2));
    advance(100);
    // The first request starts fetching the voice. This one still gets nothing after 100 ms, as no
    // such file arrives, and the preloaded voices are unaffected.
    EXPECT_FALSE(plays("notAVoiceYet", 2));
    const auto voices = root().sounds().loadedVoices();
    ASSERT_FALSE(voices.empty());
    EXPECT_EQ(voices.front().rfind("sounds/voices/es/", 0), 0u);
    EXPECT_TRUE(loggedContains("sounds/voices/en/notAVoiceYet.mp3"));
}

TEST_F(AppSoundsTest, EffectAskedForBeforeItsFileArrivedPlaysTheNextTime) {
    Options options;
    start(options);
    // Nothing has arrived on the very first tick.
    EXPECT_FALSE(plays("buttonTap"));
    advance(200);
    EXPECT_TRUE(plays("buttonTap"));
}

TEST_F(AppSoundsTest, MusicPlaysARandomTrackOfTheListLoopedAndQuiet) {
    startIn("en-US");
    root().getRandomBackgroundMusic();
    advance(200);
    ASSERT_TRUE(root().sounds().musicList().has_value());
    EXPECT_EQ(root().sounds().musicList()->size(), 3u);
    EXPECT_TRUE(root().MUSIC_CHANNEL.playing());
    EXPECT_NEAR(root().MUSIC_CHANNEL.volume(), 0.2, 1e-9);
    // Keeps a handle to the first track, because the next call puts another channel in the member
    // and the old one must be seen to stop.
    const auto first = root().MUSIC_CHANNEL;
    root().getRandomBackgroundMusic();
    advance(200);
    EXPECT_FALSE(first.playing());
    EXPECT_TRUE(root().MUSIC_CHANNEL.playing());
}

TEST_F(AppSoundsTest, MusicSwitchedOffPlaysNothing) {
    // The setting has to be in the store before the app starts and reads it.
    seedStore({}, {{"musicOn", false}});
    startIn("en-US");
    root().getRandomBackgroundMusic();
    advance(200);
    EXPECT_FALSE(static_cast<bool>(root().MUSIC_CHANNEL));
}

} // namespace
} // namespace app::testing
