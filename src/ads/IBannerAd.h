#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace Scripts::AD::AdsInterfaces {

// One network's banner. Its network controller starts the loads; the banner announces each loaded ad,
// on the main thread, by raising its loaded event with itself.
class IBannerAd {
 public:
  using LoadedHandler = std::function<void(IBannerAd&)>;
  using LoadedSubscription = engine::Event<IBannerAd&>::Subscription;

  virtual ~IBannerAd() = default;

  virtual LoadedSubscription SubscribeOnLoadedEvent(LoadedHandler handler) = 0;
  // Safe from inside the event's own call: a handler removed then is not called again.
  virtual void UnsubscribeOnLoadedEvent(LoadedSubscription subscription) = 0;
  virtual void Show() = 0;
  // Keeps the loaded banner.
  virtual void Hide() = 0;
};

}  // namespace Scripts::AD::AdsInterfaces
