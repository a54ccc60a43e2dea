#pragma once

#include <string>

namespace runtime {

// The device facts a run can set (from the command line); the rest comes from
// the host's window.
struct DeviceSettings {
    // The first system language exactly as the device should report it
    // ("es-ES", or "es_ES" to try that form); empty reads the locale.
    std::string language{};
    // "android" or "iOS".
    std::string os = "android";
    bool offline = false;
    double dpi = 326;
    int stageWidth = 450;
    int stageHeight = 800;
};

} // namespace runtime
