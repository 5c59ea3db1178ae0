/*
 * Joins the interstitial interface to the shared full-screen cycle by forwarding its calls,
 * without adding state.
 */
#pragma once

#include <string>
#include <utility>

#include "ads/IInterAd.h"
#include "ads/admob/FullScreenAdAdapter.h"

namespace Scripts::AD::Admob {

class AdmobController;

// AdMob's interstitial adapter: Watched when the user closes the ad.
class InterAd : public Assets::Scripts::AD::AdsInterfaces::IInterAd, public ::Scripts::AD::Admob::FullScreenAdAdapter {
 public:
  InterAd(std::string adId, const ::Scripts::AD::Admob::AdmobController& admobController);

  // The qualified name selects the inherited implementation; an unqualified call here would find
  // this override again and recurse without end.
  void ShowAd(::Scripts::AD::AdsResultCallback callback) override { FullScreenAdAdapter::ShowAd(std::move(callback)); }
  bool IsLoaded() const override { return FullScreenAdAdapter::IsLoaded(); }
  void LoadAd() override { FullScreenAdAdapter::LoadAd(); }
};

}  // namespace Scripts::AD::Admob
