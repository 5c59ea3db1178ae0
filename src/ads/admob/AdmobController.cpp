/*
 * Builds the five AdMob adapters around one set of ad-unit ids and starts them after the SDK is
 * ready. Initialize leads to OnInitializationComplete, which queues LoadAd for the SDK's update
 * step. The callbacks hold the controller weakly, so one that arrives after its destruction does
 * nothing.
 */
#include "ads/admob/AdmobController.h"

#include <stdexcept>

#include "ads/AdmobKeys.h"
#include "ads/AdmobParameters.h"
#include "ads/admob/AppOpenAdController.h"
#include "ads/admob/BannerAd.h"
#include "ads/admob/InterAd.h"
#include "ads/admob/NativeAdController.h"
#include "ads/admob/RewardAd.h"
#include "platform/admob/AdmobSdk.h"

namespace Scripts::AD::Admob {

AdmobController::AdmobController(const Settings::AdmobParameters& parameters, bool isTest,
                                 platform::admob::AdmobSdk& sdk, engine::Seconds rewardedCloseGraceTime)
    : _parameters(parameters), _sdk(sdk), _rewardedCloseGraceTime(rewardedCloseGraceTime) {
  const AdmobKeys& keys = isTest ? AdmobKeys::TestKeys : parameters.Keys();
  // The adapters receive the controller while it is still being built. The parameters, SDK and
  // grace time are already set, but the later adapter pointers are still empty, so an adapter's
  // constructor must not rely on them.
  _bannerAd = std::make_shared<Admob::BannerAd>(keys.BannerAdId, *this);
  _interAd = std::make_shared<Admob::InterAd>(keys.InterstitialAdId, *this);
  _rewardAd = std::make_shared<Admob::RewardAd>(keys.RewardedAdId, *this);
  _nativeAdController = std::make_shared<Admob::NativeAdController>(keys.NativeAdId, *this);
  _appOpenAd = std::make_shared<::Assets::Scripts::AD::Admob::AppOpenAdController>(keys.AppOpenAdId, *this);
}

// An adapter can outlive its owner for a moment (a retry wait or an SDK callback holds it).
AdmobController::~AdmobController() {
  _bannerAd->DetachController();
  _interAd->DetachController();
  _rewardAd->DetachController();
  _appOpenAd->DetachController();
  _nativeAdController->DetachController();
}

void AdmobController::Initialize() {
  std::weak_ptr<AdmobController> weak = weak_from_this();
  // Without a shared owner the weak pointer is empty from the start, and the completion would be
  // dropped silently; throwing makes the mistake visible.
  if (weak.expired()) throw std::logic_error("The AdMob controller must be held by a std::shared_ptr to initialise");
  _sdk.Initialize([weak](platform::admob::InitializationStatus status) {
    if (const auto self = weak.lock()) self->OnInitializationComplete(status);
  });
}

void AdmobController::OnInitializationComplete(platform::admob::InitializationStatus /*status*/) {
  // Set before the loads are queued, so IsInitialized is already true when the adapters start.
  _isInitialized = true;
  // LoadAd belongs on the main thread, so it is queued, not called here. The pointer is weak again
  // because the controller may go before the queued step runs.
  _sdk.ExecuteInUpdate([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->LoadAd();
  });
}

void AdmobController::LoadAd() {
  _appOpenAd->LoadAd();
  _bannerAd->LoadAd();
  _interAd->LoadAd();
  _rewardAd->LoadAd();
  _nativeAdController->LoadAd();
}

}  // namespace Scripts::AD::Admob
