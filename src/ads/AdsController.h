#pragma once

#include <cstdint>
#include <memory>

#include "ads/AdsResult.h"
#include "ads/AdsTimer.h"
#include "ads/AppOpenAdWaterfall.h"
#include "ads/BannerAdWaterfall.h"
#include "ads/GeneralAdSettings.h"
#include "ads/InterAdWaterfall.h"
#include "ads/RewardAdWaterfall.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class TypeRegistry;
}

namespace Scripts::AD {

namespace Admob {
class AdmobController;
}
namespace TesselAds {
class TesselAdsController;
}

// The one way the application shows ads. Every full-screen show shares one protocol: a cool-down after a
// watched ad, a refusal while another ad is up, the game clock stopped and touches blocked for the show,
// and exactly one report of the outcome to the caller, before the facade's own end.
class AdsController : public engine::Component {
 public:
  AdsController();
  AdsController(const AdsController& other);

  // The facade of the running scene; null until one is created.
  static AdsController* Instance();

  void Awake() override;
  void OnApplicationPause(bool focus) override;
  void OnDestroy() override;

  void ShowInterAd(AdsResultCallback callback = {});
  void ShowRewardAd(AdsResultCallback callback = {});
  void ShowAppOpenAd(AdsResultCallback callback = {});
  void ShowBanner();
  void HideBanner();
  // The consent step's callback: fills the waterfalls and starts both networks, once.
  void StartLoadingAds();

  Admob::AdmobController* AdmobController() const { return _admobController.get(); }
  TesselAds::TesselAdsController* TesselAdsController() const { return _tesselAdsController.get(); }

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  template <class Waterfall>
  void ShowFullScreen(Waterfall& waterfall, AdsResultCallback callback);
  void FinishShow(std::uint64_t show, AdsResult result);
  void AdsShowStart();
  void AdsShowEnd(AdsResult adsResult);
  // The overlay takes the touches for the show, the graphics' and the colliders' alike.
  void BlockTouches(bool block);
  void AddAdmobToWaterfall();
  void AddTesselAdsToWaterfall();
  // Watches the open show from full. The watch counts only time in the foreground: it stops when the
  // application leaves and starts again when it comes back.
  void WatchShow();
  // Ends the show `show` as an error unless it has reported by then.
  engine::Task<> EndUnreportedShowAfter(std::uint64_t show, engine::Seconds timeout, engine::CancellationToken token);

  std::shared_ptr<Settings::GeneralAdSettings> _adSettings;
  engine::Ref<engine::CanvasGroup> _blockingImage;
  // Whole from the start: a facade whose awake failed still answers every request NotReady.
  Assets::Scripts::AD::MediationsByAdType::AppOpenAdWaterfall _appOpenAdWaterfall;
  BannerAdWaterfall _bannerAdWaterfall;
  InterAdWaterfall _interAdWaterfall;
  RewardAdWaterfall _rewardAdWaterfall;
  Assets::Scripts::AD::AdsTimer _timer{engine::Seconds(0)};
  engine::Seconds _showTimeout{0};
  bool _isAdsShowing = false;
  std::shared_ptr<Admob::AdmobController> _admobController;
  std::shared_ptr<TesselAds::TesselAdsController> _tesselAdsController;
  bool _isInert = false;
  bool _adsStarted = false;
  // Each show has a number; a report for a show that already ended (timed out) is ignored.
  std::uint64_t _currentShow = 0;
  AdsResultCallback _showCallback;
  engine::CancellationSource _showWatch;
};

}  // namespace Scripts::AD
