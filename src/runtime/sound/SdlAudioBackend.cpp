/*
 * Plays decoded files through SDL_mixer and turns its cross-thread finish reports into handlers
 * run from poll(). load() queues a file, poll() decodes it into the sound's chunk, and play() puts
 * that chunk, or a part of it, on a mixer channel. When a channel ends, the callback records its
 * number; collectFinished() maps the number to a channel id in completed_, and poll() then runs
 * the handler. Mixer channel numbers are reused while channel ids count upwards, so pending
 * reports must be collected before a number gets a new owner.
 */
#include "runtime/sound/SdlAudioBackend.h"

#include "runtime/core/Log.h"
#include "runtime/sound/SoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace runtime {

namespace {

constexpr std::string_view logClass = "SdlAudioBackend";
// With all 32 busy, play() finds no channel and returns 0.
constexpr int mixerChannels = 32;
// Ten waiting loads take three polls: 4, 4 and 2.
constexpr std::size_t decodesPerPoll = 4;

// The mixer reports finished channels on its own thread; they wait here for poll().
std::mutex finishedMutex;
std::vector<int> finishedChannels;

// May run on the mixer's thread, or on the calling thread during Mix_HaltChannel(), so it only
// records the number and touches no backend object.
void onChannelFinished(int mixerChannel) {
    std::lock_guard lock(finishedMutex);
    finishedChannels.push_back(mixerChannel);
}

// Holds the lock just for the swap. Halting a channel under it would deadlock, since the callback
// takes the same mutex.
std::vector<int> takeFinished() {
    std::lock_guard lock(finishedMutex);
    return std::exchange(finishedChannels, {});
}

} // namespace

struct SdlAudioBackend::Entry {
    std::string address;
    Mix_Chunk* chunk = nullptr;
    std::int64_t lengthMs = 0;
    // Mix_FreeChunk() accepts null, so an entry that never loaded needs no check. Entries live
    // behind unique_ptr because a copy would free the same chunk twice.
    ~Entry() { Mix_FreeChunk(chunk); }
};

struct SdlAudioBackend::Channel {
    SoundId sound = 0;
    // -1 while the channel has no place in the mixer, as when it starts past the end.
    int mixerChannel = -1;
    // Owned by the channel, though the samples belong to the sound's chunk: freeing the part
    // leaves them in place.
    Mix_Chunk* part = nullptr; // a view from the start position, when not 0
    double volume = 1;
    CompleteHandler done;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::filesystem::path root, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the shutdown calls, which undo the earlier steps in
        // reverse.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(root)));
}

SdlAudioBackend::SdlAudioBackend(std::filesystem::path root)
    : root_(std::move(root)) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device need not run at exactly the requested settings, so time and byte conversions use
    // what it reports. 16-bit stereo gives 2 * 2 = 4 bytes per frame.
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(mixerChannels);
    Mix_ChannelFinished(&onChannelFinished);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Unhooked before halting, so the halts add no reports. takeFinished() then discards older
    // ones, which would otherwise reach the next instance through the shared list.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    takeFinished();
    // Parts point into the sounds' samples, so they are freed first, then the sounds, and the
    // device closes last.
    for (auto& [id, channel] : channels_) {
        Mix_FreeChunk(channel->part);
    }
    channels_.clear();
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::SoundId SdlAudioBackend::load(const std::string& address, LoadHandler done) {
    const SoundId id = nextSound_++;
    auto entry = std::make_unique<Entry>();
    entry->address = address;
    sounds_[id] = std::move(entry);
    pendingLoads_.push_back({id, std::move(done)});
    return id;
}

void SdlAudioBackend::unload(SoundId sound) {
    std::erase_if(pendingLoads_, [sound](const PendingLoad& p) { return p.sound == sound; });
    // Its channels go first: they play from its samples.
    std::vector<ChannelId> playing;
    // stop() erases from channels_, which would break this loop, so the ids are gathered first.
    for (auto& [id, channel] : channels_) {
        if (channel->sound == sound) {
            playing.push_back(id);
        }
    }
    for (ChannelId id : playing) {
        stop(id);
    }
    sounds_.erase(sound);
}

