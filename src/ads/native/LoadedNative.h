#pragma once

#include <memory>
#include <optional>

#include "platform/admob/AdLoader.h"
#include "platform/admob/NativeAd.h"

namespace Scripts::AD::Native {

// A loaded native ad and the loader that delivered it, whose clicked event reports taps on the ad once shown.
class LoadedNative {
 public:
  LoadedNative(std::shared_ptr<platform::admob::AdLoader> adLoader, std::shared_ptr<platform::admob::NativeAd> nativeAd)
      : AdLoader(std::move(adLoader)), NativeAd(std::move(nativeAd)) {}

  const std::shared_ptr<platform::admob::AdLoader> AdLoader;
  const std::shared_ptr<platform::admob::NativeAd> NativeAd;
  // The handler that hears of clicks once the ad is shown in a container.
  std::optional<platform::admob::HandlerList<platform::admob::AdLoader::Sender>::Id> ClickSubscription;

  // The ad is off screen for good: no more clicks are heard and the SDK may let it go.
  void Release() {
    if (ClickSubscription) AdLoader->OnNativeAdClicked.Remove(*ClickSubscription);
    ClickSubscription.reset();
    NativeAd->Destroy();
  }
};

}  // namespace Scripts::AD::Native
