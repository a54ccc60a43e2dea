/*
 * Notes what the app asks of the social network and replies with values that a test has set. The
 * graph and dialog calls record the request and pick its answer at once; the session call records
 * the permissions and reads its answer later. Every callback goes through the scheduler with a
 * delay of 0, so none runs inside the call that asked. A test sets the answers first, lets the app
 * run, and then reads the recorded lists.
 */
#pragma once

#include "extensions/SocialNetwork.h"
#include "runtime/core/Scheduler.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace app::testing {

// Plays the social network's part from a script: the session's answer, the
// graph answers in order, and what was asked. Answers come on a later tick,
// as the real extension's would.
class FakeSocialNetwork : public extensions::SocialNetwork {
public:
    using SocialNetwork::SocialNetwork;

    bool isSupported() const override { return true; }
    bool isSessionOpen() const override { return sessionOpen; }
    void openSessionWithReadPermissions(const std::vector<std::string>& permissions,
                                        SessionCallback done) override {
        askedPermissions = permissions;
        scheduler().callLater(
            0,
            [this, done = std::move(done)] {
                // sessionAnswer is read when the task runs, not when the session is asked for.
                // sessionOpen is set before done, so a callback that asks isSessionOpen sees the
                // new state.
                sessionOpen = sessionAnswer.success;
                done(sessionAnswer);
            },
            this);
    }
    void requestWithGraphPath(const std::string& path, const std::string& method,
                              GraphCallback done) override {
        // One string holds both, as in "GET me".
        graphPaths.push_back(method + " " + path);
        // With nothing scripted the callback still runs and gets an object with an error key. The
        // front is copied here and popped below, so two requests made before the next tick get two
        // successive answers.
        nlohmann::json answer =
            graphAnswers.empty() ? nlohmann::json{{"error", "nothing scripted"}} : graphAnswers.front();
        if (!graphAnswers.empty()) {
            graphAnswers.pop_front();
        }
        scheduler().callLater(
            0, [done = std::move(done), answer = std::move(answer)] { done(answer); }, this);
    }
    void dialog(const std::string& name, const nlohmann::json& params, DialogCallback done) override {
        dialogs.emplace_back(name, params);
        std::string answer = dialogAnswers.empty() ? std::string() : dialogAnswers.front();
        if (!dialogAnswers.empty()) {
            dialogAnswers.pop_front();
        }
        scheduler().callLater(
            0, [done = std::move(done), answer = std::move(answer)] { done(answer); }, this);
    }
    std::string accessToken() const override { return "token-of-the-session"; }
    std::int64_t expirationTimestamp() const override { return 1893456000; }

    bool sessionOpen = false;
    SessionResult sessionAnswer{true, false, ""};
    std::deque<nlohmann::json> graphAnswers;
    // The dialog's answers in order; none scripted is a cancelled dialog.
    std::deque<std::string> dialogAnswers;
    std::vector<std::pair<std::string, nlohmann::json>> dialogs;
    std::vector<std::string> askedPermissions;
    std::vector<std::string> graphPaths;
};

} // namespace app::testing
