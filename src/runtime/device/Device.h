#pragma once

#include "runtime/core/Pollable.h"
#include "runtime/device/DeviceSettings.h"
#include "runtime/device/LifeCycleEvent.h"
#include "runtime/device/NetworkInterface.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The phone the app believes it runs on: plain facts the host sets, and the
// life-cycle signals it raises from window focus and close. Raised events are
// delivered from poll(), on the app's thread, never inside raise().
class Device : public Pollable {
public:
    using LifeCycleHandler = std::function<void(LifeCycleEvent)>;

    explicit Device(DeviceSettings settings = {});

    // The platform form of a POSIX locale: "es_ES.UTF-8" gives "es-ES";
    // "C", "POSIX" and anything unreadable give the default language.
    static std::string languageFromLocale(std::string_view locale);
    // From LC_ALL, LC_MESSAGES or LANG, the first one set.
    static std::string languageFromEnvironment();
    static constexpr std::string_view defaultLanguage = "en-US";

    const std::vector<std::string>& languages() const { return languages_; }
    const std::string& os() const { return os_; }
    // The system's own description, shaped like the real one of that OS.
    std::string osName() const;

    // One active "wifi" (none offline), unless the host names the interfaces.
    std::vector<NetworkInterface> networkInterfaces() const;
    void setNetworkInterfaces(std::vector<NetworkInterface> interfaces) {
        interfaces_ = std::move(interfaces);
    }
    void setOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

    double screenDpi() const { return dpi_; }
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    int fullScreenWidth() const { return fullScreenWidth_; }
    int fullScreenHeight() const { return fullScreenHeight_; }
    void setStageSize(int width, int height);
    void setFullScreenSize(int width, int height);

    int addLifeCycleListener(LifeCycleHandler handler);
    void removeLifeCycleListener(int id);
    void raise(LifeCycleEvent event);
    void poll() override;

    // The app asks to quit; the host reads it after the tick.
    void exit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

private:
    static std::string chooseLanguage(const std::string& given);

    std::optional<std::vector<NetworkInterface>> interfaces_;
    static std::string chooseOs(const std::string& given);

    std::vector<std::string> languages_;
    std::string os_;
    bool offline_;
    double dpi_;
    int stageWidth_;
    int stageHeight_;
    int fullScreenWidth_;
    int fullScreenHeight_;
    std::map<int, LifeCycleHandler> listeners_;
    int nextListener_ = 1;
    std::vector<LifeCycleEvent> pending_;
    bool exitRequested_ = false;
};

} // namespace runtime
