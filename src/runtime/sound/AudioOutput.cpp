/*
 * Tries the real device first and falls back to the clock-driven silent backend, so callers get a
 * working object either way. With silent set, the device is not touched and nothing is logged.
 */
#include "runtime/sound/AudioOutput.h"

#include "runtime/core/Log.h"
#include "runtime/sound/NullAudioBackend.h"
#include "runtime/sound/SdlAudioBackend.h"

namespace runtime {

std::unique_ptr<AudioBackend> AudioOutput::open(const Clock& clock, const std::filesystem::path& root,
                                                bool silent) {
    if (!silent) {
        std::string error;
        if (auto device = SdlAudioBackend::open(root, error)) {
            return device;
        }
        Log::warn("AudioOutput", "open", "no audio device (" + error + "), sounds stay silent");
    }
    return std::make_unique<NullAudioBackend>(clock, root);
}

} // namespace runtime
