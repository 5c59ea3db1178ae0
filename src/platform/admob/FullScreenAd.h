#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/admob/AdTypes.h"
#include "platform/admob/HandlerList.h"

namespace platform::admob {

class AdmobSdk;

// One loaded interstitial, rewarded or app-open ad. It can be shown once. Its events are raised on the SDK
// thread; its operations are called on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::weak_ptr<AdmobSdk> sdk, AdFormat format, std::string adUnitId);

  AdFormat Format() const { return _format; }
  const std::string& AdUnitId() const { return _adUnitId; }

  // True until it has been shown or destroyed.
  bool CanShowAd() const;
  // Presents it full screen. A rewarded ad calls `onUserEarnedReward` (on the SDK thread) when its countdown
  // has run out, before the close.
  void Show(std::function<void(Reward)> onUserEarnedReward = {});
  // Releases it and takes it off the screen if it is shown; no event is raised for it afterwards.
  void Destroy();
  bool IsDestroyed() const;

  HandlerList<> OnAdFullScreenContentClosed;
  HandlerList<AdError> OnAdFullScreenContentFailed;

 private:
  friend class AdmobSdk;
  // Returns false when it was already shown or destroyed.
  bool MarkShown();

  const std::weak_ptr<AdmobSdk> _sdk;
  const AdFormat _format;
  const std::string _adUnitId;
  mutable std::mutex _mutex;
  bool _shown = false;
  bool _destroyed = false;
};

}  // namespace platform::admob
