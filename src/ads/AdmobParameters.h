#pragma once

#include <cstdint>

#include "ads/AdmobKeys.h"
#include "engine/content/DataAsset.h"

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD::Settings {

// The AdMob network's settings asset.
class AdmobParameters : public engine::DataAsset {
 public:
  // The application's own ad-unit ids; test mode uses AdmobKeys::TestKeys instead.
  const Admob::AdmobKeys& Keys() const { return _keys; }
  // How many loaded native ads are kept ready.
  int NativePoolSize() const { return _nativePoolSize; }
  // The physics layers (bit n = layer n) whose colliders count as covering a native ad's touch area.
  std::uint32_t NativeDisablerLayer() const { return _nativeDisablerLayer; }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  Admob::AdmobKeys _keys;
  int _nativePoolSize = 0;
  std::uint32_t _nativeDisablerLayer = 0;
};

}  // namespace Scripts::AD::Settings
