#pragma once

#include <string>

namespace Scripts::AD::Admob {

class AdmobController;

// The native-ad pool of the AdMob network. Native ads come later: for now it only keeps the ad-unit id the
// controller gives it and loads nothing.
class NativeAdController {
 public:
  NativeAdController(std::string adId, const AdmobController& admobController);

  void LoadAd();

  const std::string& AdId() const { return _adId; }

 private:
  const std::string _adId;
};

}  // namespace Scripts::AD::Admob
