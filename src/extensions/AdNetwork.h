#pragma once

#include "extensions/AdNetworkSettings.h"
#include "runtime/core/CallHandle.h"
#include "runtime/core/Event.h"
#include "runtime/core/EventTarget.h"

#include <string>
#include <string_view>

namespace runtime {
class Scheduler;
}

namespace extensions {

// What an advert event carries: the banner's size on arrival, the kind and
// the network's words on a failure.
class AdEvent : public runtime::Event {
public:
    static constexpr std::string_view bannerReceived = "bannerReceived";
    static constexpr std::string_view bannerFailed = "bannerFailed";
    static constexpr std::string_view interstitialReceived = "interstitialReceived";
    static constexpr std::string_view interstitialFailed = "interstitialFailed";

    explicit AdEvent(std::string_view type, double width = 0, double height = 0, std::string data = {})
        : Event(type)
        , width(width)
        , height(height)
        , data(std::move(data)) {}

    bool isBanner() const { return type() == bannerReceived || type() == bannerFailed; }

    double width;
    double height;
    std::string data;
};

// Stand-in for the advert network of a phone: a bottom banner and cached
// interstitials. On this desktop it shows nothing; when its settings call it
// supported, it answers each request after the set delay with an arrival
// (the set banner size) or a failure, always on a later tick.
class AdNetwork : public runtime::EventTarget {
public:
    AdNetwork(runtime::Scheduler& scheduler, AdNetworkSettings settings);
    ~AdNetwork() override;

    bool isSupported() const { return settings_.supported; }
    // The network's own chatter; unit ids are never part of it.
    void setLogging(bool on) { logging_ = on; }
    bool logging() const { return logging_; }
    void setUnitIds(std::string bannerId, std::string interstitialId);
    // The settings' ids for "iOS" or any other OS.
    void useUnitIdsOf(std::string_view os);
    bool hasUnitIds() const { return !bannerId_.empty() && !interstitialId_.empty(); }

    void showBanner();
    void hideBanner();
    bool bannerShowing() const { return bannerShowing_; }

    void cacheInterstitial();
    bool isInterstitialReady() const { return interstitialReady_; }
    void showInterstitial();

    const AdNetworkSettings& settings() const { return settings_; }

private:
    void say(std::string_view operation, std::string_view details = {}) const;
    void deliverBanner();
    void deliverInterstitial();

    runtime::Scheduler& scheduler_;
    AdNetworkSettings settings_;
    bool logging_;
    std::string bannerId_;
    std::string interstitialId_;
    bool bannerShowing_ = false;
    bool interstitialReady_ = false;
    runtime::CallHandle bannerCall_;
    runtime::CallHandle interstitialCall_;
};

} // namespace extensions
