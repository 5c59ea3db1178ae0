#pragma once

#include <list>
#include <memory>

#include "ads/AdsResult.h"
#include "ads/IRewardAd.h"

namespace Scripts::AD {

// The rewarded adapters of every network, in order of preference. One request goes to one adapter:
// if the chosen one fails to show, the next network is not tried.
class RewardAdWaterfall {
 public:
  using IRewardAd = Assets::Scripts::AD::AdsInterfaces::IRewardAd;

  // Appends at the tail: lowest preference so far.
  void AddLastToWaterfall(std::shared_ptr<IRewardAd> rewardAd);
  std::shared_ptr<IRewardAd> GetLoadedAd() const;
  bool IsLoaded() const { return GetLoadedAd() != nullptr; }
  // Without a ready adapter, `callback` gets NotReady before this returns.
  void ShowAd(AdsResultCallback callback);

 private:
  std::list<std::shared_ptr<IRewardAd>> _rewardedAds;
};

}  // namespace Scripts::AD
