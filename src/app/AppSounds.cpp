/*
 * Loads and plays the app's effects, voices and background music. Effects and voices are loaded
 * into one list and can be played once they have arrived; asking for one that is not there starts
 * a load instead. Music takes its own path: the track list is fetched once, a track is chosen from
 * it, and the new track replaces the old only when it has loaded. The switches, the language and
 * the playing channels live on the root object, so that state is shared with whatever else uses
 * the root.
 */
#include "AppSounds.h"

#include "SoundIds.h"
#include "ZiboMobileiOS.h"
#include "runtime/art/AssetPath.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/http/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace app {

namespace {

constexpr std::string_view logClass = "ZiboMobileiOS";
constexpr int musicLoops = 1000;
constexpr double musicVolume = 0.2;

// Case matters here: "es" is found in "es_MX" but not in "ES".
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<std::string>& AppSounds::effectIds() {
    static const std::vector<std::string> ids(SoundIds::effects.begin(), SoundIds::effects.end());
    return ids;
}

const std::vector<std::string>& AppSounds::voiceIds() {
    static const std::vector<std::string> ids(SoundIds::voices.begin(), SoundIds::voices.end());
    return ids;
}

AppSounds::AppSounds(ZiboMobileiOS& root)
    : root_(root) {}

// Cancels the removals onSoundFailed has queued under this object; they would otherwise run on a
// list that is gone.
AppSounds::~AppSounds() {
    root_.runtime().scheduler().cancelAll(this);
}

void AppSounds::loadAllSoundsEffects() {
    for (const auto& id : effectIds()) {
        loadSound("sounds/" + id + ".mp3", Kind::Effect);
    }
}

void AppSounds::loadAllVoices(const std::string& language) {
    const std::string folder = contains(language, "es") ? "es" : "en";
    for (const auto& id : voiceIds()) {
        loadSound("sounds/voices/" + folder + "/" + id + ".mp3", Kind::Voice);
    }
}

// The entry is stored before loading starts, so the callbacks find it however early they come. The
// raw pointer stays good when sounds_ grows, because the vector moves the owning pointers and not
// the sounds.
void AppSounds::loadSound(const std::string& url, Kind kind) {
    auto sound = std::make_unique<runtime::Sound>(root_.services().audio);
    runtime::Sound* raw = sound.get();
    sounds_.push_back({std::move(sound), kind});
    raw->load(
        url, [this, raw] { onSoundLoaded(raw); }, [this, raw](const std::string&) { onSoundFailed(raw); });
}

// Adds the sound to arrived_, which owns nothing and keeps the order of arrival; lookups go by
// that order.
void AppSounds::onSoundLoaded(runtime::Sound* sound) {
    for (auto& entry : sounds_) {
        if (entry.sound.get() == sound) {
            entry.loaded = true;
            arrived_.push_back(sound);
        }
    }
}

void AppSounds::onSoundFailed(runtime::Sound* sound) {
    runtime::Log::warn(logClass, "ioErrorHandler", sound->url());
    // The sound is inside its own handler now; let it go once that has returned.
    root_.runtime().callLater(
        0,
        [this, sound] {
            // This frees the sound. arrived_ needs no clean-up, since a sound gets there only
            // through onSoundLoaded.
            std::erase_if(sounds_, [sound](const Entry& entry) { return entry.sound.get() == sound; });
        },
        this);
}

// Returns the earliest arrival of that kind whose address contains the id between a slash and
// ".mp3". So "jump" finds "sounds/jump.mp3" but not "sounds/superjump.mp3". The result still
// belongs to sounds_; null means it has not arrived.
runtime::Sound* AppSounds::findLoaded(Kind kind, const std::string& id) const {
    const std::string wanted = "/" + id + ".mp3";
    for (runtime::Sound* sound : arrived_) {
        const auto entry = std::find_if(sounds_.begin(), sounds_.end(),
                                        [sound](const Entry& e) { return e.sound.get() == sound; });
        if (entry != sounds_.end() && entry->kind == kind && contains(sound->url(), wanted)) {
            return sound;
        }
    }
    return nullptr;
}

// Type 0 is music, 2 is a voice, and any other value is an effect. Voices and effects share one
// switch. Music ignores loops, and with music off the name is not remembered.
void AppSounds::playSound(const std::string& name, int type, int loops) {
    if (type == 0) {
        if (root_.MUSIC_ON) {
            musicPlaying_ = name;
            loadMusicList();
        }
    } else if (type == 2) {
        if (root_.EFFECTS_ON) {
            playVoice(name, loops);
        }
    } else if (root_.EFFECTS_ON) {
        playEffect(name, loops);
    }
}

void AppSounds::playVoice(const std::string& name, int loops) {
    const auto& ids = voiceIds();
    // An empty name picks a voice at random. With 8 ids, 0.5 gives index 4, and the clamp keeps a
    // draw of 1.0 at index 7 instead of 8.
    const std::string id =
        name.empty()
            ? ids[std::min(ids.size() - 1, static_cast<std::size_t>(root_.runtime().randomUnit() *
                                                                    static_cast<double>(ids.size())))]
            : name;
    if (auto* voice = findLoaded(Kind::Voice, id)) {
        root_.EFFECTS_CHANNEL = voice->play(0, loops);
        return;
    }
    const auto& language = root_.LANGUAGE;
    const std::string folder = contains(language, "es") && !contains(language, "ca") ? "es" : "en";
    // Nothing is heard from this call; the voice plays when it is asked for again after it has
    // arrived.
    loadSound("sounds/voices/" + folder + "/" + id + ".mp3", Kind::Voice);
}

void AppSounds::playEffect(const std::string& name, int loops) {
    if (auto* effect = findLoaded(Kind::Effect, name)) {
        root_.EFFECTS_CHANNEL = effect->play(0, loops);
        return;
    }
    // An empty name has no file to load, so it is ignored. A named effect is loaded now and heard
    // on a later call.
    if (!name.empty()) {
        loadSound("sounds/" + name + ".mp3", Kind::Effect);
    }
}

// Gives the addresses in order of arrival, leaving out sounds still loading.
std::vector<std::string> AppSounds::loadedOf(Kind kind) const {
    std::vector<std::string> urls;
    for (runtime::Sound* sound : arrived_) {
        const auto entry = std::find_if(sounds_.begin(), sounds_.end(),
                                        [sound](const Entry& e) { return e.sound.get() == sound; });
        if (entry != sounds_.end() && entry->kind == kind) {
            urls.push_back(sound->url());
        }
    }
    return urls;
}

void AppSounds::getRandomBackgroundMusic() {
    // An empty name is what makes playMusic choose at random.
    musicPlaying_.clear();
    loadMusicList();
}

void AppSounds::loadMusicList() {
    // Even an empty list counts as fetched. After a failed request musicList_ stays unset, so the
    // next call asks again.
    if (musicList_) {
        playMusic();
        return;
    }
    // Gives a whole number up to 100 that varies the address between requests: a draw of 0.253
    // asks for "sounds/musicList.xml?26".
    const int query = static_cast<int>(std::ceil(root_.runtime().randomUnit() * 100));
    root_.services().http.get(
        runtime::HttpRequest{"sounds/musicList.xml?" + std::to_string(query)},
        [this](const runtime::HttpResponse& response) { onMusicListLoaded(response.body); },
        [](const runtime::HttpError& error) {
            runtime::Log::warn(logClass, "loadMusicList", "no music list: " + error.message);
        });
}

void AppSounds::onMusicListLoaded(const std::string& body) {
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(body.data(), body.size(), pugi::parse_default);
    const auto music = doc.child("music");
    // Returning before musicList_ is set leaves the way open for another fetch.
    if (!parsed || !music) {
        runtime::Log::warn(logClass, "onMusicListLoaded", "not a music list, no music");
        return;
    }
    std::vector<std::string> urls;
    for (const auto& node : music.children("node")) {
        const std::string url = node.attribute("url").value();
        // Tracks stay inside the sounds folder.
        if (url.empty() || !runtime::AssetPath::refusal(url).empty()) {
            runtime::Log::warn(logClass, "onMusicListLoaded", "track address refused: " + url);
            continue;
        }
        urls.push_back(url);
    }
    musicList_ = std::move(urls);
    playMusic();
}

// The switch is tested again because the list arrives some time after the request, and music may
// have been turned off meanwhile.
void AppSounds::playMusic() {
    if (!root_.MUSIC_ON || !musicList_ || musicList_->empty()) {
        return;
    }
    const auto& list = *musicList_;
    std::string track;
    if (musicPlaying_.empty()) {
        const auto pick =
            static_cast<std::size_t>(root_.runtime().randomUnit() * static_cast<double>(list.size()));
        track = list[std::min(pick, list.size() - 1)];
    } else if (std::find(list.begin(), list.end(), musicPlaying_) != list.end()) {
        track = musicPlaying_;
    } else {
        return;
    }
    // The new track loads in its own slot while musicSound_ keeps playing. A further request
    // replaces the sound in this slot.
    musicLoading_ = std::make_unique<runtime::Sound>(root_.services().audio);
    musicLoading_->load(
        "sounds/" + track, [this] { onMusicLoaded(); },
        [track](const std::string&) { runtime::Log::warn(logClass, "onMusicLoaded", "sounds/" + track); });
}

// Runs inside the new sound's own load callback. Moving the pointer hands over ownership without
// moving the sound itself, and it frees the previous track.
void AppSounds::onMusicLoaded() {
    root_.MUSIC_CHANNEL.stop();
    // The track that was playing may go now: its channel has stopped.
    musicSound_ = std::move(musicLoading_);
    root_.MUSIC_CHANNEL = musicSound_->play(0, musicLoops);
    // Volume belongs to the channel, and each play returns a new one, so it is set again for each
    // track.
    root_.MUSIC_CHANNEL.setVolume(musicVolume);
}

} // namespace app
