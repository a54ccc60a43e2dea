#pragma once

#include <cstdint>
#include <string>

namespace host {

// One timed line of a script: "at S tap PATH" and its kin.
struct ScriptAction {
    enum class Kind { Tap, Press, Type, KeyBack, Snapshot, Dump };

    std::int64_t atMs = 0;
    Kind kind = Kind::Tap;
    // The node path for tap, press and type; the file for snapshot and dump.
    std::string target;
    // What type puts in the field.
    std::string text;
    int line = 0;

    bool operator==(const ScriptAction&) const = default;
};

} // namespace host
