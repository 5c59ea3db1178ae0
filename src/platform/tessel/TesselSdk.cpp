/*
 * Plays an ad network within the process, answering from its settings after set delays. The order
 * of use is Initialize, then Load, then Show; a load or show that comes too early is answered with
 * a failure. Listeners and callbacks are called from work queued through After, so an answer does
 * not arrive inside the call that asked for it. Loaded placements, the one current presentation
 * and the one banner are the shared state, which Presented and Banner hand out for drawing.
 * Listeners are held weakly: one that has gone is skipped, while the state still changes.
 */
#include "platform/tessel/TesselSdk.h"

#include <stdexcept>
#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/async/FrameScheduler.h"
#include "engine/async/Task.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"

namespace platform::tessel {

namespace {

// Everything is taken by value because the coroutine outlives its caller's arguments. Holding the
// SDK weakly lets it be destroyed during the delay; the work is then dropped.
engine::Task<> RunAfter(engine::Milliseconds delay, std::weak_ptr<TesselSdk> sdk,
                        std::function<void(TesselSdk&)> work) {
  co_await engine::Delay(delay);
  if (const auto alive = sdk.lock()) work(*alive);
}

}  // namespace

// The SDK has to be owned by a shared_ptr: After relies on weak_from_this, which is empty for an
// object without such an owner, and queued work would then silently not run.
std::shared_ptr<TesselSdk> TesselSdk::Create(TesselSdkSettings settings, engine::Engine& engine,
                                             consent::ConsentLookup consentGiven) {
  if (!engine.scheduler().Dispatcher().IsMainThread())
    throw std::logic_error("The TesselAds SDK is created on the main thread");
  return std::shared_ptr<TesselSdk>(new TesselSdk(std::move(settings), engine.scheduler(), std::move(consentGiven)));
}

TesselSdk::TesselSdk(TesselSdkSettings settings, engine::FrameScheduler& scheduler, consent::ConsentLookup consentGiven)
    : _settings(std::move(settings)), _scheduler(scheduler), _consentGiven(std::move(consentGiven)) {}

// Queued work cannot be cancelled, so whatever may be out of date by the time it runs has to check
// that itself, as EndPresentation does by serial.
void TesselSdk::After(engine::Milliseconds delay, std::function<void(TesselSdk&)> work) {
  RunAfter(delay, weak_from_this(), std::move(work)).Forget();
}

engine::Seconds TesselSdk::Now() const { return _scheduler.UnscaledNow(); }

void TesselSdk::Initialize(const std::string& gameId, bool testMode, std::weak_ptr<IInitializationListener> listener) {
  // The first call decides. A later one returns without telling its listener anything, even if the
  // first attempt failed.
  if (_initializationRequested) return;
  _initializationRequested = true;
  _gameId = gameId;
  _testMode = testMode;
  After(_settings.initializationLatency, [listener = std::move(listener)](TesselSdk& sdk) {
    const bool fails = sdk._settings.initializationFails || sdk._gameId.empty();
    // Set before the listener is told, so that it can call Load from within
    // OnInitializationComplete.
    if (!fails) sdk._initialized = true;
    const auto alive = listener.lock();
    if (!alive) return;
    if (!fails) {
      alive->OnInitializationComplete();
    } else if (sdk._gameId.empty()) {
      alive->OnInitializationFailed(InitializationError::InvalidArgument, "The game id is empty.");
    } else {
      alive->OnInitializationFailed(sdk._settings.initializationError, sdk._settings.initializationErrorMessage);
    }
  });
}

// Shared by Load and LoadBanner once the SDK is initialized; requests refused before that are not
// counted.
PlacementBehaviour TesselSdk::CountRequest(const std::string& placementId) {
  ++_loadRequests[placementId];
  // Read at every request, so an answer changed since counts from this one on.
  _lastPersonalization.insert_or_assign(placementId, consent::PersonalizationFor(_consentGiven));
  return _settings.For(placementId, _testMode);
}

void TesselSdk::Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener) {
  if (!_initialized) {
    After(engine::Milliseconds(0), [placementId, listener = std::move(listener)](TesselSdk&) {
      if (const auto alive = listener.lock())
        alive->OnAdFailedToLoad(placementId, LoadError::InitializeFailed, "The SDK is not initialized.");
    });
    return;
  }
  // The behaviour is copied at the request, so a SetPlacementBehaviour during the latency affects
  // later requests, not this one.
  const auto behaviour = CountRequest(placementId);
  After(behaviour.latency, [placementId, behaviour, listener = std::move(listener)](TesselSdk& sdk) {
    // Recorded before the listener hears of it, so OnAdLoaded may call Show at once. Loading a
    // placement twice still gives one show.
    if (behaviour.fill) sdk._loadedPlacements.insert(placementId);
    const auto alive = listener.lock();
    if (!alive) return;
    if (behaviour.fill) {
      alive->OnAdLoaded(placementId);
    } else {
      alive->OnAdFailedToLoad(placementId, behaviour.loadError, behaviour.loadErrorMessage);
    }
  });
}

