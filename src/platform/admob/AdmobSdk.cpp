/*
 * Plays the part of an ad network: a request is counted, the ad unit's configured behaviour
 * decides whether it fills, and the answer is posted to the SDK thread after the configured
 * latency. Showing a full-screen ad records a single presentation, which a timer or an early close
 * ends through EndPresentation. Counters, settings, ad lists and the presentation are shared
 * between threads under _mutex. The application's handlers are called with that mutex released, so
 * they may call back into the SDK.
 */
#include "platform/admob/AdmobSdk.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/media/MediaObjects.h"
#include "engine/runtime/Engine.h"

namespace platform::admob {

namespace {
using std::chrono::milliseconds;
}  // namespace

// The SDK must be owned by a shared_ptr from the start, because the ads, banners and loaders it
// makes get their way back to it from weak_from_this.
std::shared_ptr<AdmobSdk> AdmobSdk::Create(AdmobSdkSettings settings, std::shared_ptr<SdkClock> clock,
                                           engine::Engine& engine, consent::ConsentLookup consentGiven) {
  return std::shared_ptr<AdmobSdk>(
      new AdmobSdk(std::move(settings), std::move(clock), engine.scheduler().Dispatcher(), std::move(consentGiven)));
}

AdmobSdk::AdmobSdk(AdmobSdkSettings settings, std::shared_ptr<SdkClock> clock, engine::MainThreadDispatcher& dispatcher,
                   consent::ConsentLookup consentGiven)
    : _dispatcher(dispatcher),
      _consentGiven(std::move(consentGiven)),
      _settings(std::move(settings)),
      _thread(std::move(clock), "AdMob SDK callback") {}

// The latency is copied under the lock and the callback runs later on the SDK thread, so
// Initialize returns before it is complete.
void AdmobSdk::Initialize(InitializationCallback onComplete) {
  engine::Milliseconds latency{0};
  {
    const std::lock_guard lock(_mutex);
    latency = _settings.initializationLatency;
  }
  _thread.Post(latency, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete(InitializationStatus{});
  });
}

void AdmobSdk::ExecuteInUpdate(std::function<void()> action) { _dispatcher.Post(std::move(action)); }

// A call from another thread is only counted, not refused; the request goes on as usual. This
// takes _mutex itself, so callers must run it before they lock.
void AdmobSdk::CheckMainThread() {
  if (_dispatcher.IsMainThread()) return;
  const std::lock_guard lock(_mutex);
  ++_offMainThreadRequests;
}

// Goes up when Load fills a request, even before its callback has run, and down in Withdraw.
// Banners and native ads are not part of it.
int AdmobSdk::UndestroyedAdCount() const {
  const std::lock_guard lock(_mutex);
  return _undestroyedAds;
}

int AdmobSdk::OffMainThreadRequestCount() const {
  const std::lock_guard lock(_mutex);
  return _offMainThreadRequests;
}

// Returns a copy of the unit's behaviour, so a request keeps the one it began with even if
// SetAdUnitBehaviour replaces it before the answer is delivered.
AdUnitBehaviour AdmobSdk::CountRequest(const std::string& adUnitId) {
  CheckMainThread();
  // Read at every request, so an answer changed since counts from this one on.
  const auto personalization = consent::PersonalizationFor(_consentGiven);
  // Locked only now, because the consent lookup above runs code from outside this class, which
  // should not happen under _mutex.
  const std::lock_guard lock(_mutex);
  ++_loadRequests[adUnitId];
  _lastPersonalization.insert_or_assign(adUnitId, personalization);
  return _settings.For(adUnitId);
}

void AdmobSdk::Load(AdFormat format, const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
  const AdUnitBehaviour behaviour = CountRequest(adUnitId);
  std::shared_ptr<FullScreenAd> ad;
  if (behaviour.fill) {
    ad = std::make_shared<FullScreenAd>(weak_from_this(), format, adUnitId);
    const std::lock_guard lock(_mutex);
    ++_undestroyedAds;
  }
  // The queued work owns the ad until delivery. The callback gets either an ad and no error, or a
  // null ad and the configured error.
  _thread.Post(behaviour.latency, [ad = std::move(ad), behaviour, callback = std::move(callback)] {
    if (!callback) return;
    if (ad)
      callback(ad, std::nullopt);
    else
      callback(nullptr, LoadAdError{behaviour.loadErrorCode, behaviour.loadErrorMessage});
  });
}

