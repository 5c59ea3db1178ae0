#pragma once

#include <atomic>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "ads/RequestRetryDelayer.h"
#include "engine/async/Task.h"
#include "platform/admob/AdLoader.h"

namespace platform::admob {
class AdmobSdk;
}

namespace Scripts::AD::Native {
class LoadedNative;
class NativeComponentsContainer;
}  // namespace Scripts::AD::Native

namespace Scripts::AD::Admob {

class AdmobController;

// The native ads of the AdMob network: a queue of loaded ads nobody shows yet and a list of containers that
// show nothing yet. Whenever both hold one, the oldest container gets the oldest ad. It loads one ad at a
// time until the pool size of ads waits unshown; no fill stops it for the run, other failures retry after
// the delayer's wait. SDK callbacks only touch the flags, the delayer and (locked) the two lists; filling
// and loading happen on the main thread. Held by std::shared_ptr.
class NativeAdController : public std::enable_shared_from_this<NativeAdController> {
 public:
  using Container = Native::NativeComponentsContainer;

  NativeAdController(std::string adId, const AdmobController& admobController);
  ~NativeAdController();
  NativeAdController(const NativeAdController&) = delete;
  NativeAdController& operator=(const NativeAdController&) = delete;

  // Main thread: one request when allowed.
  void LoadAd();
  // Main thread: a container is free for an ad; one already free stays where it is in the list.
  void AddFreeNativeComponentsContainer(const std::shared_ptr<Container>& container);
  // Main thread: a container is going away.
  void RemoveFreeNative(const Container& container);
  // Main thread: fills at most one free container with the oldest loaded ad.
  void SetFreeFillToFreeContainer();
  bool HasFreeLoadedNativeAd() const;
  int FreeContainerCount() const;

  // SDK thread: the loader's events.
  void OnLoaded(const platform::admob::AdLoader::Sender& sender, const platform::admob::NativeAdEventArgs& args);
  void OnFailedToLoad(const platform::admob::AdLoader::Sender& sender,
                      const platform::admob::AdFailedToLoadEventArgs& args);
  // SDK thread: the ad shown in `container` was clicked; the container becomes free again, unless it is gone.
  void OnNativeAdClicked(const std::weak_ptr<Container>& container);

  // The controller is going away: no further request is made.
  void DetachController() { _admobController.store(nullptr); }

 private:
  // Engine waits start on the main thread, so the SDK thread hands the whole retry over.
  engine::Task<> RetryAfterWait();
  bool IsFree(const Container& container) const;

  Assets::Scripts::AD::RequestRetryDelayer _retryDelayer{3};
  std::list<std::shared_ptr<Container>> _freeContainers;
  std::deque<std::shared_ptr<Native::LoadedNative>> _freeLoadedNative;
  const std::string _adId;
  std::atomic<const AdmobController*> _admobController;
  std::atomic<bool> _isLoading{false};
  std::atomic<bool> _isRecieveNoFill{false};
  mutable std::mutex _freeContainersMutex;
  mutable std::mutex _freeLoadedNativeMutex;
  // Outlives the controller; SDK-thread handlers reach the main thread through it.
  platform::admob::AdmobSdk& _sdk;
};

}  // namespace Scripts::AD::Admob