void TesselSdk::Show(const std::string& placementId, std::weak_ptr<IShowListener> listener) {
  // This lambda is used only while Show runs and may capture by reference; the inner one runs
  // later and so holds copies.
  const auto failLater = [&](ShowError error, std::string message) {
    After(engine::Milliseconds(0), [placementId, error, message = std::move(message), listener](TesselSdk&) {
      if (const auto alive = listener.lock()) alive->OnShowFailure(placementId, error, message);
    });
  };
  if (!_initialized) return failLater(ShowError::NotInitialized, "The SDK is not initialized.");
  if (_presentation) return failLater(ShowError::AlreadyShowing, "Another ad is showing.");
  if (!_loadedPlacements.contains(placementId))
    return failLater(ShowError::NotReady, "Placement " + placementId + " is not ready.");

  // The loaded ad is used up before the failure check, so a show that fails also needs a new Load.
  _loadedPlacements.erase(placementId);
  const auto behaviour = _settings.For(placementId, _testMode);
  if (behaviour.showFails) return failLater(behaviour.showError, behaviour.showErrorMessage);

  const auto serial = ++_lastPresentationSerial;
  // With a showDuration of 10 seconds, an ad that closes early ends after 5, while endsAt stays at
  // 10; that difference makes it Skipped.
  const auto duration = behaviour.closesEarly ? _settings.showDuration / 2 : _settings.showDuration;
  // Set at once, not when OnShowStart goes out, so a second Show in the same frame is already
  // refused.
  _presentation = Presentation{serial, placementId, listener, Now() + _settings.showDuration};
  After(engine::Milliseconds(0), [placementId, listener](TesselSdk&) {
    if (const auto alive = listener.lock()) alive->OnShowStart(placementId);
  });
  After(duration, [serial](TesselSdk& sdk) { sdk.EndPresentation(serial); });
}

void TesselSdk::EndPresentation(std::uint64_t serial) {
  // A timer may outlive its ad: if ad 1 is closed by hand and ad 2 is up when the timer of ad 1
  // fires, serial 1 does not match 2 and ad 2 stays.
  if (!_presentation || _presentation->serial != serial) return;
  const auto ended = std::move(*_presentation);
  // Cleared before the listener is told, so it can show the next ad from OnShowComplete.
  _presentation.reset();
  // The clock decides, not who ended the ad: begun at 100 with a duration of 10, it is Skipped at
  // 104 and Completed from 110 on.
  const auto state = Now() >= ended.endsAt ? CompletionState::Completed : CompletionState::Skipped;
  if (const auto alive = ended.listener.lock()) alive->OnShowComplete(ended.placementId, state);
}

void TesselSdk::ClosePresentedAd() {
  if (!_presentation) return;
  // The listener hears of it in a later frame, like every other answer.
  const auto serial = _presentation->serial;
  After(engine::Milliseconds(0), [serial](TesselSdk& sdk) { sdk.EndPresentation(serial); });
}

std::optional<PresentedPlacement> TesselSdk::Presented() const {
  if (!_presentation) return std::nullopt;
  // The deadline may pass shortly before the ending work runs; the rest is then given as 0, not as
  // a negative time.
  const auto remaining = _presentation->endsAt - Now();
  return PresentedPlacement{_presentation->placementId,
                            remaining > engine::Seconds(0) ? remaining : engine::Seconds(0)};
}

// Kept for banners still to load as well as moving the present one.
void TesselSdk::SetBannerPosition(BannerPosition position) {
  _bannerPosition = position;
  if (_banner) _banner->position = position;
}

void TesselSdk::LoadBanner(const std::string& placementId, BannerLoadOptions options) {
  if (!_initialized) {
    After(engine::Milliseconds(0), [options = std::move(options)](TesselSdk&) {
      if (options.errorCallback) options.errorCallback("The SDK is not initialized.");
    });
    return;
  }
  const auto behaviour = CountRequest(placementId);
  After(behaviour.latency, [placementId, behaviour, options = std::move(options)](TesselSdk& sdk) {
    // An unfilled request leaves the banner that is already there untouched.
    if (!behaviour.fill) {
      if (options.errorCallback) options.errorCallback(behaviour.loadErrorMessage);
      return;
    }
    // A reload of the same placement stays visible if it was; another placement replaces the
    // banner and starts hidden until ShowBanner.
    const bool visible = sdk._banner && sdk._banner->placementId == placementId && sdk._banner->visible;
    sdk._banner = BannerState{placementId, sdk._bannerPosition, true, visible};
    if (options.loadCallback) options.loadCallback();
  });
}

void TesselSdk::ShowBanner(const std::string& placementId) {
  // Does nothing until this placement's banner has loaded, and an early call is not remembered.
  if (_banner && _banner->placementId == placementId) _banner->visible = true;
}

// The banner stays loaded, so ShowBanner brings it back without a new request.
void TesselSdk::HideBanner() {
  if (_banner) _banner->visible = false;
}

std::optional<BannerState> TesselSdk::Banner() const { return _banner; }

void TesselSdk::SetPlacementBehaviour(const std::string& placementId, const PlacementBehaviour& behaviour) {
  // Show looks the behaviour up again, so this also affects placements that are already loaded.
  _settings.placements[placementId] = behaviour;
}

int TesselSdk::LoadRequestCount(const std::string& placementId) const {
  // Looked up without inserting, so asking about an unknown placement gives 0 and leaves no entry.
  const auto found = _loadRequests.find(placementId);
  return found == _loadRequests.end() ? 0 : found->second;
}

// Empty until the placement's first counted request; after that, the value read at the latest one.
std::optional<consent::AdPersonalization> TesselSdk::LastRequestPersonalization(const std::string& placementId) const {
  const auto found = _lastPersonalization.find(placementId);
  if (found == _lastPersonalization.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform::tessel
