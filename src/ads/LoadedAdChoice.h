#pragma once

#include <list>
#include <memory>
#include <utility>

#include "ads/AdsResult.h"

namespace Scripts::AD {

// The waterfalls' choice: the first adapter in order of preference with an ad ready, or none. The list is
// left as it is, so the network added first serves whenever it has an ad.
template <class Ad>
std::shared_ptr<Ad> FirstLoadedAd(const std::list<std::shared_ptr<Ad>>& ads) {
  for (const auto& ad : ads)
    if (ad->IsLoaded()) return ad;
  return nullptr;
}

// One request goes to the first ready adapter only; without one, `callback` gets NotReady before this returns.
template <class Ad>
void ShowFirstLoadedAd(const std::list<std::shared_ptr<Ad>>& ads, AdsResultCallback callback) {
  if (const auto ad = FirstLoadedAd(ads)) {
    ad->ShowAd(std::move(callback));
    return;
  }
  if (callback) callback(AdsResult::NotReady);
}

}  // namespace Scripts::AD
