#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "platform/SdkThread.h"
#include "platform/admob/AdLoader.h"
#include "platform/admob/AdTypes.h"
#include "platform/admob/AdmobSdkSettings.h"
#include "platform/admob/BannerView.h"
#include "platform/admob/FullScreenAd.h"
#include "platform/admob/NativeAd.h"
#include "platform/consent/AdPersonalization.h"

namespace engine {
class Engine;
class GameObject;
class MainThreadDispatcher;
}  // namespace engine

namespace platform::admob {

// The full-screen ad on screen now, for whatever draws it.
struct PresentedAd {
  AdFormat format;
  std::string adUnitId;
  std::chrono::milliseconds remaining;
};

// A live banner view, for whatever draws it.
struct BannerSnapshot {
  std::string adUnitId;
  AdPosition position;
  bool loaded;
  bool visible;
};

// The AdMob network SDK stand-in. Every callback (initialisation, loads, show events, reward) arrives on the
// SDK's own thread, never the main thread; ExecuteInUpdate hands work back to the main thread. Latencies
// and show countdowns run on the SDK clock it is given.
class AdmobSdk : public std::enable_shared_from_this<AdmobSdk> {
 public:
  using InitializationCallback = std::function<void(InitializationStatus)>;
  // Exactly one call per load: an ad and no error, or no ad and the error.
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;

  // On the main thread of `engine`, whose frames take the SDK's hand-offs; the engine outlives the SDK. Each
  // request is personalized by what `consentGiven` finds at that moment.
  static std::shared_ptr<AdmobSdk> Create(AdmobSdkSettings settings, std::shared_ptr<SdkClock> clock,
                                          engine::Engine& engine, consent::ConsentLookup consentGiven = {});
  AdmobSdk(const AdmobSdk&) = delete;
  AdmobSdk& operator=(const AdmobSdk&) = delete;

  // Calls `onComplete` once, when the SDK is ready.
  void Initialize(InitializationCallback onComplete);
  // Runs `action` on the main thread during a coming frame, in the order given. Callable from any thread.
  void ExecuteInUpdate(std::function<void()> action);

  // Interstitial, rewarded or app-open.
  void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position);
  // A loader of native ads for `adUnitId`; `format` must be Native (std::invalid_argument otherwise).
  std::shared_ptr<AdLoader> BuildAdLoader(const std::string& adUnitId, AdFormat format);
  // The user tapped `object`: the native ad that registered it as a part, if any, reports a click. Main thread.
  bool TapNativeAdPart(const engine::GameObject& object);

  // The overlay's close button: ends the presented ad now; a rewarded ad grants only a finished countdown.
  void ClosePresentedAd();
  std::optional<PresentedAd> Presented() const;
  std::vector<BannerSnapshot> Banners() const;

  // Replaces one ad unit's behaviour from the next request on. Callable from any thread.
  void SetAdUnitBehaviour(const std::string& adUnitId, const AdUnitBehaviour& behaviour);
  // Load requests made so far for an ad unit, banners included.
  int LoadRequestCount(const std::string& adUnitId) const;
  // How the last load request for an ad unit was made; none before the first.
  std::optional<consent::AdPersonalization> LastRequestPersonalization(const std::string& adUnitId) const;
  bool IsSdkThread() const { return _thread.IsCurrent(); }
  // Full-screen ads handed out by loads and not destroyed yet; a real SDK keeps their resources until then.
  int UndestroyedAdCount() const;
  // Native ads handed out and not destroyed yet, and native-ad loaders still held by anyone.
  int NativeAdCount() const;
  int AdLoaderCount() const;
  // Loads, banner views and shows requested from a thread other than the main thread; a real SDK would
  // misbehave on them.
  int OffMainThreadRequestCount() const;
  // Blocks until the SDK thread has no callback running or due now. False after `timeout`.
  bool WaitUntilIdle(std::chrono::milliseconds timeout) { return _thread.WaitUntilIdle(timeout); }

 private:
  friend class FullScreenAd;
  friend class BannerView;
  friend class AdLoader;
  friend class NativeAd;

  struct Presentation {
    std::uint64_t serial;
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(Reward)> onUserEarnedReward;
    SdkClock::Duration endsAt;
    std::optional<engine::Milliseconds> rewardAfterClose;
  };

  AdmobSdk(AdmobSdkSettings settings, std::shared_ptr<SdkClock> clock, engine::MainThreadDispatcher& dispatcher,
           consent::ConsentLookup consentGiven);

  AdUnitBehaviour CountRequest(const std::string& adUnitId);
  void CheckMainThread();
  void Present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onUserEarnedReward);
  // SDK thread: ends the show `serial` if it is still on screen.
  void EndPresentation(std::uint64_t serial, bool countdownOver);
  void Withdraw(const FullScreenAd& ad);
  void LoadBanner(const std::shared_ptr<BannerView>& view);
  void LoadNative(const std::shared_ptr<AdLoader>& loader);
  // The next configured native ad's assets, its pictures read once (decoded when drawn) and shared by every ad
  // showing them.
  NativeAd::Assets NextNativeAssets();
  std::shared_ptr<engine::Texture> Picture(const std::filesystem::path& file);
  // SDK thread, later: the loader's clicked event, while the loader lives.
  void RaiseNativeClick(std::weak_ptr<AdLoader> loader);
  void CountLoader(int change);

  engine::MainThreadDispatcher& _dispatcher;
  const consent::ConsentLookup _consentGiven;
  mutable std::mutex _mutex;
  AdmobSdkSettings _settings;
  std::map<std::string, int> _loadRequests;
  std::map<std::string, consent::AdPersonalization> _lastPersonalization;
  int _offMainThreadRequests = 0;
  int _undestroyedAds = 0;
  std::optional<Presentation> _presentation;
  std::uint64_t _lastPresentationSerial = 0;
  std::vector<std::weak_ptr<BannerView>> _banners;
  std::vector<std::weak_ptr<NativeAd>> _nativeAds;
  std::size_t _nextNativeAd = 0;
  std::map<std::filesystem::path, std::shared_ptr<engine::Texture>> _pictures;
  int _adLoaders = 0;
  SdkThread _thread;  // last: joined first, so no callback outlives the state above
};

}  // namespace platform::admob
