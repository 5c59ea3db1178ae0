#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ads/IBannerAd.h"
#include "engine/core/Event.h"

namespace platform::tessel {
class TesselSdk;
}

namespace Scripts::AD::TesselAds {

// The TesselAds banner at the bottom centre. It announces its first load only, and never retries a failed one.
class BannerAd : public AdsInterfaces::IBannerAd, public std::enable_shared_from_this<BannerAd> {
 public:
  static constexpr const char* PlacementId = "Banner_Android";

  explicit BannerAd(std::shared_ptr<platform::tessel::TesselSdk> sdk);

  // Subscribing and unsubscribing may come from any thread; the event is raised on the main thread.
  LoadedSubscription SubscribeOnLoadedEvent(LoadedHandler handler) override;
  void UnsubscribeOnLoadedEvent(LoadedSubscription subscription) override;
  void Show() override;
  void Hide() override;

  void LoadAd();
  void OnLoaded();
  void OnFailedToLoad(const std::string& message);

 private:
  std::shared_ptr<platform::tessel::TesselSdk> _sdk;
  bool _isLoaded = false;
  std::mutex _handlersMutex;
  engine::Event<IBannerAd&> _onLoadedEvent;
};

}  // namespace Scripts::AD::TesselAds
