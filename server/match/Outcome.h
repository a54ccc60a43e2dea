#pragma once

#include <string>
#include <utility>

namespace server::match {

// What became of one input. A refused input changed nothing unless the
// reason says the turn was ended; the reason is a log line of the form
// "Match >> operation >> details" for the server to write.
struct Outcome {
    bool accepted = true;
    std::string reason;

    static Outcome ok() { return {}; }
    static Outcome refused(std::string reason) { return {false, std::move(reason)}; }
    explicit operator bool() const { return accepted; }
};

} // namespace server::match
