/*
 * Keeps a banner's visible, loaded and destroyed flags under one mutex, because the main thread
 * and the SDK thread both use them, and passes loads on to the SDK, which it holds only weakly.
 */
#include "platform/admob/BannerView.h"

#include "platform/admob/AdmobSdk.h"

namespace platform::admob {

BannerView::BannerView(std::weak_ptr<AdmobSdk> sdk, std::string adUnitId, AdSize size, AdPosition position)
    : _sdk(std::move(sdk)), _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

void BannerView::LoadAd(const AdRequest& /*request*/) {
  if (IsDestroyed()) return;
  if (const auto sdk = _sdk.lock()) sdk->LoadBanner(shared_from_this());
}

void BannerView::Show() {
  const std::lock_guard lock(_mutex);
  _visible = true;
}

void BannerView::Hide() {
  const std::lock_guard lock(_mutex);
  _visible = false;
}

// The flags are set in their own scope, so _mutex is free again before the handler lists take
// their locks. Clearing also stops handlers that a running Invoke has not reached yet.
void BannerView::Destroy() {
  {
    const std::lock_guard lock(_mutex);
    _destroyed = true;
    _visible = false;
  }
  OnBannerAdLoaded.Clear();
  OnBannerAdLoadFailed.Clear();
}

bool BannerView::IsVisible() const {
  const std::lock_guard lock(_mutex);
  return _visible;
}

bool BannerView::IsLoaded() const {
  const std::lock_guard lock(_mutex);
  return _loaded;
}

bool BannerView::IsDestroyed() const {
  const std::lock_guard lock(_mutex);
  return _destroyed;
}

void BannerView::MarkLoaded() {
  const std::lock_guard lock(_mutex);
  _loaded = true;
}

}  // namespace platform::admob
