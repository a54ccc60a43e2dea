/*
 * Keeps the deadlines for a connection's opening and for awaited answers. expect() appends a wait,
 * received() maps an incoming frame to the request it answers and erases one matching wait, and
 * overdue() reports the first deadline that has passed. It only reports: the caller has to act on
 * it and call clear().
 */
#include "netclient/AnswerWatch.h"

#include "netclient/SystemMessages.h"

#include <algorithm>
#include <cctype>

namespace netclient {

namespace {

// Servers differ in the letter case of a command ("lobby.pingResponse").
bool sameCommand(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a prefix does not match. The casts matter
    // because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The type is checked first, so a missing or non-text value reads as empty.
std::string textOf(const TypedObject& frame, std::string_view key) {
    return frame.typeOf(key) == ValueType::Text ? frame.getText(key) : std::string();
}

} // namespace

void AnswerWatch::openingStarted() {
    if (clock_ != nullptr) {
        openingDueMs_ = clock_->nowMs() + limitMs_;
    }
}

void AnswerWatch::expect(std::string request, std::string answer) {
    if (clock_ != nullptr) {
        waits_.push_back({std::move(request), std::move(answer), clock_->nowMs() + limitMs_});
    }
}

void AnswerWatch::received(const TypedObject& frame) {
    const std::string m = textOf(frame, msg::kind);
    if (m == msg::loginOk || m == msg::loginError) {
        settle(msg::login, {});
    } else if (m == msg::extension) {
        settle(msg::extension, textOf(frame, key::command));
    } else if (m == msg::requestError) {
        // The server could not take a request: that is its answer.
        settle(textOf(frame, key::request), {});
    }
}

void AnswerWatch::settle(std::string_view request, std::string_view answer) {
    const auto it = std::find_if(waits_.begin(), waits_.end(), [&](const Wait& wait) {
        // An empty answer matches on the request name alone, as for login; waits are appended, so
        // the first match is the oldest.
        return wait.request == request && (answer.empty() || sameCommand(wait.answer, answer));
    });
    if (it != waits_.end()) {
        waits_.erase(it);
    }
}

void AnswerWatch::clear() {
    openingDueMs_.reset();
    waits_.clear();
}

std::optional<AnswerWatch::Overdue> AnswerWatch::overdue() const {
    if (clock_ == nullptr) {
        return std::nullopt;
    }
    const auto now = clock_->nowMs();
    // The deadline itself counts as overdue: opened at 1000 ms with a 15000 ms limit, it is
    // reported from 16000 ms on.
    if (openingDueMs_ && now >= *openingDueMs_) {
        return Overdue{true, "the connection did not open within " + seconds()};
    }
    for (const auto& wait : waits_) {
        if (now >= wait.dueMs) {
            const auto& what = wait.answer.empty() ? wait.request : wait.answer;
            return Overdue{false, "no answer to \"" + what + "\" within " + seconds()};
        }
    }
    return std::nullopt;
}

std::string AnswerWatch::seconds() const {
    return std::to_string(limitMs_ / 1000) + " s";
}

} // namespace netclient
