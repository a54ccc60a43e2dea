#pragma once

#include "runtime/core/Pollable.h"

#include <cstdint>
#include <functional>
#include <string>

namespace runtime {

// Plays sound files by address. Loads and plays complete later, from poll(),
// never inside the call that started them; a stopped or unloaded sound's
// handlers never run.
class AudioBackend : public Pollable {
public:
    using SoundId = std::uint32_t;
    using ChannelId = std::uint32_t;
    // ok, or the reason it failed.
    using LoadHandler = std::function<void(bool ok, const std::string& error)>;
    using CompleteHandler = std::function<void()>;

    // `address` is relative to the sound root ("sounds/tap.mp3"); a query is dropped.
    virtual SoundId load(const std::string& address, LoadHandler done) = 0;
    virtual void unload(SoundId sound) = 0;
    virtual bool isLoaded(SoundId sound) const = 0;
    // The address as given to load(), or empty for an unknown sound.
    virtual std::string url(SoundId sound) const = 0;
    virtual std::int64_t lengthMs(SoundId sound) const = 0;

    // Plays `loops` times in all (at least once) from `startMs`; 0 when the
    // sound is not loaded or no channel is free. Channels play side by side.
    virtual ChannelId play(SoundId sound, std::int64_t startMs, int loops, CompleteHandler done) = 0;
    virtual void stop(ChannelId channel) = 0;
    // 0 (silent) to 1 (full); other values are clamped.
    virtual void setVolume(ChannelId channel, double volume) = 0;
    virtual double volume(ChannelId channel) const = 0;
    virtual bool isPlaying(ChannelId channel) const = 0;
};

} // namespace runtime
