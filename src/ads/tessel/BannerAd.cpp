/*
 * Drives one banner placement through the SDK and turns its load answer into the loaded event.
 * LoadAd gives the SDK two callbacks: success leads to OnLoaded, which raises the event, and
 * failure is logged. The mutex guards the listener list, not the loaded flag.
 */
#include "ads/tessel/BannerAd.h"

#include <utility>

#include "engine/diagnostics/Log.h"
#include "platform/tessel/TesselSdk.h"

namespace Scripts::AD::TesselAds {

using platform::tessel::BannerLoadOptions;
using platform::tessel::BannerPosition;

BannerAd::BannerAd(std::shared_ptr<platform::tessel::TesselSdk> sdk) : _sdk(std::move(sdk)) {}

AdsInterfaces::IBannerAd::LoadedSubscription BannerAd::SubscribeOnLoadedEvent(LoadedHandler handler) {
  const std::lock_guard lock(_handlersMutex);
  return _onLoadedEvent.AddListener(std::move(handler));
}

void BannerAd::UnsubscribeOnLoadedEvent(LoadedSubscription subscription) {
  const std::lock_guard lock(_handlersMutex);
  _onLoadedEvent.RemoveListener(subscription);
}

void BannerAd::Show() { _sdk->ShowBanner(PlacementId); }

void BannerAd::Hide() { _sdk->HideBanner(); }

void BannerAd::LoadAd() {
  // Before the SDK is initialised the request is dropped, not queued, so the caller has to ask
  // again later.
  if (!_sdk->IsInitialized()) return;
  // Weak, so a banner dropped before the SDK answers is not called.
  std::weak_ptr<BannerAd> self = weak_from_this();
  BannerLoadOptions options{
      [self] {
        if (const auto banner = self.lock()) banner->OnLoaded();
      },
      [self](const std::string& message) {
        if (const auto banner = self.lock()) banner->OnFailedToLoad(message);
      },
  };
  _sdk->SetBannerPosition(BannerPosition::BottomCenter);
  _sdk->LoadBanner(PlacementId, std::move(options));
}

void BannerAd::OnLoaded() {
  // Later loads of the banner end here, so listeners are not told again.
  if (_isLoaded) return;
  engine::Event<IBannerAd&> handlers;
  {
    // A copy shares the listener entries, so one removed during the call is still skipped.
    const std::lock_guard lock(_handlersMutex);
    // Copied under the lock and invoked outside it, so a listener can subscribe or unsubscribe
    // without waiting on a mutex its own thread holds.
    handlers = _onLoadedEvent;
  }
  handlers.Invoke(*this);
  _isLoaded = true;
}

void BannerAd::OnFailedToLoad(const std::string& message) {
  engine::Log::Info("TesselAds banner ad failed to load: " + message);
}

}  // namespace Scripts::AD::TesselAds
