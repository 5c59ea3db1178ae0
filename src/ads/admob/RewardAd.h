#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "ads/IRewardAd.h"
#include "ads/admob/FullScreenAdAdapter.h"
#include "engine/time/TimeTypes.h"

namespace Scripts::AD::Admob {

class AdmobController;

// AdMob's rewarded adapter: Watched when the user earns the reward. An ad closed before its reward waits
// the controller's grace time for a late reward, then ends as Error and is replaced.
class RewardAd : public Assets::Scripts::AD::AdsInterfaces::IRewardAd, public FullScreenAdAdapter {
 public:
  RewardAd(std::string adId, const AdmobController& admobController);

  void ShowAd(::Scripts::AD::AdsResultCallback callback) override { FullScreenAdAdapter::ShowAd(std::move(callback)); }
  bool IsLoaded() const override { return FullScreenAdAdapter::IsLoaded(); }
  void LoadAd() override { FullScreenAdAdapter::LoadAd(); }

 protected:
  void SubscribeToEvents(platform::admob::FullScreenAd& ad) override;
  void Present(platform::admob::FullScreenAd& ad) override;

 private:
  void HandleUserEarnedReward(std::uint64_t showSerial);
  void OnClosedBeforeReward();
  engine::Task<> EndAfterGrace(std::uint64_t showSerial);

  const engine::Seconds _closeGraceTime;
};

}  // namespace Scripts::AD::Admob
