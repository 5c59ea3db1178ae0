#pragma once

#include "ads/AdsController.h"

// Asks the ads facade for an interstitial without waiting for its outcome; whether one is shown is the
// facade's decision. Without a facade in the scene there is nothing to ask.
inline void RequestInterstitial() {
  if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowInterAd();
}
