#pragma once

#include "runtime/core/Clock.h"
#include "runtime/sound/AudioBackend.h"

#include <filesystem>
#include <memory>

namespace runtime {

// Picks the backend for a run: the audio device when one opens, else
// silence on the clock, with one log line saying why.
class AudioOutput {
public:
    static std::unique_ptr<AudioBackend> open(const Clock& clock, const std::filesystem::path& root,
                                              bool silent = false);
};

} // namespace runtime
