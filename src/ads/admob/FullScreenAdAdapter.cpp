/*
 * Runs one full-screen ad at a time from request to outcome and then starts over. LoadAd sends the
 * request, AdCallback sorts the answer, and a good ad gets its event handlers before it enters the
 * slot that ShowAd reads. The close and failure events return through EndCurrentShowOnMainThread
 * to EndShow, which reports the result and loads the next ad. Derived adapters change the cycle by
 * overriding SubscribeToEvents and Present. Instances must be owned by a std::shared_ptr, since
 * callbacks hold them weakly.
 */
#include "ads/admob/FullScreenAdAdapter.h"

#include <utility>

#include "ads/admob/AdmobController.h"
#include "engine/diagnostics/Log.h"
#include "platform/admob/AdmobSdk.h"

namespace Scripts::AD::Admob {

using ::Scripts::AD::AdsResult;

FullScreenAdAdapter::FullScreenAdAdapter(platform::admob::AdFormat format, std::string logPrefix, std::string adId,
                                         const AdmobController& admobController)
    : _format(format),
      _logPrefix(std::move(logPrefix)),
      _adId(std::move(adId)),
      _admobController(&admobController),
      _sdk(admobController.Sdk()) {}

bool FullScreenAdAdapter::IsLoaded() const {
  // The SDK thread may store into the slot at the same time, so the null test and CanShowAd both
  // work on one local pointer.
  const auto ad = _ad.Load();
  return ad && ad->CanShowAd();
}

void FullScreenAdAdapter::LoadAd() {
  // The held ad goes even when the checks below refuse a new request, so a caller gives it up by
  // calling this.
  if (const auto held = _ad.Exchange(nullptr)) held->Destroy();
  const AdmobController* controller = Controller();
  if (_adId.empty() || !controller || !controller->IsInitialized() || _isLoading || _isRecieveNoFill) return;
  _isLoading = true;
  const std::weak_ptr<FullScreenAdAdapter> weak = weak_from_this();
  _sdk.Load(
      _format, _adId, platform::admob::AdRequest{},
      [weak](std::shared_ptr<platform::admob::FullScreenAd> ad, std::optional<platform::admob::LoadAdError> error) {
        if (const auto self = weak.lock()) self->AdCallback(std::move(ad), error);
      });
}

void FullScreenAdAdapter::AdCallback(std::shared_ptr<platform::admob::FullScreenAd> ad,
                                     const std::optional<platform::admob::LoadAdError>& error) {
  // An ad that arrives together with an error counts as failed. When both are missing, the
  // substitute error has code 0, which differs from kNoFillErrorCode (3), so the load is retried.
  if (!ad || error) {
    // Cleared before the retry is handed over, so that the reload finds no request outstanding.
    _isLoading = false;
    OnFailedToLoad(error.value_or(platform::admob::LoadAdError{0, "The load brought no ad."}));
    return;
  }
  OnLoaded(std::move(ad));
  // Cleared only once the ad is held, so that a load requested meanwhile cannot overtake this one.
  _isLoading = false;
}

void FullScreenAdAdapter::OnLoaded(std::shared_ptr<platform::admob::FullScreenAd> ad) {
  _retryDelayer.Reset();
  // Handlers go on before the ad is stored: once it is in the slot the main thread can show it,
  // and a close without a handler would leave the show open.
  SubscribeToEvents(*ad);
  _ad.Store(std::move(ad));
}

void FullScreenAdAdapter::SubscribeToEvents(platform::admob::FullScreenAd& ad) {
  const std::weak_ptr<FullScreenAdAdapter> weak = weak_from_this();
  ad.OnAdFullScreenContentClosed.Add([weak] {
    if (const auto self = weak.lock()) self->OnClosed();
  });
  ad.OnAdFullScreenContentFailed.Add([weak](const platform::admob::AdError& error) {
    if (const auto self = weak.lock()) self->OnFailedToDisplay(error);
  });
}

void FullScreenAdAdapter::OnFailedToLoad(const platform::admob::LoadAdError& error) {
  engine::Log::Info(_logPrefix + error.message);
  if (error.code == kNoFillErrorCode) {
    // The flag stays set for the life of the adapter, so later LoadAd calls request nothing.
    _isRecieveNoFill = true;
    return;
  }
  OnMainThread([](FullScreenAdAdapter& self) { self.RetryAfterWait().Forget(); });
}

engine::Task<> FullScreenAdAdapter::RetryAfterWait() {
  co_await _retryDelayer.Wait();
  LoadAd();  // the wait resumes on the main thread
}

void FullScreenAdAdapter::ShowAd(AdsResultCallback callback) {
  _callback = std::move(callback);
  // NotReady opens no show and starts no load; the serial stays as it was.
  if (!IsLoaded()) {
    OnAdResult(AdsResult::NotReady);
    return;
  }
  // The number and the open flag are set before Present, so that an event raised during the
  // presentation already belongs to this show.
  ++_showSerial;
  _showOpen = true;
  // The temporary pointer returned by Load lives until the statement ends and so keeps the ad
  // alive throughout Present.
  Present(*_ad.Load());
}

void FullScreenAdAdapter::Present(platform::admob::FullScreenAd& ad) { ad.Show(); }

void FullScreenAdAdapter::OnClosed() { EndCurrentShowOnMainThread(AdsResult::Watched); }

void FullScreenAdAdapter::OnFailedToDisplay(const platform::admob::AdError& /*error*/) {
  EndCurrentShowOnMainThread(AdsResult::Error);
}

void FullScreenAdAdapter::EndCurrentShowOnMainThread(AdsResult result) {
  // Read here and not in the queued action: if show 1 closes and show 2 starts before the action
  // runs, it still carries 1 and EndShow ignores it.
  const std::uint64_t showSerial = CurrentShowSerial();
  OnMainThread([showSerial, result](FullScreenAdAdapter& self) { self.EndShow(showSerial, result); });
}

void FullScreenAdAdapter::EndShow(std::uint64_t showSerial, AdsResult result) {
  if (!IsShowOpen(showSerial)) return;
  // Closed before the result is reported, so a second outcome of the same show, such as a failure
  // after a close, stops at the check above. LoadAd comes last and destroys the ad just shown.
  _showOpen = false;
  OnAdResult(result);
  LoadAd();
}

void FullScreenAdAdapter::OnAdResult(AdsResult result) {
  // Taken before the call, so a ShowAd made from inside the callback keeps its own callback.
  AdsResultCallback callback = std::exchange(_callback, nullptr);
  if (callback) callback(result);
}

void FullScreenAdAdapter::OnMainThread(std::function<void(FullScreenAdAdapter&)> action) {
  _sdk.ExecuteInUpdate([weak = weak_from_this(), action = std::move(action)] {
    if (const auto self = weak.lock()) action(*self);
  });
}

}  // namespace Scripts::AD::Admob
