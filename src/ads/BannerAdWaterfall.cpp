/*
 * Shows or hides banners according to one remembered wish, `_isShow`. AddLastToWaterfall
 * subscribes to each banner, and its first load ends that subscription, may make it the banner in
 * charge and applies the wish to it.
 */
#include "ads/BannerAdWaterfall.h"

#include <stdexcept>
#include <utility>

namespace Scripts::AD {

BannerAdWaterfall::~BannerAdWaterfall() {
  for (const auto& banner : _bannerAds) {
    const auto subscription = _loadedSubscriptions.find(banner.get());
    if (subscription != _loadedSubscriptions.end()) banner->UnsubscribeOnLoadedEvent(subscription->second);
  }
}

void BannerAdWaterfall::AddLastToWaterfall(std::shared_ptr<IBannerAd> banner) {
  if (!banner) throw std::invalid_argument("A banner waterfall takes no empty banner");
  // Taken before the move empties `banner`. The object itself stays where it is, so its address
  // can serve as the map key.
  IBannerAd& added = *banner;
  _bannerAds.push_back(std::move(banner));
  _loadedSubscriptions[&added] = added.SubscribeOnLoadedEvent([this](IBannerAd& loaded) { OnLoadedBanner(loaded); });
}

void BannerAdWaterfall::OnLoadedBanner(IBannerAd& loadedBanner) {
  const auto subscription = _loadedSubscriptions.find(&loadedBanner);
  if (subscription == _loadedSubscriptions.end()) return;
  // The subscription is read through the iterator, so this comes before the erase that invalidates
  // it.
  loadedBanner.UnsubscribeOnLoadedEvent(subscription->second);
  _loadedSubscriptions.erase(subscription);

  // The event passes a plain reference; the search finds the shared pointer that owns the same
  // banner.
  if (!_firstLoadedBanner)
    for (const auto& banner : _bannerAds)
      if (banner.get() == &loadedBanner) _firstLoadedBanner = banner;

  if (_isShow)
    loadedBanner.Show();
  else
    loadedBanner.Hide();
}

void BannerAdWaterfall::Show() {
  _isShow = true;
  if (_firstLoadedBanner) _firstLoadedBanner->Show();
}

void BannerAdWaterfall::Hide() {
  _isShow = false;
  if (_firstLoadedBanner) _firstLoadedBanner->Hide();
}

}  // namespace Scripts::AD