std::shared_ptr<BannerView> AdmobSdk::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) {
  CheckMainThread();
  auto view = std::make_shared<BannerView>(weak_from_this(), adUnitId, size, position);
  const std::lock_guard lock(_mutex);
  // The list holds banners weakly and the application owns them, so dead and destroyed entries are
  // swept here to keep it from growing with each new banner.
  std::erase_if(_banners, [](const std::weak_ptr<BannerView>& banner) {
    const auto alive = banner.lock();
    return !alive || alive->IsDestroyed();
  });
  _banners.push_back(view);
  return view;
}

void AdmobSdk::LoadBanner(const std::shared_ptr<BannerView>& view) {
  const AdUnitBehaviour behaviour = CountRequest(view->AdUnitId());
  engine::Milliseconds refresh{0};
  {
    const std::lock_guard lock(_mutex);
    refresh = _settings.bannerRefresh;
  }
  // The view is held weakly: a banner dropped by the application stops refreshing.
  std::weak_ptr<BannerView> weakView = view;
  // The function reposts itself for every refresh. It knows itself only weakly, since a strong
  // capture would be a cycle that never frees it; the queued work holds the strong reference
  // instead. With a latency of 1 s and a refresh of 30 s, the loaded event comes at 1 s, 31 s, 61
  // s and so on. Refreshes are not counted as load requests.
  std::shared_ptr<std::function<void()>> answer = std::make_shared<std::function<void()>>();
  *answer = [this, weakView, behaviour, refresh, weakAnswer = std::weak_ptr(answer)] {
    const auto banner = weakView.lock();
    if (!banner || banner->IsDestroyed()) return;
    if (!behaviour.fill) {
      banner->OnBannerAdLoadFailed.Invoke(LoadAdError{behaviour.loadErrorCode, behaviour.loadErrorMessage});
      // A failed load posts nothing further, so the banner stays without refreshes until
      // LoadBanner is called again.
      return;
    }
    banner->MarkLoaded();
    banner->OnBannerAdLoaded.Invoke();
    if (refresh > engine::Milliseconds(0))
      if (const auto again = weakAnswer.lock()) _thread.Post(refresh, [again] { (*again)(); });
  };
  _thread.Post(behaviour.latency, [answer] { (*answer)(); });
}

std::shared_ptr<AdLoader> AdmobSdk::BuildAdLoader(const std::string& adUnitId, AdFormat format) {
  if (format != AdFormat::Native)
    throw std::invalid_argument(std::string("An ad loader loads native ads, not ") + AdFormatName(format));
  return std::make_shared<AdLoader>(weak_from_this(), adUnitId);
}

void AdmobSdk::CountLoader(int change) {
  const std::lock_guard lock(_mutex);
  _adLoaders += change;
}

// Ads that name the same file share one texture, which the cache keeps from its first use on.
std::shared_ptr<engine::Texture> AdmobSdk::Picture(const std::filesystem::path& file) {
  const auto cached = _pictures.find(file);
  if (cached != _pictures.end()) return cached->second;
  auto picture = engine::PictureDecodedWhenDrawn(file);
  _pictures.emplace(file, picture);
  return picture;
}

NativeAd::Assets AdmobSdk::NextNativeAssets() {
  NativeAdContent content;
  {
    const std::lock_guard lock(_mutex);
    if (_settings.nativeAds.empty()) return {};
    // Goes round the configured ads in order: with three of them, successive filled requests get
    // 0, 1, 2 and then 0 again. The content is copied so that the pictures can be made after the
    // lock is released.
    content = _settings.nativeAds[_nextNativeAd++ % _settings.nativeAds.size()];
  }
  NativeAd::Assets assets{content.advertiser,   content.body, content.headline,
                          content.callToAction, nullptr,      std::nullopt};
  if (content.icon) assets.icon = Picture(*content.icon);
  if (content.images) {
    // An ad configured with an empty image list gets an empty list, while one with no list at all
    // keeps assets.images unset.
    assets.images.emplace();
    for (const auto& image : *content.images) assets.images->push_back(Picture(image));
  }
  return assets;
}

