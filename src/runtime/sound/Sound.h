#pragma once

#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/SoundChannel.h"

#include <functional>
#include <string>

namespace runtime {

// One sound file as the app sees it: load it by address, hear of its arrival
// or failure from a later poll, then play it as often as wanted, each play on
// its own channel. Destroying the sound stops its channels and drops its
// pending handlers.
class Sound {
public:
    using OnLoaded = std::function<void()>;
    using OnError = std::function<void(const std::string& message)>;

    explicit Sound(AudioBackend& backend)
        : backend_(backend) {}
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // A second load replaces the first, whose handlers then never run.
    void load(const std::string& address, OnLoaded onLoaded = {}, OnError onError = {});
    const std::string& url() const { return address_; }
    bool loaded() const { return id_ != 0 && backend_.isLoaded(id_); }
    std::int64_t lengthMs() const { return id_ != 0 ? backend_.lengthMs(id_) : 0; }

    // `loops` is the number of plays in all; an unloaded sound gives an empty channel.
    SoundChannel play(std::int64_t startMs = 0, int loops = 1, std::function<void()> onComplete = {});

private:
    AudioBackend& backend_;
    AudioBackend::SoundId id_ = 0;
    std::string address_;
};

} // namespace runtime
