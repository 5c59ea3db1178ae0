/*
 * Adapts the shared full-screen cycle so that success depends on the earned reward and not on the
 * close. Present passes a reward handler that ends the show as Watched, while a close without a
 * reward starts a grace wait that ends it as Error. Both paths meet in EndShow, where the first to
 * arrive decides and the show number discards the other.
 */
#include "ads/admob/RewardAd.h"

#include "ads/UnscaledDelay.h"
#include "ads/admob/AdmobController.h"

namespace Scripts::AD::Admob {

using ::Scripts::AD::AdsResult;

RewardAd::RewardAd(std::string adId, const AdmobController& admobController)
    : FullScreenAdAdapter(platform::admob::AdFormat::Rewarded, "Admob reward ad LoadAdError message is ",
                          std::move(adId), admobController),
      _closeGraceTime(admobController.RewardedCloseGraceTime()) {}

void RewardAd::SubscribeToEvents(platform::admob::FullScreenAd& ad) {
  const std::weak_ptr<FullScreenAdAdapter> weak = weak_from_this();
  // The base version is deliberately not called: its close handler would report Watched for an ad
  // closed without a reward.
  ad.OnAdFullScreenContentFailed.Add([weak](const platform::admob::AdError& error) {
    if (const auto self = weak.lock()) static_cast<RewardAd&>(*self).OnFailedToDisplay(error);
  });
  ad.OnAdFullScreenContentClosed.Add([weak] {
    if (const auto self = weak.lock()) static_cast<RewardAd&>(*self).OnClosedBeforeReward();
  });
}

void RewardAd::Present(platform::admob::FullScreenAd& ad) {
  const std::weak_ptr<FullScreenAdAdapter> weak = weak_from_this();
  // The number is captured when the show begins, so a late reward can end only the show that
  // earned it.
  ad.Show([weak, showSerial = CurrentShowSerial()](const platform::admob::Reward& /*reward*/) {
    if (const auto self = weak.lock()) static_cast<RewardAd&>(*self).HandleUserEarnedReward(showSerial);
  });
}

void RewardAd::HandleUserEarnedReward(std::uint64_t showSerial) {
  OnMainThread([showSerial](FullScreenAdAdapter& self) {
    // The cast also gives access: EndShow is protected in the base and can be called here only
    // through a RewardAd.
    static_cast<RewardAd&>(self).EndShow(showSerial, AdsResult::Watched);
  });
}

// A close after the reward finds the show already ended; the grace only covers a reward still on its way.
void RewardAd::OnClosedBeforeReward() {
  const std::uint64_t showSerial = CurrentShowSerial();
  OnMainThread([showSerial](FullScreenAdAdapter& self) {
    auto& rewardAd = static_cast<RewardAd&>(self);
    if (rewardAd.IsShowOpen(showSerial)) rewardAd.EndAfterGrace(showSerial).Forget();
  });
}

engine::Task<> RewardAd::EndAfterGrace(std::uint64_t showSerial) {
  co_await ::Assets::Scripts::AD::UnscaledDelay(_closeGraceTime);
  // If the reward came during the wait, the show is already closed and this Error is ignored.
  EndShow(showSerial, AdsResult::Error);
}

}  // namespace Scripts::AD::Admob