bool SdlAudioBackend::isLoaded(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it != sounds_.end() && it->second->chunk;
}

std::string SdlAudioBackend::url(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? std::string() : it->second->address;
}

std::int64_t SdlAudioBackend::lengthMs(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? 0 : it->second->lengthMs;
}

AudioBackend::ChannelId SdlAudioBackend::play(SoundId sound, std::int64_t startMs, int loops,
                                              CompleteHandler done) {
    if (!isLoaded(sound)) {
        Log::warn(logClass, "play", "sound " + std::to_string(sound) + " is not loaded");
        return 0;
    }
    // A channel that finished before this call must not be taken for the new one.
    collectFinished();
    Mix_Chunk* chunk = sounds_[sound]->chunk;
    Mix_Chunk* part = nullptr;
    if (startMs > 0) {
        // Cutting at a whole frame keeps samples and speaker channels aligned. At 44100 Hz and 4
        // bytes per frame, 1500 ms is 66150 frames, so playing starts at byte 264600.
        const auto frames = static_cast<std::size_t>(startMs * frequency_ / 1000);
        const auto offset = frames * static_cast<std::size_t>(bytesPerFrame_);
        if (offset >= chunk->alen) {
            return finishedAtOnce(sound, std::move(done));
        }
        part = Mix_QuickLoad_RAW(chunk->abuf + offset, static_cast<Uint32>(chunk->alen - offset));
    }
    // The mixer counts repeats after the first play, so 3 loops pass 2. Without the max, 0 loops
    // would pass -1, which the mixer takes as endless.
    const int mixerChannel = Mix_PlayChannel(-1, part ? part : chunk, std::max(loops, 1) - 1);
    if (mixerChannel < 0) {
        // No channel has taken over the part, so it is freed here; it is null for a play from the
        // start.
        Mix_FreeChunk(part);
        Log::warn(logClass, "play", "no free channel >> " + std::string(Mix_GetError()));
        return 0;
    }
    // A mixer channel keeps the volume of its last use, so it is reset to match the 1 recorded
    // below.
    Mix_Volume(mixerChannel, MIX_MAX_VOLUME);
    const ChannelId id = nextChannel_++;
    channels_[id] = std::make_unique<Channel>(Channel{sound, mixerChannel, part, 1, std::move(done)});
    return id;
}

// A start past the end plays nothing and completes at the next poll.
AudioBackend::ChannelId SdlAudioBackend::finishedAtOnce(SoundId sound, CompleteHandler done) {
    const ChannelId id = nextChannel_++;
    channels_[id] = std::make_unique<Channel>(Channel{sound, -1, nullptr, 1, std::move(done)});
    completed_.push_back(id);
    return id;
}

// Call this only when the mixer has finished with the part. The cleared pointer makes a second
// call do nothing.
void SdlAudioBackend::release(Channel& channel) {
    Mix_FreeChunk(channel.part);
    channel.part = nullptr;
}

void SdlAudioBackend::stop(ChannelId id) {
    auto it = channels_.find(id);
    if (it == channels_.end()) {
        return;
    }
    // Mix_HaltChannel(-1) would halt every channel, so one without a mixer channel skips the call.
    if (it->second->mixerChannel >= 0) {
        Mix_HaltChannel(it->second->mixerChannel);
    }
    // Halting reports the channel finished; that report is not a completion.
    collectFinished();
    // The report may just have queued this id. Removing it keeps completed_ to channels that still
    // exist.
    std::erase(completed_, id);
    release(*it->second);
    channels_.erase(it);
}

