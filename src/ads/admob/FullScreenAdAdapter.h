#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdsResult.h"
#include "ads/RequestRetryDelayer.h"
#include "engine/async/SharedSlot.h"
#include "engine/async/Task.h"
#include "platform/admob/AdTypes.h"
#include "platform/admob/FullScreenAd.h"

namespace platform::admob {
class AdmobSdk;
}

namespace Scripts::AD::Admob {

class AdmobController;

// The load, retry and show cycle that the interstitial, rewarded and app-open adapters share. It holds at
// most one ad, loads one at a time, retries failed loads after the delayer's growing wait, stops for the run
// on no fill, and after every outcome other than NotReady destroys the shown ad and loads the next one.
// SDK callbacks only touch the atomic fields, the ad slot and the delayer; everything else is handed to the main
// thread.
class FullScreenAdAdapter : public std::enable_shared_from_this<FullScreenAdAdapter> {
 public:
  static constexpr int kNoFillErrorCode = 3;

  virtual ~FullScreenAdAdapter() = default;
  FullScreenAdAdapter(const FullScreenAdAdapter&) = delete;
  FullScreenAdAdapter& operator=(const FullScreenAdAdapter&) = delete;

  // Main thread.
  bool IsLoaded() const;
  void LoadAd();
  void ShowAd(AdsResultCallback callback);

  // The controller is going away: no further load is requested.
  void DetachController() { _admobController.store(nullptr); }

 protected:
  FullScreenAdAdapter(platform::admob::AdFormat format, std::string logPrefix, std::string adId,
                      const AdmobController& admobController);

  // SDK thread, right after a load: the ad's events this format listens to.
  virtual void SubscribeToEvents(platform::admob::FullScreenAd& ad);
  // Main thread: presents the held ad.
  virtual void Present(platform::admob::FullScreenAd& ad);

  // Main thread: reports the outcome of the show `showSerial` once, then destroys its ad and loads anew.
  // An outcome of a show that has already ended, or of an earlier show, is ignored.
  void EndShow(std::uint64_t showSerial, ::Scripts::AD::AdsResult result);
  // Any thread: runs EndShow on the main thread for the show on screen when this was called.
  void EndCurrentShowOnMainThread(::Scripts::AD::AdsResult result);
  void OnClosed();
  void OnFailedToDisplay(const platform::admob::AdError& error);

  const AdmobController* Controller() const { return _admobController.load(); }
  std::uint64_t CurrentShowSerial() const { return _showSerial.load(); }
  bool IsShowOpen(std::uint64_t showSerial) const { return _showOpen && showSerial == _showSerial.load(); }
  // Hands `action` to the main thread with the adapter kept alive meanwhile; nothing runs once it is gone.
  void OnMainThread(std::function<void(FullScreenAdAdapter&)> action);

 private:
  void AdCallback(std::shared_ptr<platform::admob::FullScreenAd> ad,
                  const std::optional<platform::admob::LoadAdError>& error);
  void OnLoaded(std::shared_ptr<platform::admob::FullScreenAd> ad);
  void OnFailedToLoad(const platform::admob::LoadAdError& error);
  // Engine waits start on the main thread, so the SDK thread hands the whole retry over.
  engine::Task<> RetryAfterWait();
  void OnAdResult(::Scripts::AD::AdsResult result);

  const platform::admob::AdFormat _format;
  const std::string _logPrefix;
  Assets::Scripts::AD::RequestRetryDelayer _retryDelayer{3};
  const std::string _adId;
  std::atomic<const AdmobController*> _admobController;
  // Outlives the controller and its adapters; SDK-thread handlers reach the main thread through it.
  platform::admob::AdmobSdk& _sdk;
  engine::SharedSlot<platform::admob::FullScreenAd> _ad;
  ::Scripts::AD::AdsResultCallback _callback;
  std::atomic<bool> _isLoading{false};
  std::atomic<bool> _isRecieveNoFill{false};
  // Numbers the shows, so that a late outcome cannot end a later show.
  std::atomic<std::uint64_t> _showSerial{0};
  bool _showOpen = false;  // main thread
};

}  // namespace Scripts::AD::Admob
