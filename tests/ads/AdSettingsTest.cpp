/*
 * Checks the ad settings as shipped content, as built-in test keys, as a default-made object and
 * as malformed JSON. The fixture fills a type registry, and each content library built on it turns
 * asset files into objects that LoadAsset returns typed. The malformed cases write their own small
 * content root and then look for the expected words in the load error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "ApplicationTypes.h"
#include "ads/AdmobKeys.h"
#include "ads/AdsTimer.h"
#include "ads/GeneralAdSettings.h"
#include "engine/content/ContentError.h"
#include "engine/runtime/ContentLibrary.h"
#include "support/TestWorld.h"

namespace ads_test {
namespace {

using Scripts::AD::Admob::AdmobKeys;
using Scripts::AD::Settings::AdmobParameters;
using Scripts::AD::Settings::GeneralAdSettings;

template <class Asset>
std::shared_ptr<Asset> LoadAsset(engine::ContentLibrary& content, const std::string& key) {
  // The cast is not checked at run time; it relies on the library returning an object of the type
  // passed beside the key.
  return std::static_pointer_cast<Asset>(content.GetAssetObject(key, typeid(Asset)));
}

// A set drops duplicates, so a size of 5 proves that no two formats share an id. One empty id
// would still count towards the 5, so callers have to rule it out themselves.
std::set<std::string> IdsOf(const AdmobKeys& keys) {
  return {keys.BannerAdId, keys.InterstitialAdId, keys.RewardedAdId, keys.NativeAdId, keys.AppOpenAdId};
}

class AdSettingsTest : public ::testing::Test {
 protected:
  // The registry member is constructed before this body runs, and GoogleTest makes a new fixture
  // for each test, so every test starts with its own filled registry.
  AdSettingsTest() { RegisterApplicationTypes(registry); }

  engine::TypeRegistry registry;
};

TEST_F(AdSettingsTest, ShippedSettingsLoadWholeWithTheBuildsValues) {
  engine::ContentLibrary content(ADDON_SOURCE_CONTENT_DIR, registry);
  const auto settings = LoadAsset<GeneralAdSettings>(content, "ads/GeneralAdSettings");

  EXPECT_TRUE(settings->IsTestAds()) << "the shipped build shows test ads";
  EXPECT_EQ(settings->AdCoolDown(), engine::Seconds(5));
  // The timer is built only to show that its constructor accepts the shipped cool-down.
  EXPECT_NO_THROW(Assets::Scripts::AD::AdsTimer timer(settings->AdCoolDown()));

  const AdmobParameters& admob = settings->AdmobSettings();
  // Compared by address: loading the parameters under their own key must give the very object the
  // settings refer to, not an equal copy.
  EXPECT_EQ(&admob, LoadAsset<AdmobParameters>(content, "ads/AdmobParameters").get()) << "one shared asset";
  const auto ids = IdsOf(admob.Keys());
  EXPECT_EQ(ids.size(), 5u) << "one distinct id per format";
  EXPECT_FALSE(ids.contains(""));
  EXPECT_GT(admob.NativePoolSize(), 0);
  EXPECT_NE(admob.NativeDisablerLayer(), 0u);
  EXPECT_FALSE(settings->TesselAdsSettings().GameId().empty());
  EXPECT_NO_THROW(settings->ApplovinSettings());
}

TEST(AdmobKeysTest, TestKeysAreFiveDistinctIdsOfThePublicTestPublisher) {
  const auto ids = IdsOf(AdmobKeys::TestKeys);
  EXPECT_EQ(ids.size(), 5u);
  for (const std::string& id : ids) {
    EXPECT_TRUE(id.starts_with("ca-app-pub-3940256099942544/")) << id;
    // An id made of the prefix alone would pass the check above, so something must follow the
    // slash.
    EXPECT_GT(id.size(), std::string("ca-app-pub-3940256099942544/").size()) << id;
  }
}

TEST(GeneralAdSettingsTest, ANewAssetHasNoTestAdsAFiveSecondCoolDownAndNamesMissingNetworks) {
  const GeneralAdSettings settings;
  EXPECT_FALSE(settings.IsTestAds());
  EXPECT_EQ(settings.AdCoolDown(), engine::Seconds(5));
  // Written as try and catch because the message matters too: it has to name the missing field.
  // ADD_FAILURE covers the path where nothing is thrown.
  try {
    settings.AdmobSettings();
    ADD_FAILURE() << "an asset without AdMob settings was read";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("AdmobSettings"), std::string::npos) << error.what();
  }
  EXPECT_THROW(settings.TesselAdsSettings(), std::logic_error);
  EXPECT_THROW(settings.ApplovinSettings(), std::logic_error);
}

TEST_F(AdSettingsTest, AnAssetThatDoesNotFitItsFieldsFailsAtLoadWithItsFileAndPlace) {
  // The closing brace is left off so that a case can either close the object as it is or add one
  // more field first.
  const std::string general = R"({"type": "GeneralAdSettings", "AdmobSettings": {"asset": "Admob"})";
  const std::string admob = R"({"type": "AdmobParameters"})";
  // Each row breaks one of the two files and gives a piece of text the error must contain. The two
  // cool-down rows pin the file, the place and the allowed range, and the close grace of 2147484
  // lies just one above the limit of 2147483.
  const struct {
    const char* name;
    std::string generalSettings;
    std::string admobParameters;
    const char* expectedInMessage;
  } cases[] = {
      {"a misspelt id", general + "}", R"({"type": "AdmobParameters", "Keys": {"BanerAdId": "x"}})", "BanerAdId"},
      {"a negative layer mask", general + "}", R"({"type": "AdmobParameters", "NativeDisablerLayer": -1})",
       "NativeDisablerLayer"},
      {"a pool size in words", general + "}", R"({"type": "AdmobParameters", "NativePoolSize": "three"})",
       "NativePoolSize"},
      {"another network's asset", general + "}", R"({"type": "TesselAdsParameters", "GameId": "1"})",
       "AdmobParameters"},
      {"a negative cool-down", general + R"(, "AdCoolDown": -1})", admob,
       "assets/General.json: at /AdCoolDown: expected seconds from 0 to 2147483, found -1"},
      {"a cool-down too long to count", general + R"(, "AdCoolDown": 1e30})", admob,
       "assets/General.json: at /AdCoolDown: expected seconds from 0 to 2147483, found 1e+30"},
      {"a negative show timeout", general + R"(, "ShowTimeout": -0.5})", admob, "at /ShowTimeout: expected seconds"},
      {"a close grace too long to count", general + R"(, "RewardedCloseGraceTime": 2147484})", admob,
       "at /RewardedCloseGraceTime: expected seconds"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    const TempDir root;
    // An ofstream does not create missing directories, so without this the files would silently
    // not be written.
    std::filesystem::create_directories(root.path() / "assets");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(root.path() / "assets" / "General.json") << bad.generalSettings;
    std::ofstream(root.path() / "assets" / "Admob.json") << bad.admobParameters;
    engine::ContentLibrary content(root.path(), registry);
    try {
      // Only General is requested; a fault in Admob.json has to surface through the reference to
      // it.
      LoadAsset<GeneralAdSettings>(content, "General");
      ADD_FAILURE() << "the asset loaded";
    } catch (const engine::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.expectedInMessage), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace ads_test