void SdlAudioBackend::setVolume(ChannelId id, double volume) {
    if (auto it = channels_.find(id); it != channels_.end()) {
        it->second->volume = std::clamp(volume, 0.0, 1.0);
        if (it->second->mixerChannel >= 0) {
            // The mixer takes whole steps up to MIX_MAX_VOLUME, which is 128, so 0.5 becomes 64.
            Mix_Volume(it->second->mixerChannel,
                       static_cast<int>(std::lround(it->second->volume * MIX_MAX_VOLUME)));
        }
    }
}

double SdlAudioBackend::volume(ChannelId id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? 0 : it->second->volume;
}

bool SdlAudioBackend::isPlaying(ChannelId id) const {
    // A channel in completed_ has ended and is only waiting for poll() to run its handler, so it
    // does not count as playing.
    return channels_.count(id) != 0 &&
           std::find(completed_.begin(), completed_.end(), id) == completed_.end();
}

// Finds the current user of a mixer channel. Completed channels are skipped because they keep
// their old number, which a newer channel may now hold. Returns 0 when nobody matches, and
// collectFinished() drops the report.
AudioBackend::ChannelId SdlAudioBackend::channelOn(int mixerChannel) const {
    for (const auto& [id, channel] : channels_) {
        if (channel->mixerChannel == mixerChannel &&
            std::find(completed_.begin(), completed_.end(), id) == completed_.end()) {
            return id;
        }
    }
    return 0;
}

void SdlAudioBackend::collectFinished() {
    for (int mixerChannel : takeFinished()) {
        if (ChannelId id = channelOn(mixerChannel)) {
            completed_.push_back(id);
        }
    }
}

void SdlAudioBackend::poll() {
    decodePending();
    collectFinished();
    // The list is swapped out because handlers may call play() or stop(), which change completed_.
    // Ids added meanwhile wait for the next poll, and a channel stopped by an earlier handler is
    // skipped below.
    for (ChannelId id : std::exchange(completed_, {})) {
        auto it = channels_.find(id);
        if (it == channels_.end()) {
            continue;
        }
        // The handler is moved out first, so it can run after the channel has been freed and
        // erased.
        auto done = std::move(it->second->done);
        release(*it->second);
        channels_.erase(it);
        if (done) {
            done();
        }
    }
}

void SdlAudioBackend::decodePending() {
    const std::size_t count = std::min(decodesPerPoll, pendingLoads_.size());
    // The batch leaves the queue before any handler runs. A load made by a handler joins the queue
    // for a later poll, and a sound unloaded by one is missed by the lookup below.
    std::vector<PendingLoad> batch(std::make_move_iterator(pendingLoads_.begin()),
                                   std::make_move_iterator(pendingLoads_.begin() + static_cast<long>(count)));
    pendingLoads_.erase(pendingLoads_.begin(), pendingLoads_.begin() + static_cast<long>(count));
    for (auto& pending : batch) {
        auto it = sounds_.find(pending.sound);
        if (it == sounds_.end()) {
            continue;
        }
        Entry& entry = *it->second;
        std::string error;
        auto file = SoundFile::resolve(root_, entry.address);
        if (!file) {
            error = "address outside the sound root";
        } else if (!(entry.chunk = Mix_LoadWAV(file->c_str()))) {
            error = Mix_GetError();
        } else {
            // alen counts bytes in the device's format: 176400 bytes at 4 per frame are 44100
            // frames, or 1000 ms at 44100 Hz. The frame count is widened before multiplying, since
            // 32 bits would overflow beyond about 97 seconds at that rate.
            entry.lengthMs = frequency_ > 0 && bytesPerFrame_ > 0
                                 ? std::int64_t(entry.chunk->alen / static_cast<Uint32>(bytesPerFrame_)) *
                                       1000 / frequency_
                                 : 0;
        }
        if (!error.empty()) {
            Log::warn(logClass, "load", entry.address + " >> " + error);
        }
        if (pending.done) {
            pending.done(error.empty(), error);
        }
    }
}

} // namespace runtime
