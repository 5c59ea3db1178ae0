/*
 * Creates the ad prefab as a child of this object, through the injected container when there is
 * one and by plain instantiation otherwise, so injection must come before Awake to have an effect.
 */
#include "ads/native/NativeAdPlace.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/ui/RectTransform.h"

namespace Scripts::AD::Native {

void NativeAdPlace::InjectDependencies(engine::DiContainer& container) { container.Inject(_diContainer); }

void NativeAdPlace::Awake() {
  const auto nativeAd = _diContainer ? _diContainer->InstantiatePrefab(*_nativeAdPrefab, &gameObject())
                                     : engine::Instantiate(*_nativeAdPrefab, &gameObject());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&nativeAd->transform())) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    // With the anchors at the parent's corners this is a difference from the parent's size, so a
    // 300 by 200 place gives a 300 by 200 ad.
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
  }
}

void NativeAdPlace::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<NativeAdPlace>("NativeAdPlace").Field("_nativeAdPrefab", &NativeAdPlace::_nativeAdPrefab);
}

}  // namespace Scripts::AD::Native
