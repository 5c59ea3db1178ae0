/*
 * Keeps one bottom banner view going through load, announcement, display and retry. LoadAd
 * replaces the view and attaches its handlers; the SDK answers through OnLoaded or OnFailedToLoad,
 * which clear the loading flag and hand further work to the main thread. A failure other than no
 * fill leads through RetryAfterWait back to LoadAd. The object must be owned by a std::shared_ptr,
 * because the handlers and queued actions find it through weak_from_this.
 */
#include "ads/admob/BannerAd.h"

#include <utility>

#include "ads/admob/AdmobController.h"
#include "ads/admob/FullScreenAdAdapter.h"
#include "engine/diagnostics/Log.h"
#include "platform/admob/AdmobSdk.h"

namespace Scripts::AD::Admob {

BannerAd::BannerAd(std::string adId, const AdmobController& admobController)
    : _adId(std::move(adId)), _admobController(&admobController), _sdk(admobController.Sdk()) {}

void BannerAd::LoadAd() {
  // The slot is emptied before the checks, so a call that they turn away still leaves no view to
  // show. A view whose load failed stays in the slot until the retry destroys it here.
  if (const auto held = _bannerAd.Exchange(nullptr)) held->Destroy();
  const AdmobController* controller = _admobController.load();
  if (_adId.empty() || !controller || !controller->IsInitialized() || _isLoading || _isRecieveNoFill) return;
  _isLoading = true;
  const auto view = _sdk.CreateBannerView(_adId, platform::admob::AdSize::Banner, platform::admob::AdPosition::Bottom);
  _bannerAd.Store(view);
  const std::weak_ptr<BannerAd> weak = weak_from_this();
  // The handler is stored in the view itself, so capturing a strong pointer to the view would form
  // a cycle and keep it alive.
  const std::weak_ptr<platform::admob::BannerView> weakView = view;
  // The loaded handler needs its own subscription to remove itself; it is known once Add has returned.
  auto subscription = std::make_shared<std::atomic<platform::admob::HandlerList<>::Id>>(0);
  subscription->store(view->OnBannerAdLoaded.Add([weak, weakView, subscription] {
    const auto self = weak.lock();
    const auto loadedView = weakView.lock();
    if (self && loadedView) self->OnLoaded(loadedView, subscription->load());
  }));
  view->OnBannerAdLoadFailed.Add([weak](const platform::admob::LoadAdError& error) {
    if (const auto self = weak.lock()) self->OnFailedToLoad(error);
  });
  // Requested last, when both handlers are attached and the subscription id is stored, because
  // OnLoaded needs that id.
  view->LoadAd(platform::admob::AdRequest{});
}

void BannerAd::OnLoaded(const std::shared_ptr<platform::admob::BannerView>& view,
                        platform::admob::HandlerList<>::Id loadedSubscription) {
  _isLoading = false;
  _retryDelayer.Reset();
  _sdk.ExecuteInUpdate([weak = weak_from_this()] {
    if (const auto self = weak.lock(); self && self->OnLoadedEvent.ListenerCount() > 0)
      self->OnLoadedEvent.Invoke(*self);
  });
  // With its handler gone, a further loaded event of the same view announces nothing; a view made
  // by a later LoadAd brings its own handler.
  view->OnBannerAdLoaded.Remove(loadedSubscription);
}

void BannerAd::OnFailedToLoad(const platform::admob::LoadAdError& error) {
  _isLoading = false;
  engine::Log::Info("Admob banner ad LoadAdError message is " + error.message);
  if (error.code == FullScreenAdAdapter::kNoFillErrorCode) {
    // Nothing clears this flag again, so each later LoadAd returns at its checks without creating
    // a view.
    _isRecieveNoFill = true;
    return;
  }
  _sdk.ExecuteInUpdate([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->RetryAfterWait().Forget();
  });
}

engine::Task<> BannerAd::RetryAfterWait() {
  co_await _retryDelayer.Wait();
  LoadAd();  // the wait resumes on the main thread
}

BannerAd::LoadedSubscription BannerAd::SubscribeOnLoadedEvent(LoadedHandler handler) {
  return OnLoadedEvent.AddListener(std::move(handler));
}

void BannerAd::UnsubscribeOnLoadedEvent(LoadedSubscription subscription) { OnLoadedEvent.RemoveListener(subscription); }

void BannerAd::Show() {
  // The local pointer keeps the view alive during the call even if the slot is emptied meanwhile;
  // an empty slot makes this a no-op.
  if (const auto view = _bannerAd.Load()) view->Show();
}

void BannerAd::Hide() {
  if (const auto view = _bannerAd.Load()) view->Hide();
}

}  // namespace Scripts::AD::Admob
