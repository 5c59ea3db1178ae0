/*
 * Reports each loader's birth and end to the SDK's count and passes loads on to it; without a
 * living SDK these do nothing.
 */
#include "platform/admob/AdLoader.h"

#include "platform/admob/AdmobSdk.h"

namespace platform::admob {

AdLoader::AdLoader(std::weak_ptr<AdmobSdk> sdk, std::string adUnitId)
    : _sdk(std::move(sdk)), _adUnitId(std::move(adUnitId)) {
  if (const auto owner = _sdk.lock()) owner->CountLoader(+1);
}

AdLoader::~AdLoader() {
  if (const auto owner = _sdk.lock()) owner->CountLoader(-1);
}

void AdLoader::LoadAd(const AdRequest& /*request*/) {
  // Needs a shared_ptr owner, as BuildAdLoader gives.
  if (const auto owner = _sdk.lock()) owner->LoadNative(shared_from_this());
}

}  // namespace platform::admob
