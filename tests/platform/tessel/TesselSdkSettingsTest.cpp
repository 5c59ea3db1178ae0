#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "ads/tessel/TesselAdsController.h"
#include "platform/tessel/TesselSdkSettings.h"

namespace {

using namespace std::chrono_literals;

using platform::tessel::ShowError;
using platform::tessel::TesselSdkSettings;

// Taken from the ads controllers, so the fixture has to list its placements under the ids the
// application really uses.
const std::string kInter = Scripts::AD::TesselAds::InterAd::PlacementId;
const std::string kReward = Scripts::AD::TesselAds::RewardAd::PlacementId;

TEST(TesselSdkSettingsTest, ReadsEveryFieldAndKeepsDefaultsForMissingOnes) {
  const auto settings = TesselSdkSettings::LoadFile(ADDON_TEST_FIXTURES_DIR "/ads/tessel/ad_networks.json");
  EXPECT_TRUE(settings.initializationFails);
  EXPECT_EQ(platform::tessel::InitializationError::AdBlockerDetected, settings.initializationError);
  EXPECT_EQ(2000ms, settings.showDuration);
  EXPECT_EQ(100ms, settings.defaultPlacement.latency);
  const auto inter = settings.For(kInter, false);
  EXPECT_FALSE(inter.fill);
  EXPECT_EQ(platform::tessel::LoadError::Timeout, inter.loadError);
  EXPECT_EQ(100ms, inter.latency) << "a placement starts from the default placement";
  // The same placement as above, which gave no fill with false; the second argument alone changes
  // the result.
  EXPECT_TRUE(settings.For(kInter, true).fill);
  EXPECT_EQ(ShowError::NoConnection, settings.For(kReward, false).showError);
  // An id the file does not list is no error and gets a filled ad.
  EXPECT_TRUE(settings.For("Unlisted", false).fill);
}

TEST(TesselSdkSettingsTest, RejectsUnknownErrorNamesAndMissingFiles) {
  EXPECT_THROW(TesselSdkSettings::FromJson(nlohmann::json{{"initializationError", "Gremlins"}}), std::invalid_argument);
  // The wrong name sits inside a placement, so nested entries have to be checked as strictly as
  // the top level.
  EXPECT_THROW(TesselSdkSettings::FromJson(nlohmann::json{{"placements", {{"A", {{"showError", "Nope"}}}}}}),
               std::invalid_argument);
  EXPECT_THROW(TesselSdkSettings::LoadFile("/nonexistent/ad_networks.json"), std::runtime_error);
}

TEST(TesselSdkSettingsTest, ShippedSettingsLoad) {
  const auto settings = TesselSdkSettings::LoadFile(ADDON_SOURCE_CONTENT_DIR "/settings/ad_networks.json");
  EXPECT_FALSE(settings.initializationFails);
  EXPECT_TRUE(settings.defaultPlacement.fill);
}

}  // namespace
