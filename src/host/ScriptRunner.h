#pragma once

#include "host/ScriptAction.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace runtime {
class Runtime;
}

namespace host {

// Plays a parsed script against a running app. Paths are resolved when their
// time comes, so they see the screen as it is then; taps and presses go in
// as pointer input at the node's centre and meet real hit testing.
class ScriptRunner {
public:
    using FileAction = std::function<bool(const std::string& path)>;

    ScriptRunner(runtime::Runtime& runtime, std::vector<ScriptAction> actions, FileAction snapshot,
                 FileAction dump);

    // Runs every action due at or before nowMs that has not run yet.
    void runDue(std::int64_t nowMs);
    bool finished() const { return next_ == actions_.size(); }
    // The time of the last action, 0 for an empty script.
    std::int64_t lastActionMs() const;

private:
    void run(const ScriptAction& action);
    void tap(const ScriptAction& action, bool release);
    void type(const ScriptAction& action);

    runtime::Runtime& runtime_;
    std::vector<ScriptAction> actions_;
    std::size_t next_ = 0;
    FileAction snapshot_;
    FileAction dump_;
};

} // namespace host
