/*
 * Runs a two-step consent exchange: an information update, then the form if one is required.
 * Either step can end it, and each ending only raises an atomic flag. Update polls that flag and
 * runs the stored callback, which moves the call from the SDK's thread to the frame loop.
 */
#include "ads/ConsentFormRequester.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "platform/analytics/Analytics.h"

namespace Assets::Scripts::AD::Admob {

namespace {

// The calling thread's stack, one frame a line, as the analytics SDK's error reports take it.
std::string CurrentStackTrace() {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // backtrace_symbols returns one allocated block that also holds the strings, so a single free
  // releases everything. It returns null when memory runs out; the loop then adds nothing and the
  // trace is empty.
  const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::string trace;
  for (int frame = 0; symbols && frame < count; ++frame) trace.append(symbols.get()[frame]).append("\n");
  return trace;
}

}  // namespace

std::weak_ptr<ConsentFormRequester> ConsentFormRequester::WeakSelf() {
  return std::static_pointer_cast<ConsentFormRequester>(shared_from_this());
}

void ConsentFormRequester::RequestConsent(std::shared_ptr<platform::consent::ConsentSdk> sdk,
                                          std::function<void()> consentCallback) {
  // Both members are set before the SDK is called, since its answer may come on another thread
  // before this method returns, and OnConsentInfoUpdated uses `_sdk`.
  _callback = std::move(consentCallback);
  _sdk = std::move(sdk);
  // Weak: the SDK may answer after the facade's object is gone.
  _sdk->RequestConsentInfoUpdate(platform::consent::ConsentRequestParameters{false},
                                 [self = WeakSelf()](const std::optional<platform::consent::FormError>& formError) {
                                   if (const auto requester = self.lock()) requester->OnConsentInfoUpdated(formError);
                                 });
}

void ConsentFormRequester::OnConsentInfoUpdated(const std::optional<platform::consent::FormError>& formError) {
  if (formError) {
    // A failed update ends the exchange here without a form, so the flag is raised now; otherwise
    // the facade would never be called back.
    SetDirtyNeedInvokeCallback();
    engine::Log::Error(formError->message);
    platform::Analytics::Running().ReportUnhandledException(
        std::make_exception_ptr(std::runtime_error(formError->message)));
    return;
  }
  // The exchange is still open at this point. The flag waits for the second handler, which raises
  // it with or without an error.
  _sdk->LoadAndShowConsentFormIfRequired(
      [self = WeakSelf()](const std::optional<platform::consent::FormError>& dismissError) {
        if (const auto requester = self.lock()) requester->OnConsentFormDissmised(dismissError);
      });
}

void ConsentFormRequester::OnConsentFormDissmised(const std::optional<platform::consent::FormError>& formError) {
  SetDirtyNeedInvokeCallback();
  if (!formError) return;
  engine::Log::Error(formError->message);
  platform::Analytics::Running().ReportError(formError->message, CurrentStackTrace());
}

void ConsentFormRequester::SetDirtyNeedInvokeCallback() { _needInvokeCallback.store(true, std::memory_order_release); }

void ConsentFormRequester::Update() {
  // Acquire pairs with the release store in SetDirtyNeedInvokeCallback: what the SDK's thread
  // wrote before raising the flag is visible here.
  if (!_needInvokeCallback.load(std::memory_order_acquire)) return;
  // The callback is taken out before it runs, so a flag raised again finds it empty and calls
  // nothing. The same holds in the next frame if the callback throws and leaves the flag up.
  if (auto callback = std::exchange(_callback, nullptr)) callback();
  _needInvokeCallback.store(false, std::memory_order_relaxed);
}

}  // namespace Assets::Scripts::AD::Admob
