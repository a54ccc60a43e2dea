#pragma once

#include "runtime/sound/Sound.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ZiboMobileiOS;

// The root object's effects, voices and music. Effects and voices are
// requested all at once at start so that they play without delay later; a
// sound asked for before its file has arrived plays nothing that time. The
// switches and channels are the root's, so every screen can read them.
class AppSounds {
    enum class Kind { Effect, Voice };

public:
    static const std::vector<std::string>& effectIds();
    static const std::vector<std::string>& voiceIds();

    explicit AppSounds(ZiboMobileiOS& root);
    ~AppSounds();
    AppSounds(const AppSounds&) = delete;
    AppSounds& operator=(const AppSounds&) = delete;

    void loadAllSoundsEffects();
    void loadAllVoices(const std::string& language);
    void playSound(const std::string& name, int type, int loops);
    void getRandomBackgroundMusic();
    void loadMusicList();

    // Addresses of the sounds that have arrived, in order of arrival.
    std::vector<std::string> loadedEffects() const { return loadedOf(Kind::Effect); }
    std::vector<std::string> loadedVoices() const { return loadedOf(Kind::Voice); }
    const std::optional<std::vector<std::string>>& musicList() const { return musicList_; }
    const std::string& musicPlaying() const { return musicPlaying_; }

private:
    struct Entry {
        std::unique_ptr<runtime::Sound> sound;
        Kind kind;
        bool loaded = false;
    };

    std::vector<std::string> loadedOf(Kind kind) const;
    void loadSound(const std::string& url, Kind kind);
    void onSoundLoaded(runtime::Sound* sound);
    void onSoundFailed(runtime::Sound* sound);
    runtime::Sound* findLoaded(Kind kind, const std::string& id) const;
    void playVoice(const std::string& name, int loops);
    void playEffect(const std::string& name, int loops);
    void onMusicListLoaded(const std::string& body);
    void playMusic();
    void onMusicLoaded();

    ZiboMobileiOS& root_;
    // In order of arrival once loaded; failed ones are dropped.
    std::vector<Entry> sounds_;
    std::vector<runtime::Sound*> arrived_;
    std::optional<std::vector<std::string>> musicList_;
    std::string musicPlaying_;
    std::unique_ptr<runtime::Sound> musicLoading_;
    std::unique_ptr<runtime::Sound> musicSound_;
};

} // namespace app
