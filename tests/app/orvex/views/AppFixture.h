#pragma once

#include "AppHost.h"
#include "ZiboMobileiOS.h"
#include "extensions/AdNetworkSettings.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app::testing {

// The real root object on a virtual clock: a temporary home, the source
// tree's data, silent sound and the advert stand-in. The log is captured.
class AppFixture : public ::testing::Test {
protected:
    struct Options {
        std::string language = "en-US";
        int stageWidth = 450;
        int stageHeight = 800;
        std::string os = "android";
        bool offline = false;
        std::optional<extensions::AdNetworkSettings> adverts = extensions::AdNetworkSettings{};
        // Another social network than the desktop's unsupported stand-in.
        std::function<std::shared_ptr<extensions::SocialNetwork>(runtime::Scheduler&)> makeFacebook;
        // Another OAuth 2.0 client than the desktop's unsupported stand-in.
        std::function<std::shared_ptr<extensions::OAuthClient>(runtime::Scheduler&)> makeOAuthClient;
        // Another data root than the source tree's (to leave files out).
        std::filesystem::path dataRoot;
    };

    void SetUp() override;
    void TearDown() override;

    // Builds the app; a second call starts a new app on the same home.
    void start();
    void start(Options options);
    void stop();

    // Writes the settings store (and the password to the credential store) before the app starts.
    void seedStore(const std::vector<std::pair<std::string, std::string>>& texts,
                   const std::vector<std::pair<std::string, bool>>& flags = {},
                   std::optional<std::string> password = std::nullopt);

    ZiboMobileiOS& root() { return host_->root(); }
    runtime::Runtime& rt() { return *runtime_; }
    runtime::Device& device() { return *device_; }
    std::int64_t now() const { return runtime_->clock().nowMs(); }

    void advance(std::int64_t ms) { runtime_->advance(ms); }
    // Moves on in small steps until the test holds; the time it first held, or -1.
    std::int64_t advanceUntil(const std::function<bool()>& test, std::int64_t maxMs,
                              std::int64_t stepMs = 10);
    // Runs until the start-up has made the match screen; its time.
    std::int64_t untilMatchScreen();
    void tap(const std::shared_ptr<runtime::Node>& node);
    void pressBack();

    // A data root like the source tree's without the given paths ("assets/skins", "data/en_US.xml").
    std::filesystem::path dataRootWithout(const std::vector<std::string>& left);

    bool laidOut() { return root().clipBg->childByName("sea") != nullptr; }
    bool loggedContains(std::string_view part) const;
    std::shared_ptr<runtime::Clip> topAlert();
    std::string textOf(const std::shared_ptr<runtime::Node>& container, std::string_view path);

    std::filesystem::path home_;
    std::vector<std::string> lines_;
    int controllersMade_ = 0;

private:
    runtime::LogLevel levelBefore_ = runtime::LogLevel::Info;
    std::unique_ptr<runtime::Runtime> runtime_;
    std::unique_ptr<runtime::Device> device_;
    std::unique_ptr<AppHost> host_;
};

} // namespace app::testing
