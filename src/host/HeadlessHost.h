#pragma once

#include "host/HostSession.h"

namespace runtime {
class Runtime;
}

namespace host {

// Runs the app with no window on the runtime's virtual clock, frame after
// frame as fast as the CPU allows, drawing off screen exactly as the window
// would. Without a run time it stops after the script's last action.
class HeadlessHost {
public:
    HeadlessHost(runtime::Runtime& runtime, HostSession& session);

    // Runs to the end; 0 on success, 1 when a final file could not be written.
    int run();

private:
    runtime::Runtime& runtime_;
    HostSession& session_;
};

} // namespace host
