#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/time/TimeTypes.h"
#include "platform/tessel/TesselTypes.h"

namespace platform::tessel {

// How the stand-in network answers for one placement.
struct PlacementBehaviour {
  // False: every load fails with loadError and loadErrorMessage (a banner gets the message only).
  bool fill = true;
  // Unscaled time between a load request and its answer ("latencyMs").
  engine::Milliseconds latency{200};
  LoadError loadError = LoadError::NoFill;
  std::string loadErrorMessage = "No fill for this placement.";
  // A full-screen show reports showError instead of starting.
  bool showFails = false;
  ShowError showError = ShowError::VideoPlayerError;
  std::string showErrorMessage = "The video could not be played.";
  // The user closes a full-screen ad halfway through its countdown: the show completes as Skipped.
  bool closesEarly = false;
};

// The "tessel" section of content/settings/ad_networks.json. Keys left out keep the defaults below; a
// placement's own entry starts from defaultPlacement. Each time is the key's name with "Ms", in milliseconds.
struct TesselSdkSettings {
  engine::Milliseconds initializationLatency{100};
  bool initializationFails = false;
  InitializationError initializationError = InitializationError::InternalError;
  std::string initializationErrorMessage = "The SDK could not reach its servers.";
  // Headless, a full-screen ad's countdown; when it ends the show completes by itself.
  engine::Milliseconds showDuration{5000};
  PlacementBehaviour defaultPlacement;
  std::map<std::string, PlacementBehaviour> placements;

  // In test mode every placement fills, whatever its entry says about loading.
  PlacementBehaviour For(const std::string& placementId, bool testMode) const;

  // Throws nlohmann::json::exception for a value of the wrong kind and std::invalid_argument for an
  // unknown error name or a time out of kSdkMilliseconds.
  static TesselSdkSettings FromJson(const nlohmann::json& section);
  // Reads the "tessel" object of a networks file; throws std::runtime_error naming a file that cannot be read.
  static TesselSdkSettings LoadFile(const std::filesystem::path& networksFile);
};

}  // namespace platform::tessel
