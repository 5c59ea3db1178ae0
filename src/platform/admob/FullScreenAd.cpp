/*
 * Holds the one-way shown and destroyed state of a full-screen ad and leaves presenting and
 * withdrawing to the SDK; once the SDK is gone, Show does nothing and drops its callback.
 */
#include "platform/admob/FullScreenAd.h"

#include "platform/admob/AdmobSdk.h"

namespace platform::admob {

FullScreenAd::FullScreenAd(std::weak_ptr<AdmobSdk> sdk, AdFormat format, std::string adUnitId)
    : _sdk(std::move(sdk)), _format(format), _adUnitId(std::move(adUnitId)) {}

bool FullScreenAd::CanShowAd() const {
  const std::lock_guard lock(_mutex);
  return !_shown && !_destroyed && !_sdk.expired();
}

void FullScreenAd::Show(std::function<void(Reward)> onUserEarnedReward) {
  if (const auto sdk = _sdk.lock()) sdk->Present(shared_from_this(), std::move(onUserEarnedReward));
}

void FullScreenAd::Destroy() {
  {
    const std::lock_guard lock(_mutex);
    // A repeated call stops here, so Withdraw is called at most once per ad.
    if (_destroyed) return;
    _destroyed = true;
  }
  OnAdFullScreenContentClosed.Clear();
  OnAdFullScreenContentFailed.Clear();
  if (const auto sdk = _sdk.lock()) sdk->Withdraw(*this);
}

bool FullScreenAd::IsDestroyed() const {
  const std::lock_guard lock(_mutex);
  return _destroyed;
}

// Test and set share one lock, so only one caller can ever get true for an ad.
bool FullScreenAd::MarkShown() {
  const std::lock_guard lock(_mutex);
  if (_shown || _destroyed) return false;
  _shown = true;
  return true;
}

}  // namespace platform::admob
