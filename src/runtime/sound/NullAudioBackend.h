#pragma once

#include "runtime/core/Clock.h"
#include "runtime/sound/AudioBackend.h"

#include <filesystem>
#include <map>
#include <vector>

namespace runtime {

// Silence that keeps time: loads succeed for readable files and fail for
// missing ones, and a channel completes when its file would have finished
// playing on the given clock. For tests and machines without audio.
class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend(const Clock& clock, std::filesystem::path root);

    SoundId load(const std::string& address, LoadHandler done) override;
    void unload(SoundId sound) override;
    bool isLoaded(SoundId sound) const override;
    std::string url(SoundId sound) const override;
    std::int64_t lengthMs(SoundId sound) const override;

    ChannelId play(SoundId sound, std::int64_t startMs, int loops, CompleteHandler done) override;
    void stop(ChannelId channel) override;
    void setVolume(ChannelId channel, double volume) override;
    double volume(ChannelId channel) const override;
    bool isPlaying(ChannelId channel) const override;

    void poll() override;

private:
    struct Entry {
        std::string address;
        bool loaded = false;
        std::int64_t lengthMs = 0;
    };
    struct Channel {
        SoundId sound = 0;
        std::int64_t endsAt = 0;
        double volume = 1;
        CompleteHandler done;
    };
    struct PendingLoad {
        SoundId sound;
        LoadHandler done;
    };

    void finishLoads();
    void finishChannels();

    const Clock& clock_;
    std::filesystem::path root_;
    std::map<SoundId, Entry> sounds_;
    std::map<ChannelId, Channel> channels_;
    std::vector<PendingLoad> pendingLoads_;
    SoundId nextSound_ = 1;
    ChannelId nextChannel_ = 1;
};

} // namespace runtime
