#pragma once

#include <atomic>
#include <memory>

#include "engine/time/TimeTypes.h"
#include "platform/admob/AdTypes.h"

namespace platform::admob {
class AdmobSdk;
}

namespace Scripts::AD::Settings {
class AdmobParameters;
}

namespace Assets::Scripts::AD::Admob {
class AppOpenAdController;
}

namespace Scripts::AD::Admob {

class BannerAd;
class InterAd;
class RewardAd;
class NativeAdController;

// The AdMob side of advertising: picks the live or test ad-unit ids, owns one adapter per format, and starts
// them all once the SDK reports that it is ready. Held by std::shared_ptr; `parameters` and `sdk` outlive it.
class AdmobController : public std::enable_shared_from_this<AdmobController> {
 public:
  // How long a rewarded ad closed before its reward waits for a late reward before it ends as an error.
  static constexpr engine::Seconds kDefaultRewardedCloseGraceTime{2};

  // Makes no SDK call.
  AdmobController(const Settings::AdmobParameters& parameters, bool isTest, platform::admob::AdmobSdk& sdk,
                  engine::Seconds rewardedCloseGraceTime = kDefaultRewardedCloseGraceTime);
  ~AdmobController();
  AdmobController(const AdmobController&) = delete;
  AdmobController& operator=(const AdmobController&) = delete;

  const Settings::AdmobParameters& Parameters() const { return _parameters; }
  const std::shared_ptr<Admob::BannerAd>& BannerAd() const { return _bannerAd; }
  const std::shared_ptr<Admob::InterAd>& InterAd() const { return _interAd; }
  const std::shared_ptr<Admob::RewardAd>& RewardAd() const { return _rewardAd; }
  const std::shared_ptr<Admob::NativeAdController>& NativeAdController() const { return _nativeAdController; }
  const std::shared_ptr<::Assets::Scripts::AD::Admob::AppOpenAdController>& AppOpenAd() const { return _appOpenAd; }
  // False until the SDK reports its initialisation complete; never reset.
  bool IsInitialized() const { return _isInitialized.load(); }

  // Once, when consent handling has ended. Throws std::logic_error when the controller is not shared-owned.
  void Initialize();
  // The status is not inspected: whatever it says, the adapters start loading.
  void OnInitializationComplete(platform::admob::InitializationStatus status);
  // Main thread: starts loading on all five adapters.
  void LoadAd();

  platform::admob::AdmobSdk& Sdk() const { return _sdk; }
  engine::Seconds RewardedCloseGraceTime() const { return _rewardedCloseGraceTime; }

 private:
  const Settings::AdmobParameters& _parameters;
  platform::admob::AdmobSdk& _sdk;
  const engine::Seconds _rewardedCloseGraceTime;
  std::shared_ptr<Admob::BannerAd> _bannerAd;
  std::shared_ptr<Admob::InterAd> _interAd;
  std::shared_ptr<Admob::RewardAd> _rewardAd;
  std::shared_ptr<Admob::NativeAdController> _nativeAdController;
  std::shared_ptr<::Assets::Scripts::AD::Admob::AppOpenAdController> _appOpenAd;
  std::atomic<bool> _isInitialized{false};
};

}  // namespace Scripts::AD::Admob
