#pragma once

#include <list>
#include <memory>

#include "ads/AdsResult.h"
#include "ads/IAppOpenAd.h"

namespace Assets::Scripts::AD::MediationsByAdType {

// The app-open adapters of every network, in order of preference, handing out one ad at a time. The show
// callback handed to an adapter refers to this waterfall: its owner keeps it alive until the adapter has
// reported.
class AppOpenAdWaterfall {
 public:
  using IAppOpenAd = AdsInterfaces::IAppOpenAd;

  // Appends at the tail: lowest preference so far.
  void AddLastToWaterfall(std::shared_ptr<IAppOpenAd> appOpenAd);
  std::shared_ptr<IAppOpenAd> GetLoadedAd() const;
  bool IsLoaded() const { return GetLoadedAd() != nullptr; }
  // Dropped without a callback while the previous app-open ad of this waterfall hasn't reported its end.
  // Without a ready adapter, `callback` gets NotReady before this returns. The caller's callback runs
  // before the waterfall counts the ad as closed.
  void ShowAd(::Scripts::AD::AdsResultCallback callback);

 private:
  void OnAppOpenClosed();

  std::list<std::shared_ptr<IAppOpenAd>> _appOpenAds;
  bool _isAppOpenClosed = true;
};

}  // namespace Assets::Scripts::AD::MediationsByAdType
