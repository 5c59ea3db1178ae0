/*
 * Exposes the private game identifier to content under the field name GameId, the asset's single
 * registered field.
 */
#include "ads/TesselAdsParameters.h"

#include "engine/content/TypeRegistry.h"

namespace Scripts::AD::Settings {

void TesselAdsParameters::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterAsset<TesselAdsParameters>("TesselAdsParameters").Field("GameId", &TesselAdsParameters::_gameId);
}

}  // namespace Scripts::AD::Settings