void AdmobSdk::LoadNative(const std::shared_ptr<AdLoader>& loader) {
  const AdUnitBehaviour behaviour = CountRequest(loader->AdUnitId());
  std::shared_ptr<NativeAd> ad;
  if (behaviour.fill) {
    ad = std::make_shared<NativeAd>(weak_from_this(), loader, NextNativeAssets());
    // Taken only after NextNativeAssets, which locks _mutex itself.
    const std::lock_guard lock(_mutex);
    std::erase_if(_nativeAds, [](const std::weak_ptr<NativeAd>& held) {
      const auto alive = held.lock();
      return !alive || alive->IsDestroyed();
    });
    _nativeAds.push_back(ad);
  }
  // The answer holds the loader, as a real request does, until it has been delivered.
  _thread.Post(behaviour.latency, [loader, ad = std::move(ad), behaviour] {
    if (ad)
      loader->OnNativeAdLoaded.Invoke(loader, NativeAdEventArgs{ad});
    else
      loader->OnAdFailedToLoad.Invoke(
          loader, AdFailedToLoadEventArgs{LoadAdError{behaviour.loadErrorCode, behaviour.loadErrorMessage}});
  });
}

// Collects strong references first, so ClickOn runs without the lock and no ad can disappear
// halfway. The search stops at the first ad that accepts the object; false means none did.
bool AdmobSdk::TapNativeAdPart(const engine::GameObject& object) {
  std::vector<std::shared_ptr<NativeAd>> ads;
  {
    const std::lock_guard lock(_mutex);
    for (const auto& weak : _nativeAds)
      if (auto ad = weak.lock()) ads.push_back(std::move(ad));
  }
  return std::ranges::any_of(ads, [&](const std::shared_ptr<NativeAd>& ad) { return ad->ClickOn(object); });
}

// Posted with no delay so that handlers run on the SDK thread, not inside the tap. A loader
// released by then gets no event.
void AdmobSdk::RaiseNativeClick(std::weak_ptr<AdLoader> loader) {
  _thread.Post(milliseconds(0), [loader = std::move(loader)] {
    if (const auto alive = loader.lock()) alive->OnNativeAdClicked.Invoke(alive);
  });
}

int AdmobSdk::NativeAdCount() const {
  const std::lock_guard lock(_mutex);
  // Counts living entries instead of taking the list's size, because dead ones stay in it until
  // the next filled request sweeps them.
  return static_cast<int>(std::ranges::count_if(_nativeAds, [](const std::weak_ptr<NativeAd>& held) {
    const auto alive = held.lock();
    return alive && !alive->IsDestroyed();
  }));
}

int AdmobSdk::AdLoaderCount() const {
  const std::lock_guard lock(_mutex);
  return _adLoaders;
}

void AdmobSdk::Present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onUserEarnedReward) {
  CheckMainThread();
  AdUnitBehaviour behaviour;
  engine::Milliseconds showDuration{0};
  {
    const std::lock_guard lock(_mutex);
    behaviour = _settings.For(ad->AdUnitId());
    showDuration = _settings.showDuration;
  }
  const bool alreadyOnScreen = Presented().has_value();
  // MarkShown comes last on purpose: an ad turned away because the screen is taken, or because its
  // unit is set to fail, never reaches it.
  if (alreadyOnScreen || behaviour.showFails || !ad->MarkShown()) {
    const AdError error = alreadyOnScreen       ? AdError{1, "Another ad is being shown."}
                          : behaviour.showFails ? AdError{0, "The ad failed to present."}
                                                : AdError{1, "The ad was already shown or destroyed."};
    _thread.Post(milliseconds(0), [ad, error] {
      if (!ad->IsDestroyed()) ad->OnAdFullScreenContentFailed.Invoke(error);
    });
    return;
  }
  // With a show duration of 10 s, an ad that closes early ends at 5 s with its countdown
  // unfinished and so earns no reward. Its endsAt below still says 10 s.
  const auto onScreen = behaviour.closesEarly ? showDuration / 2 : showDuration;
  std::uint64_t serial = 0;
  {
    const std::lock_guard lock(_mutex);
    // The serial ties the timer posted below to this presentation. If the ad is closed first and
    // another one is shown, the old timer finds a different serial and leaves the new ad alone.
    serial = ++_lastPresentationSerial;
    _presentation = Presentation{serial, ad, std::move(onUserEarnedReward), _thread.Clock().Now() + showDuration,
                                 behaviour.rewardAfterClose};
  }
  _thread.Post(onScreen,
               [this, serial, countdownOver = !behaviour.closesEarly] { EndPresentation(serial, countdownOver); });
}

