#include "ads/AdsController.h"

#include <stdexcept>

#include "ads/ConsentFormRequester.h"
#include "ads/admob/AdmobController.h"
#include "ads/admob/AppOpenAdController.h"
#include "ads/admob/BannerAd.h"
#include "ads/admob/InterAd.h"
#include "ads/admob/RewardAd.h"
#include "ads/tessel/BannerAd.h"
#include "ads/tessel/InterAd.h"
#include "ads/tessel/RewardAd.h"
#include "ads/tessel/TesselAdsController.h"
#include "engine/async/Awaitables.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/AdSdks.h"

namespace Scripts::AD {

namespace {
std::weak_ptr<AdsController> g_instance;
}

AdsController::AdsController() = default;

// Editor settings only: a copy is a fresh facade that sets itself up when it awakes.
AdsController::AdsController(const AdsController& other)
    : engine::Component(other), _adSettings(other._adSettings), _blockingImage(other._blockingImage) {}

void AdsController::OnDestroy() { _showWatch.Cancel(); }

AdsController* AdsController::Instance() {
  const auto instance = g_instance.lock();
  return engine::Exists(instance) ? instance.get() : nullptr;
}

void AdsController::Awake() {
  if (Instance() != nullptr) {
    _isInert = true;  // a second facade takes no part in anything
    return;
  }
  g_instance = std::static_pointer_cast<AdsController>(shared_from_this());
  // Everything is built aside and taken on only once whole: an awake that throws leaves the facade as it was
  // created, answering every request NotReady.
  if (!_adSettings) throw std::logic_error("The ads facade has no ad settings");
  Assets::Scripts::AD::AdsTimer timer(_adSettings->AdCoolDown());
  const auto showTimeout = _adSettings->ShowTimeout();
  platform::AdSdks* sdks = engine().FindService<platform::AdSdks>();
  if (sdks == nullptr) {
    engine::Log::Error("No ad SDKs are installed: every ad request is answered NotReady");
    return;
  }
  auto admobController = std::make_shared<Admob::AdmobController>(
      _adSettings->AdmobSettings(), _adSettings->IsTestAds(), *sdks->admob, _adSettings->RewardedCloseGraceTime());
  auto tesselAdsController = std::make_shared<TesselAds::TesselAdsController>(_adSettings->TesselAdsSettings(),
                                                                              _adSettings->IsTestAds(), sdks->tessel);
  _timer = std::move(timer);
  _showTimeout = showTimeout;
  _admobController = std::move(admobController);
  _tesselAdsController = std::move(tesselAdsController);
  gameObject().AddComponent<Assets::Scripts::AD::Admob::ConsentFormRequester>()->RequestConsent(
      sdks->consent, [this] { StartLoadingAds(); });
}

void AdsController::StartLoadingAds() {
  if (_isInert || _adsStarted || !_admobController) return;
  _adsStarted = true;
  AddAdmobToWaterfall();
  _admobController->Initialize();
  AddTesselAdsToWaterfall();
  _tesselAdsController->StartLoadingAds();
}

void AdsController::AddAdmobToWaterfall() {
  _appOpenAdWaterfall.AddLastToWaterfall(_admobController->AppOpenAd());
  _bannerAdWaterfall.AddLastToWaterfall(_admobController->BannerAd());
  _interAdWaterfall.AddLastToWaterfall(_admobController->InterAd());
  _rewardAdWaterfall.AddLastToWaterfall(_admobController->RewardAd());
}

void AdsController::AddTesselAdsToWaterfall() {
  _bannerAdWaterfall.AddLastToWaterfall(_tesselAdsController->BannerAd);
  _interAdWaterfall.AddLastToWaterfall(_tesselAdsController->InterAd);
  _rewardAdWaterfall.AddLastToWaterfall(_tesselAdsController->RewardAd);
}

void AdsController::ShowInterAd(AdsResultCallback callback) {
  if (!_isInert) ShowFullScreen(_interAdWaterfall, std::move(callback));
}

void AdsController::ShowRewardAd(AdsResultCallback callback) {
  if (!_isInert) ShowFullScreen(_rewardAdWaterfall, std::move(callback));
}

void AdsController::ShowAppOpenAd(AdsResultCallback callback) {
  if (!_isInert) ShowFullScreen(_appOpenAdWaterfall, std::move(callback));
}

void AdsController::ShowBanner() {
  if (!_isInert) _bannerAdWaterfall.Show();
}

void AdsController::HideBanner() {
  if (!_isInert) _bannerAdWaterfall.Hide();
}

template <class Waterfall>
void AdsController::ShowFullScreen(Waterfall& waterfall, AdsResultCallback callback) {
  if (!_timer.IsTimerEnd() || _isAdsShowing) {
    if (callback) callback(AdsResult::NotReady);
    return;
  }
  const std::uint64_t show = ++_currentShow;
  _showCallback = std::move(callback);
  // Held weakly: the ad on screen holds this callback, and the facade holds the ad through its waterfalls, so
  // a strong hold would keep both for good when a run ends mid-show. A report after the facade has gone is
  // heard by no one.
  const std::weak_ptr<AdsController> facade = std::static_pointer_cast<AdsController>(shared_from_this());
  AdsShowStart();
  waterfall.ShowAd([facade, show](AdsResult result) {
    if (const auto self = facade.lock()) self->FinishShow(show, result);
  });
  if (_isAdsShowing && show == _currentShow) WatchShow();
}

void AdsController::WatchShow() {
  _showWatch.Cancel();
  _showWatch = engine::CancellationSource();
  EndUnreportedShowAfter(_currentShow, _showTimeout, _showWatch.Token()).Forget();
}

void AdsController::FinishShow(std::uint64_t show, AdsResult result) {
  if (show != _currentShow || !_isAdsShowing) return;  // a late report of a show that has already ended
  _showWatch.Cancel();
  // The caller hears first, while the show still counts as open: a request made in its callback is refused.
  if (const auto callback = std::exchange(_showCallback, {})) callback(result);
  AdsShowEnd(result);
}

void AdsController::AdsShowStart() {
  _isAdsShowing = true;
  engine::Time::SetTimeScale(0);
  BlockTouches(true);
}

void AdsController::AdsShowEnd(AdsResult adsResult) {
  _isAdsShowing = false;
  if (adsResult == AdsResult::Watched) _timer.StartTimer();
  engine::Time::SetTimeScale(1);
  BlockTouches(false);
}

void AdsController::BlockTouches(bool block) {
  const auto overlay = _blockingImage.Lock();
  if (!overlay) return;
  overlay->blocksRaycasts = block;
  // Touches on a native ad go by its collider, not by the graphics: the overlay's own collider covers it.
  if (const auto cover = overlay->gameObject().GetComponent<engine::BoxCollider>()) cover->SetEnabled(block);
}

engine::Task<> AdsController::EndUnreportedShowAfter(std::uint64_t show, engine::Seconds timeout,
                                                     engine::CancellationToken token) {
  co_await engine::Delay(timeout, token);
  if (show != _currentShow || !_isAdsShowing) co_return;
  engine::Log::Error("An ad show did not report its end in time; it ends as an error");
  FinishShow(show, AdsResult::Error);
}

void AdsController::OnApplicationPause(bool focus) {
  if (_isInert) return;
  if (focus) {
    _showWatch.Cancel();  // time in the background does not count against a show
    return;
  }
  // A show still open is still on screen: its ad reports its own end, and the watch starts again from full.
  if (_isAdsShowing) {
    WatchShow();
    return;
  }
  ShowAppOpenAd();
}

void AdsController::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AdsController>("AdsController")
      .Field("_adSettings", &AdsController::_adSettings)
      .Field("_blockingImage", &AdsController::_blockingImage);
}

}  // namespace Scripts::AD
