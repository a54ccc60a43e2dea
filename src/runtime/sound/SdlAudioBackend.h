#pragma once

#include "runtime/sound/AudioBackend.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace runtime {

// Sound through SDL2_mixer. Every file, music included, is decoded into a
// chunk (this build's mixer decodes mp3 for chunks), so any number of sounds
// can play side by side. Decoding happens in poll(), a few files per tick, so
// load() itself never blocks. Only one instance may exist at a time: the
// mixer's completion callback is process-wide.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (with the reason) when there is none.
    static std::unique_ptr<SdlAudioBackend> open(std::filesystem::path root, std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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
    struct Entry;
    struct Channel;
    struct PendingLoad {
        SoundId sound;
        LoadHandler done;
    };

    explicit SdlAudioBackend(std::filesystem::path root);
    void decodePending();
    void collectFinished();
    ChannelId channelOn(int mixerChannel) const;
    ChannelId finishedAtOnce(SoundId sound, CompleteHandler done);
    void release(Channel& channel);

    std::filesystem::path root_;
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    std::map<SoundId, std::unique_ptr<Entry>> sounds_;
    std::map<ChannelId, std::unique_ptr<Channel>> channels_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<ChannelId> completed_;
    SoundId nextSound_ = 1;
    ChannelId nextChannel_ = 1;
};

} // namespace runtime
