#pragma once

#include <list>
#include <map>
#include <memory>

#include "ads/IBannerAd.h"

namespace Scripts::AD {

// The banners of every network. Each banner is heard once, at its first load: the first one to load is
// the banner that Show and Hide act on from then on, and every banner gets the visibility asked for at the
// moment of its own first load. Show or Hide before any load only records the wish.
class BannerAdWaterfall {
 public:
  using IBannerAd = AdsInterfaces::IBannerAd;

  BannerAdWaterfall() = default;
  // Unsubscribes from the banners that have not loaded yet, which may outlive the waterfall.
  ~BannerAdWaterfall();
  BannerAdWaterfall(const BannerAdWaterfall&) = delete;
  BannerAdWaterfall& operator=(const BannerAdWaterfall&) = delete;

  void AddLastToWaterfall(std::shared_ptr<IBannerAd> banner);
  void Show();
  void Hide();
  // The handler of each banner's loaded event; a banner already heard from, or not added here, changes
  // nothing.
  void OnLoadedBanner(IBannerAd& loadedBanner);

 private:
  std::list<std::shared_ptr<IBannerAd>> _bannerAds;
  std::shared_ptr<IBannerAd> _firstLoadedBanner;
  bool _isShow = true;
  // The banners not yet heard from, with the subscription to take back at their first load.
  std::map<const IBannerAd*, IBannerAd::LoadedSubscription> _loadedSubscriptions;
};

}  // namespace Scripts::AD
