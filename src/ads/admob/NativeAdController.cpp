/*
 * Pairs loaded AdMob native ads with the containers waiting for one and keeps a reserve of further
 * ads. LoadAd sends a request, OnLoaded queues the result on the SDK thread, and a task handed to
 * the main thread then fills a container and asks for the next ad. New containers and clicked ones
 * enter the same cycle through AddFreeNativeComponentsContainer. Filling comes before loading on
 * these paths, because LoadAd compares the queue's length with the pool size.
 */
#include "ads/admob/NativeAdController.h"

#include <algorithm>
#include <utility>

#include "ads/AdmobParameters.h"
#include "ads/admob/AdmobController.h"
#include "ads/admob/FullScreenAdAdapter.h"
#include "ads/native/LoadedNative.h"
#include "ads/native/NativeComponentsContainer.h"
#include "engine/diagnostics/Log.h"
#include "platform/admob/AdmobSdk.h"

namespace Scripts::AD::Admob {

using platform::admob::AdLoader;

NativeAdController::NativeAdController(std::string adId, const AdmobController& admobController)
    : _adId(std::move(adId)), _admobController(&admobController), _sdk(admobController.Sdk()) {}

// Ads still waiting are let go with the controller.
NativeAdController::~NativeAdController() {
  for (const auto& loaded : _freeLoadedNative) loaded->Release();
}

bool NativeAdController::HasFreeLoadedNativeAd() const {
  const std::lock_guard lock(_freeLoadedNativeMutex);
  return !_freeLoadedNative.empty();
}

int NativeAdController::FreeContainerCount() const {
  const std::lock_guard lock(_freeContainersMutex);
  return static_cast<int>(_freeContainers.size());
}

void NativeAdController::LoadAd() {
  const AdmobController* controller = _admobController.load();
  if (_adId.empty() || !controller || !controller->IsInitialized() || _isLoading || _isRecieveNoFill) return;
  {
    const std::lock_guard lock(_freeLoadedNativeMutex);
    // With a pool size of 2, one waiting ad lets a request through and two stop it; a size of 0
    // stops every request.
    if (static_cast<int>(_freeLoadedNative.size()) >= controller->Parameters().NativePoolSize()) return;
  }
  _isLoading = true;
  const auto loader = _sdk.BuildAdLoader(_adId, platform::admob::AdFormat::Native);
  // A strong pointer in these handlers would close a cycle: the controller queues the loaded ad,
  // the ad's entry holds its loader, and the loader holds the handlers.
  const std::weak_ptr<NativeAdController> weak = weak_from_this();
  loader->OnNativeAdLoaded.Add([weak](const AdLoader::Sender& sender, const platform::admob::NativeAdEventArgs& args) {
    if (const auto self = weak.lock()) self->OnLoaded(sender, args);
  });
  loader->OnAdFailedToLoad.Add(
      [weak](const AdLoader::Sender& sender, const platform::admob::AdFailedToLoadEventArgs& args) {
        if (const auto self = weak.lock()) self->OnFailedToLoad(sender, args);
      });
  loader->LoadAd(platform::admob::AdRequest{});
}

void NativeAdController::OnLoaded(const AdLoader::Sender& sender, const platform::admob::NativeAdEventArgs& args) {
  _retryDelayer.Reset();
  {
    const std::lock_guard lock(_freeLoadedNativeMutex);
    _freeLoadedNative.push_back(std::make_shared<Native::LoadedNative>(sender, args.nativeAd));
  }
  // Cleared only once the ad is queued, so that a load asked for meanwhile counts it against the pool.
  _isLoading = false;
  _sdk.ExecuteInUpdate([weak = weak_from_this()] {
    if (const auto self = weak.lock()) {
      // With a pool size of 1 and a container waiting, the fill empties the queue and LoadAd
      // requests a replacement; in the opposite order LoadAd would count 1 ad and return.
      self->SetFreeFillToFreeContainer();
      self->LoadAd();
    }
  });
}

void NativeAdController::OnFailedToLoad(const AdLoader::Sender& /*sender*/,
                                        const platform::admob::AdFailedToLoadEventArgs& args) {
  _isLoading = false;
  engine::Log::Info("Admob native ad LoadAdError message is " + args.loadAdError.message);
  if (args.loadAdError.code == FullScreenAdAdapter::kNoFillErrorCode) {
    _isRecieveNoFill = true;
    return;
  }
  _sdk.ExecuteInUpdate([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->RetryAfterWait().Forget();
  });
}

// _isLoading is already false during the wait, so a newly freed container can start a request at
// once; LoadAd then returns here if that request is still running.
engine::Task<> NativeAdController::RetryAfterWait() {
  co_await _retryDelayer.Wait();
  LoadAd();  // the wait resumes on the main thread
}

void NativeAdController::SetFreeFillToFreeContainer() {
  std::shared_ptr<Container> container;
  std::shared_ptr<Native::LoadedNative> loaded;
  {
    // Both lists are checked and popped under one lock, so neither a container nor an ad is taken
    // without its partner.
    const std::scoped_lock lock(_freeContainersMutex, _freeLoadedNativeMutex);
    if (_freeContainers.empty() || _freeLoadedNative.empty()) return;
    container = std::move(_freeContainers.front());
    _freeContainers.pop_front();
    loaded = std::move(_freeLoadedNative.front());
    _freeLoadedNative.pop_front();
  }
  // Filled after the locks are released: the mutexes are not recursive, so a call from the
  // container back into this controller would block on them.
  container->SetFill(*loaded->NativeAd);
  // The handler holds the container weakly: a click that arrives once it is gone changes nothing.
  loaded->ClickSubscription = loaded->AdLoader->OnNativeAdClicked.Add(
      [weak = weak_from_this(), shownIn = std::weak_ptr<Container>(container)](const AdLoader::Sender& /*sender*/) {
        if (const auto self = weak.lock()) self->OnNativeAdClicked(shownIn);
      });
  container->KeepShown(std::move(loaded));
}

bool NativeAdController::IsFree(const Container& container) const {
  const std::lock_guard lock(_freeContainersMutex);
  return std::ranges::any_of(_freeContainers, [&](const auto& free) { return free.get() == &container; });
}

void NativeAdController::OnNativeAdClicked(const std::weak_ptr<Container>& container) {
  const auto clicked = container.lock();
  if (!clicked || IsFree(*clicked)) return;
  _sdk.ExecuteInUpdate([weak = weak_from_this(), container] {
    const auto self = weak.lock();
    const auto stillThere = container.lock();
    if (self && engine::Exists(stillThere)) self->AddFreeNativeComponentsContainer(stillThere);
  });
}

void NativeAdController::AddFreeNativeComponentsContainer(const std::shared_ptr<Container>& container) {
  // IsFree takes the same non-recursive mutex, so it has to return before the lock below. The list
  // changes on the main thread only, so nothing adds the container in between.
  if (!IsFree(*container)) {
    const std::lock_guard lock(_freeContainersMutex);
    _freeContainers.push_back(container);
  }
  // After a click with no ad queued, the container goes on showing the clicked ad while it waits
  // in the list.
  SetFreeFillToFreeContainer();
  LoadAd();
}

void NativeAdController::RemoveFreeNative(const Container& container) {
  const std::lock_guard lock(_freeContainersMutex);
  std::erase_if(_freeContainers, [&](const auto& free) { return free.get() == &container; });
}

}  // namespace Scripts::AD::Admob
