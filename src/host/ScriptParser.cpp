/*
 * Reads a script line by line into timed actions and sorts them by time. Each line is taken apart
 * word by word from the left, the remainder shrinking as words are split off, and a line that
 * doesn't fit is logged and left out. Loading from a file only reads the text and hands it to the
 * same parser.
 */
#include "host/ScriptParser.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// Splits off the next word; the rest keeps its inner spaces.
std::string_view nextWord(std::string_view& rest) {
    const auto start = rest.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const auto end = rest.find_first_of(" \t\r");
    const auto word = rest.substr(0, end);
    // The rest begins with the separator itself, which parseLine relies on when it cuts out typed
    // text.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::string_view trimmed(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

std::string quoted(std::string_view text) {
    std::string out(1, '"');
    out.append(text);
    out.push_back('"');
    return out;
}

// "1.5" gives 1500. from_chars also accepts "inf" and "nan", hence the finite test, and the limit
// of 1e9 seconds keeps the result at 1e12 ms or less, well within 64 bits.
std::optional<std::int64_t> secondsToMs(std::string_view text) {
    double seconds = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::llround(seconds * 1000));
}

// Verbs are matched exactly, in lower case. "key" becomes KeyBack before the key's name has been
// read; parseLine checks that name afterwards.
std::optional<ScriptAction::Kind> kindOf(std::string_view verb) {
    using Kind = ScriptAction::Kind;
    if (verb == "tap") {
        return Kind::Tap;
    }
    if (verb == "press") {
        return Kind::Press;
    }
    if (verb == "type") {
        return Kind::Type;
    }
    if (verb == "key") {
        return Kind::KeyBack;
    }
    if (verb == "snapshot") {
        return Kind::Snapshot;
    }
    if (verb == "dump") {
        return Kind::Dump;
    }
    return std::nullopt;
}

} // namespace

// The error is written only when the result is null; the line number is kept in the action for
// later log messages.
std::optional<ScriptAction> ScriptParser::parseLine(std::string_view line, int number, std::string& error) {
    std::string_view rest = line;
    if (nextWord(rest) != "at") {
        error = "expected \"at S ...\"";
        return std::nullopt;
    }
    const auto ms = secondsToMs(nextWord(rest));
    if (!ms) {
        error = "expected a time in seconds after \"at\"";
        return std::nullopt;
    }
    const auto verb = nextWord(rest);
    const auto kind = kindOf(verb);
    if (!kind) {
        error = "unknown action " + quoted(verb);
        return std::nullopt;
    }
    // The target is a single word, so a path or file name can't contain spaces: "at 1 dump my
    // file.json" is refused for the text after "my".
    ScriptAction action{*ms, *kind, std::string(nextWord(rest)), {}, number};
    if (action.target.empty()) {
        error = quoted(verb) + " needs " + (*kind == ScriptAction::Kind::KeyBack ? "a key" : "a target");
        return std::nullopt;
    }
    // Only one space is dropped: with two spaces before "Ann", the text is " Ann". Trailing spaces
    // stay as well, and only the carriage returns of a CRLF line end are removed.
    if (*kind == ScriptAction::Kind::Type) {
        // The text is the rest of the line after one separating space.
        action.text = std::string(rest.empty() ? rest : rest.substr(1));
        while (!action.text.empty() && action.text.back() == '\r') {
            action.text.pop_back();
        }
    } else if (!trimmed(rest).empty()) {
        error = "unexpected text after " + quoted(action.target);
        return std::nullopt;
    }
    if (*kind == ScriptAction::Kind::KeyBack) {
        if (action.target != "back") {
            error = "only \"key back\" is known";
            return std::nullopt;
        }
        action.target.clear();
    }
    return action;
}

std::vector<ScriptAction> ScriptParser::parse(std::string_view script) {
    std::vector<ScriptAction> actions;
    int number = 0;
    while (!script.empty()) {
        // Blank and comment lines count too, so the number matches the line's place in the script.
        ++number;
        const auto end = script.find('\n');
        const auto line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        const auto content = trimmed(line);
        // The trimmed copy serves only this test; parseLine gets the untrimmed line, so that typed
        // text keeps its spaces.
        if (content.empty() || content.front() == '#') {
            continue;
        }
        std::string error;
        if (auto action = parseLine(line, number, error)) {
            actions.push_back(std::move(*action));
        } else {
            runtime::Log::warn("ScriptParser", "parse",
                               "line " + std::to_string(number) + " skipped: " + error);
        }
    }
    // ScriptRunner needs this order: it stops at the first action not yet due and takes the last
    // one's time as the script's end.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    return actions;
}

std::optional<std::vector<ScriptAction>> ScriptParser::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        runtime::Log::error("ScriptParser", "load", "cannot read " + path);
        return std::nullopt;
    }
    // An empty file gives an empty string and so an empty list, which differs from the null of an
    // unreadable file.
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str());
}

} // namespace host
