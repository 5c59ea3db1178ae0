#pragma once

#include <list>
#include <memory>

namespace Scripts::AD {

// The waterfalls' choice: the first adapter in order of preference with an ad ready, or none. The list is
// left as it is, so the network added first serves whenever it has an ad.
template <class Ad>
std::shared_ptr<Ad> FirstLoadedAd(const std::list<std::shared_ptr<Ad>>& ads) {
  for (const auto& ad : ads)
    if (ad->IsLoaded()) return ad;
  return nullptr;
}

}  // namespace Scripts::AD
