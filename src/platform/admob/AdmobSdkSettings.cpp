#include "platform/admob/AdmobSdkSettings.h"

#include <nlohmann/json.hpp>

#include "engine/render/PictureBound.h"
#include "platform/AdNetworksFile.h"

namespace platform::admob {

namespace {

constexpr const char* kTestPublisherPrefix = "ca-app-pub-3940256099942544/";

// A key that is absent keeps the value of `base`: with a base latency of 300 ms, {"fill": false}
// turns filling off and leaves 300. A present value of the wrong kind throws instead of falling
// back.
AdUnitBehaviour ReadBehaviour(const nlohmann::json& entry, const AdUnitBehaviour& base) {
  AdUnitBehaviour behaviour = base;
  behaviour.fill = entry.value("fill", base.fill);
  behaviour.latency = ReadSdkTime(entry, "latencyMs", base.latency);
  behaviour.loadErrorCode = entry.value("loadErrorCode", base.loadErrorCode);
  behaviour.loadErrorMessage = entry.value("loadErrorMessage", base.loadErrorMessage);
  behaviour.showFails = entry.value("showFails", base.showFails);
  behaviour.closesEarly = entry.value("closesEarly", base.closesEarly);
  behaviour.rewardAfterClose = ReadSdkTimeOrNone(entry, "rewardAfterCloseMs", base.rewardAfterClose);
  return behaviour;
}

// A missing key and a null both give no text, while "" stays a present but empty text. A number
// throws.
std::optional<std::string> ReadOptionalText(const nlohmann::json& entry, const char* key) {
  if (!entry.contains(key) || entry.at(key).is_null()) return std::nullopt;
  return entry.at(key).get<std::string>();
}

// A native ad's picture is decoded when the ad is first handed out; one that cannot be is known now, so the
// start fails on it rather than an ad later.
std::filesystem::path CheckedPicture(const std::filesystem::path& folder, const std::string& name) {
  const auto picture = folder / name;
  engine::CheckPictureBound(picture, picture.string());
  return picture;
}

NativeAdContent ReadNativeAd(const nlohmann::json& entry, const std::filesystem::path& folder) {
  NativeAdContent content;
  content.advertiser = ReadOptionalText(entry, "advertiser");
  content.body = ReadOptionalText(entry, "body");
  content.headline = ReadOptionalText(entry, "headline");
  content.callToAction = ReadOptionalText(entry, "callToAction");
  if (const auto icon = ReadOptionalText(entry, "icon")) content.icon = CheckedPicture(folder, *icon);
  if (entry.contains("images") && !entry.at("images").is_null()) {
    // Created before the loop, so that [] yields an empty list, not an absent one.
    content.images.emplace();
    for (const auto& image : entry.at("images"))
      content.images->push_back(CheckedPicture(folder, image.get<std::string>()));
  }
  return content;
}

}  // namespace

bool IsPublishedTestAdUnit(const std::string& adUnitId) { return adUnitId.starts_with(kTestPublisherPrefix); }

AdUnitBehaviour AdmobSdkSettings::For(const std::string& adUnitId) const {
  const auto found = adUnits.find(adUnitId);
  // The unit's entry was already merged with the default in FromJson, so it replaces the default
  // whole here.
  AdUnitBehaviour behaviour = found == adUnits.end() ? defaultAdUnit : found->second;
  // Overrides `fill` alone; the entry's latency, showFails and the rest still apply to a test
  // unit.
  if (IsPublishedTestAdUnit(adUnitId)) behaviour.fill = true;
  return behaviour;
}

AdmobSdkSettings AdmobSdkSettings::FromJson(const nlohmann::json& section, const std::filesystem::path& folder) {
  AdmobSdkSettings settings;
  settings.initializationLatency = ReadSdkTime(section, "initializationLatencyMs", settings.initializationLatency);
  settings.showDuration = ReadSdkTime(section, "showDurationMs", settings.showDuration);
  settings.bannerRefresh = ReadSdkTime(section, "bannerRefreshMs", settings.bannerRefresh);
  // Must be read before `adUnits`, whose entries start from it: with a default latencyMs of 50, a
  // unit that sets just "fill" gets 50, not the built-in 300.
  if (section.contains("defaultAdUnit"))
    settings.defaultAdUnit = ReadBehaviour(section.at("defaultAdUnit"), settings.defaultAdUnit);
  if (section.contains("adUnits"))
    for (const auto& [id, entry] : section.at("adUnits").items())
      settings.adUnits[id] = ReadBehaviour(entry, settings.defaultAdUnit);
  if (section.contains("nativeAds"))
    for (const auto& entry : section.at("nativeAds")) settings.nativeAds.push_back(ReadNativeAd(entry, folder));
  return settings;
}

AdmobSdkSettings AdmobSdkSettings::LoadFile(const std::filesystem::path& networksFile) {
  return FromJson(AdNetworksSection(ReadAdNetworksFile(networksFile), "admob"), networksFile.parent_path());
}

}  // namespace platform::admob
