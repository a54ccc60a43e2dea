#pragma once

#include "runtime/sound/AudioBackend.h"

namespace runtime {

// A handle on one playing sound; copies name the same channel. An empty
// handle (a play that could not start) accepts every call and does nothing.
class SoundChannel {
public:
    SoundChannel() = default;
    SoundChannel(AudioBackend& backend, AudioBackend::ChannelId id)
        : backend_(&backend)
        , id_(id) {}

    explicit operator bool() const { return backend_ && id_ != 0; }
    bool playing() const { return *this && backend_->isPlaying(id_); }
    // Stopping runs no completion handler.
    void stop() {
        if (*this) {
            backend_->stop(id_);
        }
    }
    void setVolume(double volume) {
        if (*this) {
            backend_->setVolume(id_, volume);
        }
    }
    double volume() const { return *this ? backend_->volume(id_) : 0; }

private:
    AudioBackend* backend_ = nullptr;
    AudioBackend::ChannelId id_ = 0;
};

} // namespace runtime
