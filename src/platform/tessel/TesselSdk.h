#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/time/TimeTypes.h"
#include "platform/consent/AdPersonalization.h"
#include "platform/tessel/TesselListeners.h"
#include "platform/tessel/TesselSdkSettings.h"

namespace engine {
class Engine;
class FrameScheduler;
}  // namespace engine

namespace platform::tessel {

struct BannerLoadOptions {
  std::function<void()> loadCallback;
  std::function<void(const std::string& message)> errorCallback;
};

// The full-screen ad on screen now, for whatever draws it.
struct PresentedPlacement {
  std::string placementId;
  engine::Seconds remaining;
};

// The banner, for whatever draws it.
struct BannerState {
  std::string placementId;
  BannerPosition position;
  bool loaded;
  bool visible;
};

// The TesselAds network SDK stand-in, placement-based. It is used from the main thread only and calls every
// listener and callback there, always in a later frame than the call that caused it; waits run on unscaled
// time, so a stopped game clock does not stop an ad. Listeners are held weakly: one that is gone by then
// is not called.
class TesselSdk : public std::enable_shared_from_this<TesselSdk> {
 public:
  // On the main thread of `engine`, whose frames run the SDK's work; the engine outlives the SDK. Each request
  // is personalized by what `consentGiven` finds at that moment.
  static std::shared_ptr<TesselSdk> Create(TesselSdkSettings settings, engine::Engine& engine,
                                           consent::ConsentLookup consentGiven = {});
  TesselSdk(const TesselSdk&) = delete;
  TesselSdk& operator=(const TesselSdk&) = delete;

  // Only the first call of a run initialises; later ones are ignored, as the network allows one attempt.
  void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<IInitializationListener> listener);
  bool IsInitialized() const { return _initialized; }

  // Every load answers once; a loaded placement stays loaded until it is shown.
  void Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener);
  // Shows the placement's loaded ad, which is used up by it.
  void Show(const std::string& placementId, std::weak_ptr<IShowListener> listener);

  void SetBannerPosition(BannerPosition position);
  void LoadBanner(const std::string& placementId, BannerLoadOptions options);
  void ShowBanner(const std::string& placementId);
  // Keeps the loaded banner.
  void HideBanner();

  // The overlay's close button: ends the presented ad now, as Skipped unless its countdown is over.
  void ClosePresentedAd();
  std::optional<PresentedPlacement> Presented() const;
  std::optional<BannerState> Banner() const;

  // Replaces one placement's behaviour from the next request on.
  void SetPlacementBehaviour(const std::string& placementId, const PlacementBehaviour& behaviour);
  // Full-screen and banner load requests made so far for a placement.
  int LoadRequestCount(const std::string& placementId) const;
  // How the last load request for a placement was made; none before the first.
  std::optional<consent::AdPersonalization> LastRequestPersonalization(const std::string& placementId) const;
  const std::string& GameId() const { return _gameId; }
  bool IsTestMode() const { return _testMode; }

 private:
  struct Presentation {
    std::uint64_t serial;
    std::string placementId;
    std::weak_ptr<IShowListener> listener;
    engine::Seconds endsAt;
  };

  TesselSdk(TesselSdkSettings settings, engine::FrameScheduler& scheduler, consent::ConsentLookup consentGiven);

  // Runs `work` on the main thread after `delay` of unscaled time, unless the SDK is gone by then.
  void After(engine::Milliseconds delay, std::function<void(TesselSdk&)> work);
  PlacementBehaviour CountRequest(const std::string& placementId);
  void EndPresentation(std::uint64_t serial);
  engine::Seconds Now() const;

  TesselSdkSettings _settings;
  engine::FrameScheduler& _scheduler;
  const consent::ConsentLookup _consentGiven;
  std::string _gameId;
  bool _testMode = false;
  bool _initializationRequested = false;
  bool _initialized = false;
  std::map<std::string, int> _loadRequests;
  std::map<std::string, consent::AdPersonalization> _lastPersonalization;
  std::uint64_t _lastPresentationSerial = 0;
  std::set<std::string> _loadedPlacements;
  std::optional<Presentation> _presentation;
  BannerPosition _bannerPosition = BannerPosition::BottomCenter;
  std::optional<BannerState> _banner;
};

}  // namespace platform::tessel
