/*
 * Forwards a tap to the SDK while that still lives, and otherwise ignores it.
 */
#include "platform/admob/NativeAdPartTap.h"

#include "platform/admob/AdmobSdk.h"

namespace platform::admob {

void NativeAdPartTap::OnMouseUpAsButton() {
  if (const auto sdk = _sdk.lock()) sdk->TapNativeAdPart(gameObject());
}

}  // namespace platform::admob
