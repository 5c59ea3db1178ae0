/*
 * Joins the app-open interface to the shared full-screen implementation, so a waterfall can hold
 * this adapter as an IAppOpenAd.
 */
#pragma once

#include <string>
#include <utility>

#include "ads/IAppOpenAd.h"
#include "ads/admob/FullScreenAdAdapter.h"

namespace Scripts::AD::Admob {
class AdmobController;
}

namespace Assets::Scripts::AD::Admob {

// AdMob's app-open adapter: Watched when the user closes the ad.
class AppOpenAdController : public Assets::Scripts::AD::AdsInterfaces::IAppOpenAd,
                            public ::Scripts::AD::Admob::FullScreenAdAdapter {
 public:
  AppOpenAdController(std::string adId, const ::Scripts::AD::Admob::AdmobController& admobController);

  // Both bases declare these names, so the overrides forward explicitly. The qualifier matters:
  // without it each method would call itself without end.
  void ShowAd(::Scripts::AD::AdsResultCallback callback) override { FullScreenAdAdapter::ShowAd(std::move(callback)); }
  bool IsLoaded() const override { return FullScreenAdAdapter::IsLoaded(); }
  void LoadAd() override { FullScreenAdAdapter::LoadAd(); }
};

}  // namespace Assets::Scripts::AD::Admob
