/*
 * Ties one backend sound id to an object's lifetime and wraps each play in a handle. Id 0 means
 * nothing was requested yet.
 */
#include "runtime/sound/Sound.h"

namespace runtime {

Sound::~Sound() {
    if (id_ != 0) {
        backend_.unload(id_);
    }
}

void Sound::load(const std::string& address, OnLoaded onLoaded, OnError onError) {
    if (id_ != 0) {
        backend_.unload(id_);
    }
    address_ = address;
    // The callback captures only the two handlers, not this object.
    id_ = backend_.load(address, [onLoaded = std::move(onLoaded),
                                  onError = std::move(onError)](bool ok, const std::string& error) {
        if (ok && onLoaded) {
            onLoaded();
        } else if (!ok && onError) {
            onError(error);
        }
    });
}

SoundChannel Sound::play(std::int64_t startMs, int loops, std::function<void()> onComplete) {
    // Returning here leaves the backend uncalled, and onComplete is dropped without running.
    if (!loaded()) {
        return {};
    }
    const auto channel = backend_.play(id_, startMs, loops, std::move(onComplete));
    return channel != 0 ? SoundChannel(backend_, channel) : SoundChannel();
}

} // namespace runtime
