#pragma once

#include "host/ScriptAction.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Reads scripts of lines "at S tap PATH", "at S press PATH", "at S type PATH
// TEXT", "at S key back", "at S snapshot FILE.png", "at S dump FILE.json".
// Blank lines and lines starting with "#" are skipped; a malformed line is
// logged with its number and skipped, the rest still run.
class ScriptParser {
public:
    // Actions in time order; lines at the same time keep their order.
    static std::vector<ScriptAction> parse(std::string_view script);
    // Null (and logged) when the file cannot be read.
    static std::optional<std::vector<ScriptAction>> load(const std::string& path);
    // One line; null when it is malformed, with the reason in `error`.
    static std::optional<ScriptAction> parseLine(std::string_view line, int number, std::string& error);
};

} // namespace host
