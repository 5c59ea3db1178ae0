#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsResult.h"
#include "ads/IAppOpenAd.h"
#include "ads/IBannerAd.h"
#include "ads/IInterAd.h"
#include "ads/IRewardAd.h"
#include "engine/core/Event.h"

namespace ads_test {

using Scripts::AD::AdsResult;
using Scripts::AD::AdsResultCallback;

// A full-screen adapter whose readiness the test sets. A show either reports `reportAtOnce` inside ShowAd
// or stays open until the test calls Finish.
template <class Contract>
class FakeFullScreenAd : public Contract {
 public:
  explicit FakeFullScreenAd(bool isReady = false) : ready(isReady) {}

  void ShowAd(AdsResultCallback callback) override {
    ++showCalls;
    receivedEmptyCallback = !callback;
    if (reportAtOnce) {
      if (callback) callback(*reportAtOnce);
      return;
    }
    _open = std::move(callback);
  }
  bool IsLoaded() const override { return ready; }
  void LoadAd() override { ++loadCalls; }

  // Ends the open show with `result`.
  void Finish(AdsResult result) {
    auto callback = std::exchange(_open, {});
    if (callback) callback(result);
  }

  bool ready;
  std::optional<AdsResult> reportAtOnce;
  int showCalls = 0;
  int loadCalls = 0;
  bool receivedEmptyCallback = false;

 private:
  AdsResultCallback _open;
};

using FakeInterAd = FakeFullScreenAd<Assets::Scripts::AD::AdsInterfaces::IInterAd>;
using FakeRewardAd = FakeFullScreenAd<Assets::Scripts::AD::AdsInterfaces::IRewardAd>;
using FakeAppOpenAd = FakeFullScreenAd<Assets::Scripts::AD::AdsInterfaces::IAppOpenAd>;

// A banner that remembers the last visibility it was told, and raises its loaded event when the test says.
class FakeBannerAd : public Scripts::AD::AdsInterfaces::IBannerAd {
 public:
  enum class Visibility { Untold, Shown, Hidden };

  LoadedSubscription SubscribeOnLoadedEvent(LoadedHandler handler) override {
    return _onLoaded.AddListener(std::move(handler));
  }
  void UnsubscribeOnLoadedEvent(LoadedSubscription subscription) override { _onLoaded.RemoveListener(subscription); }
  void Show() override {
    visibility = Visibility::Shown;
    ++visibilityCalls;
  }
  void Hide() override {
    visibility = Visibility::Hidden;
    ++visibilityCalls;
  }

  void Load() { _onLoaded.Invoke(*this); }
  std::size_t LoadedListenerCount() const { return _onLoaded.ListenerCount(); }

  Visibility visibility = Visibility::Untold;
  int visibilityCalls = 0;

 private:
  engine::Event<IBannerAd&> _onLoaded;
};

}  // namespace ads_test
