#pragma once

#include <memory>
#include <string>

#include "platform/admob/AdTypes.h"
#include "platform/admob/HandlerList.h"

namespace platform::admob {

class AdmobSdk;
class NativeAd;

struct NativeAdEventArgs {
  std::shared_ptr<NativeAd> nativeAd;
};

struct AdFailedToLoadEventArgs {
  LoadAdError loadAdError;
};

// Loads native ads for one ad unit; the application builds one per request. Its events are raised on the
// SDK thread with the loader itself as the sender; LoadAd is called on the main thread.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  using Sender = std::shared_ptr<AdLoader>;

  AdLoader(std::weak_ptr<AdmobSdk> sdk, std::string adUnitId);
  ~AdLoader();
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;

  const std::string& AdUnitId() const { return _adUnitId; }
  void LoadAd(const AdRequest& request);

  HandlerList<Sender, NativeAdEventArgs> OnNativeAdLoaded;
  HandlerList<Sender, AdFailedToLoadEventArgs> OnAdFailedToLoad;
  // A tap on a registered part of an ad this loader delivered.
  HandlerList<Sender> OnNativeAdClicked;

 private:
  const std::weak_ptr<AdmobSdk> _sdk;
  const std::string _adUnitId;
};

}  // namespace platform::admob
