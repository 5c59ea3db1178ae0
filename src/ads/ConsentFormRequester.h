#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "platform/consent/ConsentSdk.h"

namespace Assets::Scripts::AD::Admob {

// Runs the consent exchange once for the ads facade and calls it back exactly once, on the main thread, in
// the first frame after the exchange ended — consent given, not needed, form dismissed or an error. The
// consent SDK's handlers may run on any thread: they only set the flag, log and report to analytics. The
// facade adds it at run time, so it has no editor fields.
class ConsentFormRequester : public engine::Component {
 public:
  // The only entry point; the facade calls it once, right after adding the component.
  void RequestConsent(std::shared_ptr<platform::consent::ConsentSdk> sdk, std::function<void()> consentCallback);

  void OnConsentInfoUpdated(const std::optional<platform::consent::FormError>& formError);
  void OnConsentFormDissmised(const std::optional<platform::consent::FormError>& formError);
  void SetDirtyNeedInvokeCallback();

  void Update() override;

 private:
  std::weak_ptr<ConsentFormRequester> WeakSelf();

  std::atomic<bool> _needInvokeCallback{false};
  std::function<void()> _callback;
  std::shared_ptr<platform::consent::ConsentSdk> _sdk;
};

}  // namespace Assets::Scripts::AD::Admob
