#pragma once

#include <list>
#include <memory>

#include "ads/AdsResult.h"
#include "ads/IInterAd.h"

namespace Scripts::AD {

// The interstitial adapters of every network, in order of preference. One request goes to one adapter:
// if the chosen one fails to show, the next network is not tried.
class InterAdWaterfall {
 public:
  using IInterAd = Assets::Scripts::AD::AdsInterfaces::IInterAd;

  // Appends at the tail: lowest preference so far.
  void AddLastToWaterfall(std::shared_ptr<IInterAd> interAd);
  std::shared_ptr<IInterAd> GetLoadedAd() const;
  bool IsLoaded() const { return GetLoadedAd() != nullptr; }
  // Without a ready adapter, `callback` gets NotReady before this returns.
  void ShowAd(AdsResultCallback callback);

 private:
  std::list<std::shared_ptr<IInterAd>> _interAds;
};

}  // namespace Scripts::AD
