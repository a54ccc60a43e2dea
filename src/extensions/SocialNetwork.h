#pragma once

#include "runtime/core/EventTarget.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace runtime {
class Scheduler;
}

namespace extensions {

// Stand-in for the phone's social-network extension: a login session with
// read permissions, graph requests and the app-request dialog. This desktop
// has no social network, so it is not supported and every request fails, on
// a later tick. Tests derive from it to play the network's part.
class SocialNetwork : public runtime::EventTarget {
public:
    struct SessionResult {
        bool success = false;
        bool userCancelled = false;
        std::string error;
    };
    using SessionCallback = std::function<void(const SessionResult&)>;
    // The answer as a plain object; one that failed carries "error".
    using GraphCallback = std::function<void(const nlohmann::json&)>;
    // The dialog's answer parameters, empty when the player cancelled.
    using DialogCallback = std::function<void(const std::string& params)>;

    explicit SocialNetwork(runtime::Scheduler& scheduler);
    ~SocialNetwork() override;

    virtual bool isSupported() const { return false; }
    // The application id is an account detail: kept, never logged.
    virtual void init(const std::string& applicationId);
    virtual bool isSessionOpen() const { return false; }
    virtual void openSessionWithReadPermissions(const std::vector<std::string>& permissions,
                                                SessionCallback done);
    virtual void requestWithGraphPath(const std::string& path, const std::string& method, GraphCallback done);
    virtual void dialog(const std::string& name, const nlohmann::json& params, DialogCallback done);
    virtual std::string accessToken() const { return {}; }
    virtual std::int64_t expirationTimestamp() const { return 0; }

    bool initialised() const { return initialised_; }

protected:
    runtime::Scheduler& scheduler() { return scheduler_; }

private:
    runtime::Scheduler& scheduler_;
    std::string applicationId_;
    bool initialised_ = false;
};

} // namespace extensions