void AdmobSdk::ClosePresentedAd() {
  std::uint64_t serial = 0;
  bool countdownOver = false;
  {
    const std::lock_guard lock(_mutex);
    if (!_presentation) return;
    serial = _presentation->serial;
    // Judged at the moment of closing, not when the posted work runs. For a countdown ending at 10
    // s, closing at 4 s gives false and closing at 10 s gives true.
    countdownOver = _thread.Clock().Now() >= _presentation->endsAt;
  }
  _thread.Post(milliseconds(0), [this, serial, countdownOver] { EndPresentation(serial, countdownOver); });
}

// The timer and ClosePresentedAd may both ask to end the same presentation. Whichever comes first
// takes it out under the lock, and the other returns without raising anything.
void AdmobSdk::EndPresentation(std::uint64_t serial, bool countdownOver) {
  std::optional<Presentation> ended;
  {
    const std::lock_guard lock(_mutex);
    if (!_presentation || _presentation->serial != serial) return;
    ended = std::move(_presentation);
    // Moving from an optional leaves it engaged, so without this reset the screen would still
    // count as taken.
    _presentation.reset();
  }
  const bool rewards = countdownOver && ended->onUserEarnedReward && ended->ad->Format() == AdFormat::Rewarded;
  const Reward reward{"coins", 1};
  // By default the reward comes before the closed event. When rewardAfterClose is set, it follows
  // that event by the given delay instead.
  if (rewards && !ended->rewardAfterClose) ended->onUserEarnedReward(reward);
  if (!ended->ad->IsDestroyed()) ended->ad->OnAdFullScreenContentClosed.Invoke();
  if (rewards && ended->rewardAfterClose)
    _thread.Post(*ended->rewardAfterClose,
                 [onReward = std::move(ended->onUserEarnedReward), reward] { onReward(reward); });
}

void AdmobSdk::Withdraw(const FullScreenAd& ad) {
  const std::lock_guard lock(_mutex);
  --_undestroyedAds;
  // Ends the presentation silently: its pending timer finds nothing to end, so neither a reward
  // nor a closed event follows.
  if (_presentation && _presentation->ad.get() == &ad) _presentation.reset();
}

std::optional<PresentedAd> AdmobSdk::Presented() const {
  const std::lock_guard lock(_mutex);
  if (!_presentation) return std::nullopt;
  const auto left = std::chrono::duration_cast<milliseconds>(_presentation->endsAt - _thread.Clock().Now());
  // The end may be due while its work has not run yet, so the remaining time is held at zero
  // instead of going negative.
  return PresentedAd{_presentation->ad->Format(), _presentation->ad->AdUnitId(), std::max(left, milliseconds(0))};
}

std::vector<BannerSnapshot> AdmobSdk::Banners() const {
  std::vector<BannerSnapshot> banners;
  const std::lock_guard lock(_mutex);
  for (const auto& weak : _banners)
    if (const auto view = weak.lock(); view && !view->IsDestroyed())
      banners.push_back({view->AdUnitId(), view->Position(), view->IsLoaded(), view->IsVisible()});
  return banners;
}

// Replaces the unit's whole entry. Loads already under way keep their old behaviour, but Present
// reads the settings afresh, so a change to showFails also reaches ads loaded earlier.
void AdmobSdk::SetAdUnitBehaviour(const std::string& adUnitId, const AdUnitBehaviour& behaviour) {
  const std::lock_guard lock(_mutex);
  _settings.adUnits[adUnitId] = behaviour;
}

int AdmobSdk::LoadRequestCount(const std::string& adUnitId) const {
  const std::lock_guard lock(_mutex);
  const auto found = _loadRequests.find(adUnitId);
  return found == _loadRequests.end() ? 0 : found->second;
}

// Empty for a unit that has not been requested yet; otherwise the value that CountRequest stored
// for its latest request.
std::optional<consent::AdPersonalization> AdmobSdk::LastRequestPersonalization(const std::string& adUnitId) const {
  const std::lock_guard lock(_mutex);
  const auto found = _lastPersonalization.find(adUnitId);
  if (found == _lastPersonalization.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform::admob
