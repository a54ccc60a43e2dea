/*
 * Imitates a sound device by arithmetic on a clock: play() computes when a channel would end, and
 * poll() completes the channels whose time has come. load() only queues work; poll() later checks
 * the file and records the length that play() needs. Handlers run from poll() and may call back
 * into the backend, so both finishing steps work on lists set aside beforehand.
 */
#include "runtime/sound/NullAudioBackend.h"

#include "runtime/core/Log.h"
#include "runtime/sound/SoundFile.h"

#include <algorithm>
#include <fstream>

namespace runtime {

namespace {

constexpr std::string_view logClass = "NullAudioBackend";

} // namespace

NullAudioBackend::NullAudioBackend(const Clock& clock, std::filesystem::path root)
    : clock_(clock)
    , root_(std::move(root)) {}

AudioBackend::SoundId NullAudioBackend::load(const std::string& address, LoadHandler done) {
    const SoundId id = nextSound_++;
    // url() can answer from now on, but loaded stays false until poll() has looked at the file.
    sounds_[id] = Entry{address, false, 0};
    pendingLoads_.push_back({id, std::move(done)});
    return id;
}

void NullAudioBackend::unload(SoundId sound) {
    sounds_.erase(sound);
    std::erase_if(channels_, [sound](const auto& entry) { return entry.second.sound == sound; });
    std::erase_if(pendingLoads_, [sound](const PendingLoad& p) { return p.sound == sound; });
}

bool NullAudioBackend::isLoaded(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it != sounds_.end() && it->second.loaded;
}

std::string NullAudioBackend::url(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? std::string() : it->second.address;
}

std::int64_t NullAudioBackend::lengthMs(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? 0 : it->second.lengthMs;
}

AudioBackend::ChannelId NullAudioBackend::play(SoundId sound, std::int64_t startMs, int loops,
                                               CompleteHandler done) {
    if (!isLoaded(sound)) {
        Log::warn(logClass, "play", "sound " + std::to_string(sound) + " is not loaded");
        return 0;
    }
    const std::int64_t length = sounds_[sound].lengthMs;
    // Only the first pass is shortened by the start position. A 1000 ms sound started at 300 ms
    // with 3 loops lasts 700 + 2 * 1000 = 2700 ms. A start past the end makes the first pass 0 ms
    // long.
    const std::int64_t first = std::max<std::int64_t>(0, length - std::max<std::int64_t>(0, startMs));
    const std::int64_t total = first + length * (std::max(loops, 1) - 1);
    const ChannelId id = nextChannel_++;
    channels_[id] = Channel{sound, clock_.nowMs() + total, 1, std::move(done)};
    return id;
}

void NullAudioBackend::stop(ChannelId channel) {
    channels_.erase(channel);
}

void NullAudioBackend::setVolume(ChannelId channel, double volume) {
    if (auto it = channels_.find(channel); it != channels_.end()) {
        it->second.volume = std::clamp(volume, 0.0, 1.0);
    }
}

double NullAudioBackend::volume(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 0 : it->second.volume;
}

bool NullAudioBackend::isPlaying(ChannelId channel) const {
    return channels_.count(channel) != 0;
}

void NullAudioBackend::poll() {
    // Loads go first, so a sound started by a load handler with nothing left to play completes
    // within the same poll.
    finishLoads();
    finishChannels();
}

void NullAudioBackend::finishLoads() {
    // Loads requested by a handler land in the emptied member and wait for the next poll.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& pending : loads) {
        auto it = sounds_.find(pending.sound);
        // An earlier handler in this batch may have unloaded the sound; unload() cannot reach the
        // local list, so the load is dropped here.
        if (it == sounds_.end()) {
            continue;
        }
        auto file = SoundFile::resolve(root_, it->second.address);
        std::string error;
        if (!file) {
            error = "address outside the sound root";
        } else if (!std::ifstream(*file, std::ios::binary) || std::filesystem::is_directory(*file)) {
            // A directory can open as a stream on some platforms, hence the second test.
            error = "no such file";
        } else {
            it->second.loaded = true;
            it->second.lengthMs = SoundFile::lengthMs(*file);
        }
        if (!error.empty()) {
            Log::warn(logClass, "load", it->second.address + " >> " + error);
        }
        if (pending.done) {
            pending.done(error.empty(), error);
        }
    }
}

void NullAudioBackend::finishChannels() {
    std::vector<std::pair<std::int64_t, ChannelId>> due;
    for (const auto& [id, channel] : channels_) {
        if (channel.endsAt <= clock_.nowMs()) {
            due.emplace_back(channel.endsAt, id);
        }
    }
    // Handlers run in the order the sounds ended; at equal times the lower id, started earlier,
    // goes first.
    std::sort(due.begin(), due.end());
    for (const auto& [endsAt, id] : due) {
        auto it = channels_.find(id);
        if (it == channels_.end()) {
            continue; // stopped by an earlier handler
        }
        // The channel is removed before its handler runs, so isPlaying() is already false inside
        // it and changes the handler makes to channels_ cannot disturb this entry.
        auto done = std::move(it->second.done);
        channels_.erase(it);
        if (done) {
            done();
        }
    }
}

} // namespace runtime
