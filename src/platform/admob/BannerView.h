#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/admob/AdTypes.h"
#include "platform/admob/HandlerList.h"

namespace platform::admob {

class AdmobSdk;

// A banner strip anchored to an edge of the screen. Visible from its creation (it draws once loaded) until
// hidden. Its events are raised on the SDK thread; its operations are called on the main thread.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::weak_ptr<AdmobSdk> sdk, std::string adUnitId, AdSize size, AdPosition position);

  const std::string& AdUnitId() const { return _adUnitId; }
  AdSize Size() const { return _size; }
  AdPosition Position() const { return _position; }

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Removes it from the screen for good; no event is raised for it afterwards.
  void Destroy();

  bool IsVisible() const;
  bool IsLoaded() const;
  bool IsDestroyed() const;

  HandlerList<> OnBannerAdLoaded;
  HandlerList<LoadAdError> OnBannerAdLoadFailed;

 private:
  friend class AdmobSdk;
  void MarkLoaded();

  const std::weak_ptr<AdmobSdk> _sdk;
  const std::string _adUnitId;
  const AdSize _size;
  const AdPosition _position;
  mutable std::mutex _mutex;
  bool _visible = true;
  bool _loaded = false;
  bool _destroyed = false;
};

}  // namespace platform::admob
