/*
 * Holds the interstitial adapters in order and leaves choosing and showing to the shared
 * templates, which the rewarded waterfall uses too.
 */
#include "ads/InterAdWaterfall.h"

#include <stdexcept>
#include <utility>

#include "ads/LoadedAdChoice.h"

namespace Scripts::AD {

void InterAdWaterfall::AddLastToWaterfall(std::shared_ptr<IInterAd> interAd) {
  // Refused here because the search calls IsLoaded on the entries without a null check.
  if (!interAd) throw std::invalid_argument("An interstitial waterfall takes no empty adapter");
  _interAds.push_back(std::move(interAd));
}

std::shared_ptr<InterAdWaterfall::IInterAd> InterAdWaterfall::GetLoadedAd() const { return FirstLoadedAd(_interAds); }

void InterAdWaterfall::ShowAd(AdsResultCallback callback) { ShowFirstLoadedAd(_interAds, std::move(callback)); }

}  // namespace Scripts::AD
