#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "ads/IBannerAd.h"
#include "ads/RequestRetryDelayer.h"
#include "engine/async/SharedSlot.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "platform/admob/AdTypes.h"
#include "platform/admob/BannerView.h"

namespace platform::admob {
class AdmobSdk;
}

namespace Scripts::AD::Admob {

class AdmobController;

// AdMob's member of the banner waterfall: one bottom banner view, announced on the main thread the first
// time it loads, shown and hidden on request. A failed load is retried with a fresh view after the delayer's
// wait; no fill stops it for the run.
class BannerAd : public ::Scripts::AD::AdsInterfaces::IBannerAd, public std::enable_shared_from_this<BannerAd> {
 public:
  BannerAd(std::string adId, const AdmobController& admobController);
  BannerAd(const BannerAd&) = delete;
  BannerAd& operator=(const BannerAd&) = delete;

  // Main thread. Destroys the view it holds, then creates and loads a new one when allowed.
  void LoadAd();

  // Main thread, as the banner waterfall calls them.
  LoadedSubscription SubscribeOnLoadedEvent(LoadedHandler handler) override;
  void UnsubscribeOnLoadedEvent(LoadedSubscription subscription) override;
  void Show() override;
  void Hide() override;

  // The controller is going away: no further view is created.
  void DetachController() { _admobController.store(nullptr); }

 private:
  void OnLoaded(const std::shared_ptr<platform::admob::BannerView>& view,
                platform::admob::HandlerList<>::Id loadedSubscription);
  void OnFailedToLoad(const platform::admob::LoadAdError& error);
  // Engine waits start on the main thread, so the SDK thread hands the whole retry over.
  engine::Task<> RetryAfterWait();

  Assets::Scripts::AD::RequestRetryDelayer _retryDelayer{3};
  const std::string _adId;
  std::atomic<const AdmobController*> _admobController;
  engine::SharedSlot<platform::admob::BannerView> _bannerAd;
  std::atomic<bool> _isLoading{false};
  std::atomic<bool> _isRecieveNoFill{false};
  engine::Event<IBannerAd&> OnLoadedEvent;  // main thread
  // Outlives the controller and its adapters; SDK-thread handlers reach the main thread through it.
  platform::admob::AdmobSdk& _sdk;
};

}  // namespace Scripts::AD::Admob
