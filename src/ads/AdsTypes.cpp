/*
 * Registers the ads area's content types by passing one registry through each type's own static
 * RegisterType: settings first, then the facade and the native-ad types. A new ads type that
 * content names needs a call here as well as its own RegisterType.
 */
#include "ads/AdsTypes.h"

#include "ads/AdmobKeys.h"
#include "ads/AdmobParameters.h"
#include "ads/AdsController.h"
#include "ads/ApplovinParameters.h"
#include "ads/GeneralAdSettings.h"
#include "ads/TesselAdsParameters.h"
#include "ads/native/BoxColliderSizeFitterToTransformSize.h"
#include "ads/native/NativeAdBoxColliderDisabler.h"
#include "ads/native/NativeAdPlace.h"
#include "ads/native/NativeComponentsContainer.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
  // AdmobParameters holds this record in its Keys field, so the record is registered ahead of that
  // asset.
  Scripts::AD::Admob::AdmobKeys::RegisterType(registry);
  Scripts::AD::Settings::AdmobParameters::RegisterType(registry);
  Scripts::AD::Settings::TesselAdsParameters::RegisterType(registry);
  Assets::Scripts::AD::Applovin::ApplovinParameters::RegisterType(registry);
  Scripts::AD::Settings::GeneralAdSettings::RegisterType(registry);
  // The facade's _adSettings field refers to the GeneralAdSettings asset registered just before
  // it.
  Scripts::AD::AdsController::RegisterType(registry);
  Scripts::AD::Native::NativeAdBoxColliderDisabler::RegisterType(registry);
  Scripts::AD::Native::BoxColliderSizeFitterToTransformSize::RegisterType(registry);
  Scripts::AD::Native::NativeComponentsContainer::RegisterType(registry);
  Scripts::AD::Native::NativeAdPlace::RegisterType(registry);
}
