#pragma once

#include "netclient/TypedObject.h"
#include "runtime/core/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace netclient {

// What the client waits on from the server, each with its deadline: the
// opening of a connection, and every request whose answer someone waits for.
// A server that accepts and then says nothing must not hold the player for
// ever; without a clock nothing is timed.
class AnswerWatch {
public:
    static constexpr std::int64_t defaultLimitMs = 15000;

    struct Overdue {
        // The opening (connect and handshake) rather than a request.
        bool opening = false;
        // For a log line: what got no answer, and for how long.
        std::string reason;
    };

    void setClock(const runtime::Clock* clock) { clock_ = clock; }
    void setLimitMs(std::int64_t ms) { limitMs_ = ms; }
    std::int64_t limitMs() const { return limitMs_; }

    void openingStarted();
    void openingEnded() { openingDueMs_.reset(); }
    // request is the message name; answer the extension command that answers
    // it, empty when any answer to that message does.
    void expect(std::string request, std::string answer = {});
    // A frame from the server settles the oldest wait it answers.
    void received(const TypedObject& frame);
    void clear();
    bool empty() const { return waits_.empty() && !openingDueMs_; }
    std::optional<Overdue> overdue() const;

private:
    struct Wait {
        std::string request;
        std::string answer;
        std::int64_t dueMs = 0;
    };
    void settle(std::string_view request, std::string_view answer);
    std::string seconds() const;

    const runtime::Clock* clock_ = nullptr;
    std::int64_t limitMs_ = defaultLimitMs;
    std::optional<std::int64_t> openingDueMs_;
    std::vector<Wait> waits_;
};

} // namespace netclient
