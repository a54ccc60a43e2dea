/*
 * Ties the renderer, the script and the output files to one runtime. Each draw adds its rectangles
 * to a list that a window takes and empties, and the script writes its files through the same two
 * methods that finish uses for the final ones.
 */
#include "host/HostSession.h"

#include "host/DumpWriter.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

#include <cmath>

namespace host {

// The script's callbacks hold this, so the session must stay at one address while they can be
// called.
HostSession::HostSession(runtime::Runtime& runtime, const HostOptions& options,
                         std::vector<ScriptAction> script)
    : runtime_(runtime)
    , options_(options)
    , renderer_(options.width, options.height)
    , script_(
          runtime, std::move(script), [this](const std::string& path) { return writeSnapshot(path); },
          [this](const std::string& path) { return writeDump(path); }) {}

void HostSession::runDueActions() {
    script_.runDue(runtime_.clock().nowMs());
}

bool HostSession::drawIfChanged() {
    if (!renderer_.drawIfChanged(runtime_.stage())) {
        return false;
    }
    const auto& rects = renderer_.drawnRects();
    drawnRects_.insert(drawnRects_.end(), rects.begin(), rects.end());
    // Where nothing takes them (a headless run) they come to one rectangle
    // around them all, rather than a list that grows with every frame.
    if (drawnRects_.size() > maxDrawnRects) {
        render::DeviceRect all;
        for (const auto& rect : drawnRects_) {
            all = render::DamageTracker::united(all, rect);
        }
        drawnRects_ = {all};
    }
    return true;
}

std::optional<std::int64_t> HostSession::endMs() const {
    if (options_.runForSeconds) {
        // Rounded to the nearest millisecond: 1.5 seconds gives 1500.
        return static_cast<std::int64_t>(std::llround(*options_.runForSeconds * 1000));
    }
    return std::nullopt;
}

bool HostSession::writeSnapshot(const std::string& path) {
    // Changes since the last frame must be in the picture before it is saved. Their rectangles
    // stay in drawnRects_, so a window still learns of them.
    drawIfChanged();
    const bool written = renderer_.image().writePng(path);
    if (written) {
        runtime::Log::info("HostSession", "snapshot", path);
    }
    return written;
}

bool HostSession::writeDump(const std::string& path) {
    const bool written = DumpWriter::write(runtime_.stage(), path);
    if (written) {
        runtime::Log::info("HostSession", "dump", path);
    }
    return written;
}

bool HostSession::finish() {
    bool ok = true;
    if (!options_.snapshotPath.empty()) {
        // The write stands left of &&, so the dump below is still tried after a failed snapshot,
        // and one failure is enough to return false.
        ok = writeSnapshot(options_.snapshotPath) && ok;
    }
    if (!options_.dumpPath.empty()) {
        ok = writeDump(options_.dumpPath) && ok;
    }
    return ok;
}

} // namespace host
