/*
 * Checks what a device reports about language, system, network and screen, and how it treats
 * settings that make no sense. Usable options given at construction are kept, while others give
 * way to a default or, for the language, to the environment. Life cycle events take a separate
 * path: raise queues them and poll hands them to the listeners.
 */
#include "runtime/device/Device.h"

#include "../store/LogCapture.h"
#include "../store/ScopedEnv.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace runtime {
namespace {

using testing::LogCapture;
using testing::ScopedEnv;

// The encoding after a dot and the variant after an at sign are dropped, the underscore becomes a
// hyphen and case is normalised, so ES_es gives es-ES. What does not fit, such as a one-letter
// language, an empty region or an overlong one, falls back to en-US, as do C and POSIX.
TEST(DeviceLanguage, localesTakeThePlatformForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"es_ES.UTF-8", "es-ES"}, {"es_ES", "es-ES"},
        {"en_US.utf8", "en-US"},  {"ca_ES@valencia", "ca-ES"},
        {"ca.UTF-8", "ca"},       {"de", "de"},
        {"pt_BR", "pt-BR"},       {"ES_es", "es-ES"},
        {"C", "en-US"},           {"C.UTF-8", "en-US"},
        {"POSIX", "en-US"},       {"", "en-US"},
        {"../../etc", "en-US"},   {"es_ESPANA", "en-US"},
        {"e_ES", "en-US"},        {"es_", "en-US"},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(Device::languageFromLocale(locale), expected) << locale;
    }
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. Variables that are set but empty lead to
// en-US just as unset ones do.
TEST(DeviceLanguage, theEnvironmentIsReadInLocalePrecedence) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"es_ES.UTF-8", "fr_FR", "de_DE", "es-ES"},           {std::nullopt, "fr_FR", "de_DE", "fr-FR"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "de-DE"}, {"", "", "", "en-US"},
        {std::nullopt, std::nullopt, std::nullopt, "en-US"},
    };
    for (const auto& c : cases) {
        // All three are given for each case, as a value from the machine running the tests could
        // otherwise outrank the one being tested.
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(Device().languages(), std::vector<std::string>{c.expected}) << c.expected;
    }
}

// A given tag keeps its own form, so es_ES does not become es-ES as a locale would. The rejected
// one falls back to the environment, where LANG supplies de-DE because the two stronger variables
// are out of the way.
TEST(DeviceLanguage, aGivenLanguageIsReportedExactlyAsGiven) {
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    EXPECT_EQ(Device({.language = "es_ES"}).languages().front(), "es_ES");
    EXPECT_EQ(Device({.language = "ca-ES"}).languages().front(), "ca-ES");
    LogCapture log;
    EXPECT_EQ(Device({.language = "es ES; rm"}).languages().front(), "de-DE");
    EXPECT_TRUE(log.mentions("Device >> init >> language given is not a plain tag"));
}

// The description follows the setting: an iOS device mentions iPhone, while the android default
// mentions neither iPhone nor iPad. An unknown name is logged and treated as android.
TEST(Device, theOsSettingShapesTheSystemDescription) {
    EXPECT_EQ(Device().os(), "android");
    EXPECT_EQ(Device().osName().find("iPhone"), std::string::npos);
    EXPECT_EQ(Device().osName().find("iPad"), std::string::npos);
    Device ios({.os = "iOS"});
    EXPECT_EQ(ios.os(), "iOS");
    EXPECT_NE(ios.osName().find("iPhone"), std::string::npos);
    LogCapture log;
    EXPECT_EQ(Device({.os = "windows"}).os(), "android");
    EXPECT_TRUE(log.mentions("unknown OS \"windows\", using android"));
}

// Going offline keeps the wifi entry in the list and only turns its active flag off, so code that
// reads the first entry still finds one.
TEST(Device, wifiIsActiveUnlessOffline) {
    Device device;
    EXPECT_EQ(device.networkInterfaces(), (std::vector<NetworkInterface>{{"wifi", true}}));
    device.setOffline(true);
    EXPECT_EQ(device.networkInterfaces(), (std::vector<NetworkInterface>{{"wifi", false}}));
    EXPECT_EQ(Device({.offline = true}).networkInterfaces().front().active, false);
}

TEST(Device, sizesComeFromTheHostAndNonsenseIsRefused) {
    Device device({.dpi = 160, .stageWidth = 640, .stageHeight = 1136});
    EXPECT_EQ(device.screenDpi(), 160);
    EXPECT_EQ(device.stageWidth(), 640);
    EXPECT_EQ(device.fullScreenHeight(), 1136) << "full screen starts as the stage";
    device.setFullScreenSize(750, 1334);
    device.setStageSize(700, 1200);
    // Opened after the valid calls, so the two lines counted further down belong to the two
    // refused sizes. A size is refused as a pair: 0 by 100 leaves the stage height at 1200
    // although 100 alone would do.
    LogCapture log;
    device.setStageSize(0, 100);
    device.setFullScreenSize(-5, 100);
    EXPECT_EQ(device.stageWidth(), 700);
    EXPECT_EQ(device.stageHeight(), 1200);
    EXPECT_EQ(device.fullScreenWidth(), 750);
    EXPECT_EQ(device.fullScreenHeight(), 1334);
    EXPECT_EQ(log.lines.size(), 2u);
    // A dpi of 0 is replaced by the default of 326.
    EXPECT_EQ(Device({.dpi = 0}).screenDpi(), 326);
}

// An event is delivered by the first poll after it was raised and then dropped, so the second poll
// adds nothing to the three already heard.
TEST(DeviceLifeCycle, eventsArriveFromPollInOrderNeverInsideRaise) {
    Device device;
    std::vector<LifeCycleEvent> heard;
    device.addLifeCycleListener([&](LifeCycleEvent e) { heard.push_back(e); });
    device.raise(LifeCycleEvent::Deactivate);
    device.raise(LifeCycleEvent::Activate);
    device.raise(LifeCycleEvent::Exiting);
    EXPECT_TRUE(heard.empty());
    device.poll();
    EXPECT_EQ(heard,
              (std::vector{LifeCycleEvent::Deactivate, LifeCycleEvent::Activate, LifeCycleEvent::Exiting}));
    device.poll();
    EXPECT_EQ(heard.size(), 3u) << "each event once";
}

TEST(DeviceLifeCycle, aListenerRemovedDuringDeliveryHearsNoMore) {
    Device device;
    int first = 0;
    int second = 0;
    // Declared ahead of the first listener, which captures it by reference and needs the id that
    // is assigned only later.
    int secondId = 0;
    device.addLifeCycleListener([&](LifeCycleEvent) {
        ++first;
        // Removal takes effect within the delivery under way: the second listener misses even the
        // event being handled here.
        device.removeLifeCycleListener(secondId);
    });
    secondId = device.addLifeCycleListener([&](LifeCycleEvent) { ++second; });
    device.raise(LifeCycleEvent::Suspend);
    device.poll();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(DeviceLifeCycle, exitIsARequestTheHostReads) {
    Device device;
    EXPECT_FALSE(device.exitRequested());
    // Raises a flag and returns; ending the process is left to the host that reads it.
    device.exit();
    EXPECT_TRUE(device.exitRequested());
}

} // namespace
} // namespace runtime
