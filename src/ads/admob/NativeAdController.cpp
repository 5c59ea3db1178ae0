#include "ads/admob/NativeAdController.h"

#include <utility>

namespace Scripts::AD::Admob {

NativeAdController::NativeAdController(std::string adId, const AdmobController& /*admobController*/)
    : _adId(std::move(adId)) {}

// Native ads come later; until then the format stays empty.
void NativeAdController::LoadAd() {}

}  // namespace Scripts::AD::Admob
