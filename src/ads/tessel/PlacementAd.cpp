/*
 * Runs the load, show and reload cycle of one full-screen placement. LoadAd and ShowAd pass this
 * object to the SDK as listener, and the SDK's answers set the loaded flag or end the show.
 * Completed, failed and not-ready shows meet in OnAdResult, which hands the result to the waiting
 * callback and then asks for the next load.
 */
#include "ads/tessel/PlacementAd.h"

#include <utility>

#include "engine/diagnostics/Log.h"
#include "platform/tessel/TesselSdk.h"

namespace Scripts::AD::TesselAds {

PlacementAd::PlacementAd(std::shared_ptr<platform::tessel::TesselSdk> sdk, const PlacementAdTexts& texts)
    : _sdk(std::move(sdk)), _texts(texts) {}

void PlacementAd::LoadAd() {
  if (!_sdk->IsInitialized()) return;
  // Reset before the request, so an answer that arrives during Load is not overwritten.
  _isLoaded = false;
  _sdk->Load(_texts.placementId, weak_from_this());
}

void PlacementAd::ShowAd(AdsResultCallback callback) {
  _callback = std::move(callback);
  if (_isLoaded) {
    _sdk->Show(_texts.placementId, weak_from_this());
  } else {
    // This also asks for a load through OnAdResult, so a later show can succeed.
    OnAdResult(AdsResult::NotReady);
  }
}

void PlacementAd::OnAdResult(AdsResult result) {
  // Cleared before the call, so a callback that asks for the next show keeps its own.
  if (auto callback = std::exchange(_callback, nullptr)) callback(result);
  LoadAd();
}

void PlacementAd::OnAdLoaded(const std::string& /*placementId*/) { _isLoaded = true; }

void PlacementAd::OnAdFailedToLoad(const std::string& /*placementId*/, platform::tessel::LoadError /*error*/,
                                   const std::string& message) {
  _isLoaded = false;
  engine::Log::Info(std::string(_texts.loadFailureLog) + message);
}

void PlacementAd::OnShowFailure(const std::string& /*placementId*/, platform::tessel::ShowError error,
                                const std::string& message) {
  // The pattern comes from `_texts` at run time, so fmt::runtime is needed in place of a
  // compile-time checked format string.
  engine::Log::Info(fmt::format(fmt::runtime(_texts.showFailureLog), platform::tessel::ToString(error), message));
  OnAdResult(_texts.showFailureResult);
}

void PlacementAd::OnShowStart(const std::string& /*placementId*/) {}

void PlacementAd::OnShowClick(const std::string& /*placementId*/) {}

void PlacementAd::OnShowComplete(const std::string& /*placementId*/, platform::tessel::CompletionState /*state*/) {
  // A skipped ad counts as watched.
  OnAdResult(AdsResult::Watched);
}

}  // namespace Scripts::AD::TesselAds
