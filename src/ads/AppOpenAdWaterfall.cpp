/*
 * Sends each app-open request to the first adapter in the list that has an ad ready. One flag
 * spans the whole show: ShowAd lowers it, and the completion handler raises it again through
 * OnAppOpenClosed.
 */
#include "ads/AppOpenAdWaterfall.h"

#include <stdexcept>
#include <utility>

#include "ads/LoadedAdChoice.h"

namespace Assets::Scripts::AD::MediationsByAdType {

using ::Scripts::AD::AdsResult;

void AppOpenAdWaterfall::AddLastToWaterfall(std::shared_ptr<IAppOpenAd> appOpenAd) {
  if (!appOpenAd) throw std::invalid_argument("An app-open waterfall takes no empty adapter");
  _appOpenAds.push_back(std::move(appOpenAd));
}

std::shared_ptr<AppOpenAdWaterfall::IAppOpenAd> AppOpenAdWaterfall::GetLoadedAd() const {
  return ::Scripts::AD::FirstLoadedAd(_appOpenAds);
}

void AppOpenAdWaterfall::ShowAd(::Scripts::AD::AdsResultCallback callback) {
  if (!_isAppOpenClosed) return;
  const auto ad = GetLoadedAd();
  if (!ad) {
    if (callback) callback(AdsResult::NotReady);
    return;
  }
  // Lowered before the adapter is called, because an adapter may report at once with NotReady.
  // Lowered afterwards, it would overwrite that report's reset and block the next requests.
  _isAppOpenClosed = false;
  ad->ShowAd([this, callback = std::move(callback)](AdsResult result) {
    // Closed after the caller's callback, and also when that callback throws: a stuck flag would drop
    // every later app-open request.
    struct CloseAfterCallback {
      AppOpenAdWaterfall& waterfall;
      ~CloseAfterCallback() { waterfall.OnAppOpenClosed(); }
    } closeAfterCallback{*this};
    if (callback) callback(result);
  });
}

void AppOpenAdWaterfall::OnAppOpenClosed() { _isAppOpenClosed = true; }

}  // namespace Assets::Scripts::AD::MediationsByAdType
