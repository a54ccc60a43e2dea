/*
 * Checks two things the app needs before it can run: the art library loaded from the data root and
 * the advert settings read from XML. The settings tests write a small file, load it and compare
 * the result with the defaults, counting log lines to see what was reported.
 */
#include "AppHost.h"

#include "extensions/AdNetworkSettings.h"
#include "runtime/core/Log.h"

#include <fstream>
#include <gtest/gtest.h>

namespace app {
namespace {

TEST(AppHostTest, LibraryHoldsEveryClassTheRootObjectAndItsPopUpsCreate) {
    runtime::ArtLibrary library;
    EXPECT_GE(AppHost::loadLibrary(library, ZIBOS_DATA_ROOT), 7);
    for (const auto* name :
         {"InitBrands", "BgPresentation", "Logo", "LoginBox", "LoadingText", "ClipLobby", "MenuMobile",
          "ClipTutorial", "SetupView", "NormalAlert", "ScenarioCompletePopup"}) {
        EXPECT_TRUE(library.hasClass(name)) << name;
    }
}

// Captures the log in lines_ and gives every load the same temporary file, which the next load
// overwrites.
class AdSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("zibos-ads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xml");
        runtime::Log::setSink(
            [this](runtime::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        runtime::Log::setSink({});
        std::filesystem::remove(file_);
    }
    extensions::AdNetworkSettings load(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(file_) << text;
        return extensions::AdNetworkSettings::load(file_);
    }

    std::filesystem::path file_;
    std::vector<std::string> lines_;
};

TEST_F(AdSettingsTest, ShippedSettingsKeepAdvertsOffWithIdsForBothSystems) {
    const auto settings = extensions::AdNetworkSettings::load(std::filesystem::path(ZIBOS_DATA_ROOT) /
                                                              "data" / "ads-config.xml");
    EXPECT_FALSE(settings.supported);
    EXPECT_FALSE(settings.logging);
    EXPECT_FALSE(settings.iosBannerId.empty());
    EXPECT_FALSE(settings.androidInterstitialId.empty());
}

// Each bad value is dropped by itself: "yes", -3 and "soon" leave their defaults and give one log
// line each, three in all. The valid banner id beside them is still taken, and no line may repeat
// it.
TEST_F(AdSettingsTest, BadValuesKeepTheDefaultsAndNameNoId) {
    const auto settings =
        load("<AdConfig><supported>yes</supported><bannerHeight>-3</bannerHeight>"
             "<bannerDelayMs>soon</bannerDelayMs><android><banner>unit-42</banner></android>"
             "</AdConfig>");
    EXPECT_FALSE(settings.supported);
    EXPECT_DOUBLE_EQ(settings.bannerHeight, extensions::AdNetworkSettings{}.bannerHeight);
    EXPECT_EQ(settings.bannerDelayMs, extensions::AdNetworkSettings{}.bannerDelayMs);
    EXPECT_EQ(settings.androidBannerId, "unit-42");
    EXPECT_EQ(lines_.size(), 3u);
    for (const auto& line : lines_) {
        EXPECT_EQ(line.find("unit-42"), std::string::npos) << line;
    }
}

// The file is well-formed XML but has another root element, which counts as unreadable and is
// logged once.
TEST_F(AdSettingsTest, UnreadableFileMeansNoAdverts) {
    const auto settings = load("<notAds/>");
    EXPECT_FALSE(settings.supported);
    EXPECT_EQ(lines_.size(), 1u);
}

} // namespace
} // namespace app
