/*
 * Keeps the rewarded adapters in the order they were added and hands each request, callback
 * included, to the shared first-loaded choice.
 */
#include "ads/RewardAdWaterfall.h"

#include <stdexcept>
#include <utility>

#include "ads/LoadedAdChoice.h"

namespace Scripts::AD {

void RewardAdWaterfall::AddLastToWaterfall(std::shared_ptr<IRewardAd> rewardAd) {
  // An empty entry would crash the later search, which dereferences what it visits.
  if (!rewardAd) throw std::invalid_argument("A rewarded waterfall takes no empty adapter");
  _rewardedAds.push_back(std::move(rewardAd));
}

std::shared_ptr<RewardAdWaterfall::IRewardAd> RewardAdWaterfall::GetLoadedAd() const {
  return FirstLoadedAd(_rewardedAds);
}

void RewardAdWaterfall::ShowAd(AdsResultCallback callback) { ShowFirstLoadedAd(_rewardedAds, std::move(callback)); }

}  // namespace Scripts::AD
