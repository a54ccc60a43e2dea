#pragma once

#include "host/HostOptions.h"
#include "host/ScriptAction.h"
#include "host/ScriptRunner.h"
#include "render/Renderer.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace runtime {
class Runtime;
}

namespace host {

// What the window and the headless host share: the renderer, the script,
// and the snapshot and dump written at the end of a run.
class HostSession {
public:
    HostSession(runtime::Runtime& runtime, const HostOptions& options, std::vector<ScriptAction> script);

    // Runs the script's actions that are due at the runtime's present time.
    void runDueActions();
    // Draws when the stage changed; returns whether it did.
    bool drawIfChanged();
    // The rectangles drawn since the last call, by frames or snapshots alike.
    std::vector<render::DeviceRect> takeDrawnRects() { return std::exchange(drawnRects_, {}); }
    // Writes the final snapshot and dump asked for; false when one failed.
    bool finish();

    // When the run stops by itself, in app milliseconds; none means never.
    std::optional<std::int64_t> endMs() const;
    // The time of the script's last action (0 without a script).
    std::int64_t scriptEndMs() const { return script_.lastActionMs(); }

    render::Renderer& renderer() { return renderer_; }
    bool writeSnapshot(const std::string& path);
    bool writeDump(const std::string& path);

private:
    runtime::Runtime& runtime_;
    HostOptions options_;
    render::Renderer renderer_;
    ScriptRunner script_;
    static constexpr std::size_t maxDrawnRects = 64;
    std::vector<render::DeviceRect> drawnRects_;
};

} // namespace host
