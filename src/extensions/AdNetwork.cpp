/*
 * Plays an advert network by answering requests with timed events. A banner or interstitial
 * request schedules a call, and that call dispatches an AdEvent of arrival or failure as the
 * settings and unit ids decide. Banners and interstitials have one call handle apiece, so a
 * repeated request replaces the pending one of its kind. Unit ids are looked at on delivery, so
 * they may still be set after the request.
 */
#include "extensions/AdNetwork.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scheduler.h"

namespace extensions {

namespace {
constexpr std::string_view logClass = "AdNetwork";
}

// logging_ is read from the settings_ member, since the parameter has been moved from by then.
// This relies on settings_ being declared before logging_.
AdNetwork::AdNetwork(runtime::Scheduler& scheduler, AdNetworkSettings settings)
    : scheduler_(scheduler)
    , settings_(std::move(settings))
    , logging_(settings_.logging) {}

// The pending calls capture this, so they must not outlive the object.
AdNetwork::~AdNetwork() {
    bannerCall_.cancel();
    interstitialCall_.cancel();
}

void AdNetwork::say(std::string_view operation, std::string_view details) const {
    if (logging_) {
        runtime::Log::info(logClass, operation, details);
    }
}

void AdNetwork::setUnitIds(std::string bannerId, std::string interstitialId) {
    bannerId_ = std::move(bannerId);
    interstitialId_ = std::move(interstitialId);
    say("setUnitIds", hasUnitIds() ? "both set" : "missing");
}

void AdNetwork::useUnitIdsOf(std::string_view os) {
    if (os == "iOS") {
        setUnitIds(settings_.iosBannerId, settings_.iosInterstitialId);
    } else {
        setUnitIds(settings_.androidBannerId, settings_.androidInterstitialId);
    }
}

void AdNetwork::showBanner() {
    if (!isSupported()) {
        say("showBanner", "not supported here");
        return;
    }
    // Records that a banner was asked for, before an arrival or failure is known.
    bannerShowing_ = true;
    bannerCall_.cancel();
    bannerCall_ = scheduler_.callLater(
        settings_.bannerDelayMs, [this] { deliverBanner(); }, this);
    say("showBanner");
}

void AdNetwork::hideBanner() {
    bannerShowing_ = false;
    // Drops an answer still pending, so a banner hidden within its delay sends no event.
    bannerCall_.cancel();
    say("hideBanner");
}

void AdNetwork::deliverBanner() {
    if (settings_.bannerFails || !hasUnitIds()) {
        // Missing ids take precedence in the reason: even with bannerFails set, the event says "no
        // unit id".
        AdEvent failed(AdEvent::bannerFailed, 0, 0, hasUnitIds() ? "no fill" : "no unit id");
        dispatchEvent(failed);
        return;
    }
    AdEvent received(AdEvent::bannerReceived, settings_.bannerWidth, settings_.bannerHeight);
    dispatchEvent(received);
}

void AdNetwork::cacheInterstitial() {
    if (!isSupported()) {
        say("cacheInterstitial", "not supported here");
        return;
    }
    interstitialCall_.cancel();
    interstitialCall_ = scheduler_.callLater(
        settings_.interstitialDelayMs, [this] { deliverInterstitial(); }, this);
    say("cacheInterstitial");
}

void AdNetwork::deliverInterstitial() {
    if (settings_.interstitialFails || !hasUnitIds()) {
        AdEvent failed(AdEvent::interstitialFailed, 0, 0, hasUnitIds() ? "no fill" : "no unit id");
        dispatchEvent(failed);
        return;
    }
    // Set before the event goes out, so a listener may call showInterstitial at once.
    interstitialReady_ = true;
    AdEvent received(AdEvent::interstitialReceived);
    dispatchEvent(received);
}

void AdNetwork::showInterstitial() {
    if (!interstitialReady_) {
        say("showInterstitial", "none ready");
        return;
    }
    // A cached interstitial serves one showing; the next needs another cacheInterstitial.
    interstitialReady_ = false;
    say("showInterstitial");
}

} // namespace extensions
