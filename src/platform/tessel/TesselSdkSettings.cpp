/*
 * Turns a JSON section into the settings of the simulated ad network and picks the behaviour that
 * applies to one placement. LoadFile passes the section to FromJson, which layers the values:
 * built-in defaults first, then defaultPlacement, then each placement's own entry. For reads that
 * result later and falls back to defaultPlacement for an id without an entry.
 */
#include "platform/tessel/TesselSdkSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/AdNetworksFile.h"

namespace platform::tessel {

namespace {

// A missing key yields `fallback`, but a key that is present must hold a name `named` knows; a
// misspelling throws instead of quietly taking the default.
template <class Kind>
Kind ReadKind(const nlohmann::json& entry, const char* key, Kind fallback,
              std::optional<Kind> (*named)(std::string_view)) {
  if (!entry.contains(key)) return fallback;
  const auto name = entry.at(key).get<std::string>();
  const auto kind = named(name);
  if (!kind) throw std::invalid_argument(std::string("Unknown ") + key + " '" + name + "'");
  return *kind;
}

PlacementBehaviour ReadBehaviour(const nlohmann::json& entry, const PlacementBehaviour& base) {
  PlacementBehaviour behaviour = base;
  behaviour.fill = entry.value("fill", base.fill);
  behaviour.latency = ReadSdkTime(entry, "latencyMs", base.latency);
  behaviour.loadError = ReadKind(entry, "loadError", base.loadError, &LoadErrorNamed);
  behaviour.loadErrorMessage = entry.value("loadErrorMessage", base.loadErrorMessage);
  behaviour.showFails = entry.value("showFails", base.showFails);
  behaviour.showError = ReadKind(entry, "showError", base.showError, &ShowErrorNamed);
  behaviour.showErrorMessage = entry.value("showErrorMessage", base.showErrorMessage);
  behaviour.closesEarly = entry.value("closesEarly", base.closesEarly);
  return behaviour;
}

}  // namespace

// Works on a copy, so the test mode override never reaches the stored settings. Only fill is
// forced: a placement with showFails still fails its shows in test mode.
PlacementBehaviour TesselSdkSettings::For(const std::string& placementId, bool testMode) const {
  const auto found = placements.find(placementId);
  PlacementBehaviour behaviour = found == placements.end() ? defaultPlacement : found->second;
  if (testMode) behaviour.fill = true;
  return behaviour;
}

TesselSdkSettings TesselSdkSettings::FromJson(const nlohmann::json& section) {
  TesselSdkSettings settings;
  settings.initializationLatency = ReadSdkTime(section, "initializationLatencyMs", settings.initializationLatency);
  settings.initializationFails = section.value("initializationFails", settings.initializationFails);
  settings.initializationError =
      ReadKind(section, "initializationError", settings.initializationError, &InitializationErrorNamed);
  settings.initializationErrorMessage =
      section.value("initializationErrorMessage", settings.initializationErrorMessage);
  settings.showDuration = ReadSdkTime(section, "showDurationMs", settings.showDuration);
  // Must be read before the placements, because each entry starts from the finished
  // defaultPlacement. With closesEarly true there and an entry holding only "fill": false, that
  // placement neither fills nor loses closesEarly.
  if (section.contains("defaultPlacement"))
    settings.defaultPlacement = ReadBehaviour(section.at("defaultPlacement"), settings.defaultPlacement);
  if (section.contains("placements"))
    for (const auto& [id, entry] : section.at("placements").items())
      settings.placements[id] = ReadBehaviour(entry, settings.defaultPlacement);
  return settings;
}

TesselSdkSettings TesselSdkSettings::LoadFile(const std::filesystem::path& networksFile) {
  return FromJson(AdNetworksSection(ReadAdNetworksFile(networksFile), "tessel"));
}

}  // namespace platform::tessel
