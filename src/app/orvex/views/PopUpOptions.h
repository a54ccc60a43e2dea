#pragma once

#include "runtime/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// How a caller wants an alert: every key is optional.
struct PopUpOptions {
    using Callback = std::function<void(runtime::Event&)>;

    // "yesno" presets NO and YES, "buyCoins" CANCEL and GET_MORE; any other value presets nothing.
    std::optional<std::string> myType;
    // One to three labels, replacing the preset.
    std::optional<std::vector<std::string>> buttons;
    // Called with the tap on a labelled button; without one the top layer is cleared with a sound.
    Callback callback;
    // Present, whatever its value, means no backdrop.
    std::optional<bool> background;
    // Kept by a text-input pop-up.
    std::optional<std::string> prompt;
};

} // namespace orvex
