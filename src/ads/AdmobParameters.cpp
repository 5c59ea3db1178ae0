/*
 * Ties the asset's private members to content names. Registration is a member function, so it can
 * take their addresses while other code gets only const accessors.
 */
#include "ads/AdmobParameters.h"

#include "engine/content/TypeRegistry.h"

namespace Scripts::AD::Settings {

void AdmobParameters::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterAsset<AdmobParameters>("AdmobParameters")
      .Field("Keys", &AdmobParameters::_keys)
      .Field("NativePoolSize", &AdmobParameters::_nativePoolSize)
      .Field("NativeDisablerLayer", &AdmobParameters::_nativeDisablerLayer);
}

}  // namespace Scripts::AD::Settings
