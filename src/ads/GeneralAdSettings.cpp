/*
 * Registers the settings fields for content and guards access to the network assets. The accessors
 * go through Required, which turns an empty pointer into an exception, so callers get a reference
 * and need no null check.
 */
#include "ads/GeneralAdSettings.h"

#include <stdexcept>
#include <string>

#include "ads/DelaySeconds.h"
#include "engine/content/TypeRegistry.h"

namespace Scripts::AD::Settings {

namespace {

// The reference points into the object the settings share ownership of, so it must not be kept
// beyond the last owner.
template <class Parameters>
const Parameters& Required(const std::shared_ptr<Parameters>& parameters, const char* field) {
  if (!parameters) throw std::logic_error(std::string("The general ad settings have no ") + field);
  return *parameters;
}

}  // namespace

const Assets::Scripts::AD::Applovin::ApplovinParameters& GeneralAdSettings::ApplovinSettings() const {
  // The text matches the field name registered below, so the error names the field to fill in.
  return Required(_applovinSettings, "ApplovinSettings");
}

const AdmobParameters& GeneralAdSettings::AdmobSettings() const { return Required(_admobSettings, "AdmobSettings"); }

const TesselAdsParameters& GeneralAdSettings::TesselAdsSettings() const {
  return Required(_tesselAdsSettings, "TesselAdsSettings");
}

// The three durations carry a range, while the network assets are registered without a condition;
// an empty one shows up when its accessor is called.
void GeneralAdSettings::RegisterType(engine::TypeRegistry& registry) {
  using Assets::Scripts::AD::kDelaySeconds;
  // Each of these becomes a task delay.
  registry.RegisterAsset<GeneralAdSettings>("GeneralAdSettings")
      .Field("IsTestAds", &GeneralAdSettings::_isTestAds)
      .Field("AdCoolDown", &GeneralAdSettings::_adCoolDown, kDelaySeconds)
      .Field("ShowTimeout", &GeneralAdSettings::_showTimeout, kDelaySeconds)
      .Field("RewardedCloseGraceTime", &GeneralAdSettings::_rewardedCloseGraceTime, kDelaySeconds)
      .Field("ApplovinSettings", &GeneralAdSettings::_applovinSettings)
      .Field("AdmobSettings", &GeneralAdSettings::_admobSettings)
      .Field("TesselAdsSettings", &GeneralAdSettings::_tesselAdsSettings);
}

}  // namespace Scripts::AD::Settings
