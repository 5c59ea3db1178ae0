#pragma once

#include <string>

#include "engine/content/DataAsset.h"

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD::Settings {

// The TesselAds network's settings asset.
class TesselAdsParameters : public engine::DataAsset {
 public:
  // The game identifier the TesselAds SDK is initialised with.
  const std::string& GameId() const { return _gameId; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::string _gameId;
};

}  // namespace Scripts::AD::Settings
