#pragma once

#include "ads/AdsResult.h"

namespace Assets::Scripts::AD::AdsInterfaces {

// One network's app-open adapter. ShowAd calls `callback` (when given) exactly once, on the main thread:
// with NotReady at once when nothing is ready, otherwise when the show has ended.
class IAppOpenAd {
 public:
  virtual ~IAppOpenAd() = default;

  virtual void ShowAd(::Scripts::AD::AdsResultCallback callback) = 0;
  // Answers at once and changes nothing: whether ShowAd would show an ad now.
  virtual bool IsLoaded() const = 0;
  virtual void LoadAd() = 0;
};

}  // namespace Assets::Scripts::AD::AdsInterfaces
