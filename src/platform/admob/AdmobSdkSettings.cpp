#include "platform/admob/AdmobSdkSettings.h"

#include <nlohmann/json.hpp>

#include "platform/AdNetworksFile.h"

namespace platform::admob {

namespace {

constexpr const char* kTestPublisherPrefix = "ca-app-pub-3940256099942544/";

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

}  // namespace

bool IsPublishedTestAdUnit(const std::string& adUnitId) { return adUnitId.starts_with(kTestPublisherPrefix); }

AdUnitBehaviour AdmobSdkSettings::For(const std::string& adUnitId) const {
  const auto found = adUnits.find(adUnitId);
  AdUnitBehaviour behaviour = found == adUnits.end() ? defaultAdUnit : found->second;
  if (IsPublishedTestAdUnit(adUnitId)) behaviour.fill = true;
  return behaviour;
}

AdmobSdkSettings AdmobSdkSettings::FromJson(const nlohmann::json& section) {
  AdmobSdkSettings settings;
  settings.initializationLatency = ReadSdkTime(section, "initializationLatencyMs", settings.initializationLatency);
  settings.showDuration = ReadSdkTime(section, "showDurationMs", settings.showDuration);
  settings.bannerRefresh = ReadSdkTime(section, "bannerRefreshMs", settings.bannerRefresh);
  if (section.contains("defaultAdUnit"))
    settings.defaultAdUnit = ReadBehaviour(section.at("defaultAdUnit"), settings.defaultAdUnit);
  if (section.contains("adUnits"))
    for (const auto& [id, entry] : section.at("adUnits").items())
      settings.adUnits[id] = ReadBehaviour(entry, settings.defaultAdUnit);
  return settings;
}

AdmobSdkSettings AdmobSdkSettings::LoadFile(const std::filesystem::path& networksFile) {
  return FromJson(AdNetworksSection(ReadAdNetworksFile(networksFile), "admob"));
}

}  // namespace platform::admob
