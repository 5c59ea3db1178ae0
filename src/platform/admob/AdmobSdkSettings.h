#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/TimeTypes.h"

namespace platform::admob {

// How the stand-in network answers for one ad unit.
struct AdUnitBehaviour {
  // False: every load fails with loadErrorCode and loadErrorMessage.
  bool fill = true;
  // On the SDK clock, between a load request and its answer ("latencyMs").
  engine::Milliseconds latency{300};
  // 3 is the network's "no fill"; other codes are transient failures.
  int loadErrorCode = 3;
  std::string loadErrorMessage = "No fill.";
  // A full-screen show reports that it could not be presented.
  bool showFails = false;
  // The user closes a full-screen ad halfway through its countdown (a rewarded ad then grants nothing).
  bool closesEarly = false;
  // None (a negative "rewardAfterCloseMs"): a rewarded ad grants its reward just before it closes; otherwise this
  // long after the close, as real networks sometimes do.
  std::optional<engine::Milliseconds> rewardAfterClose = std::nullopt;
};

// What one native ad of the stand-in shows. A text left out (or null) is absent; pictures are files beside the
// settings file; `images` left out is no list at all, which differs from an empty one.
struct NativeAdContent {
  std::optional<std::string> advertiser;
  std::optional<std::string> body;
  std::optional<std::string> headline;
  std::optional<std::string> callToAction;
  std::optional<std::filesystem::path> icon;
  std::optional<std::vector<std::filesystem::path>> images;
};

// The "admob" section of content/settings/ad_networks.json. Keys left out keep the defaults below; an
// ad unit's own entry starts from defaultAdUnit. Each time is the key's name with "Ms", in milliseconds.
struct AdmobSdkSettings {
  engine::Milliseconds initializationLatency{100};
  // Headless, a full-screen ad's countdown; when it ends, a rewarded ad grants its reward and the ad closes.
  engine::Milliseconds showDuration{5000};
  // A loaded banner loads a fresh ad (and raises its loaded event again) this often; 0 never.
  engine::Milliseconds bannerRefresh{0};
  AdUnitBehaviour defaultAdUnit;
  std::map<std::string, AdUnitBehaviour> adUnits;
  // Native loads hand these out in turn ("nativeAds"); with none, a native load brings an ad without assets.
  std::vector<NativeAdContent> nativeAds;

  // The published test ad units always fill, whatever their entry says about loading.
  AdUnitBehaviour For(const std::string& adUnitId) const;

  // Throws nlohmann::json::exception for a value of the wrong kind, and std::invalid_argument for a time out of
  // kSdkMilliseconds. Native ads' pictures are named relative to `folder`.
  static AdmobSdkSettings FromJson(const nlohmann::json& section, const std::filesystem::path& folder = {});
  // Reads the "admob" object of a networks file; throws std::runtime_error naming a file that cannot be read.
  static AdmobSdkSettings LoadFile(const std::filesystem::path& networksFile);
};

// Ad units under the network's public test publisher id.
bool IsPublishedTestAdUnit(const std::string& adUnitId);

}  // namespace platform::admob
