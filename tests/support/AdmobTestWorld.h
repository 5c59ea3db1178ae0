#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <typeinfo>

#include "ads/AdmobKeys.h"
#include "ads/AdmobParameters.h"
#include "ads/admob/AdmobController.h"
#include "platform/admob/AdmobSdk.h"
#include "support/TestWorld.h"

namespace admob_test {

using Scripts::AD::Admob::AdmobController;
using Scripts::AD::Admob::AdmobKeys;
using Scripts::AD::Settings::AdmobParameters;

inline const std::string kFixtureRoot = std::string(ADDON_TEST_FIXTURES_DIR) + "/ads/admob";

// A headless world on the virtual clock beside the AdMob SDK stand-in's real thread on real time. Loads answer at once
// (no latency) unless a test says otherwise; Settle lets every hand-off between the two threads finish
// without moving the virtual clock.
class AdmobTestWorld : public ::testing::Test {
 protected:
  static platform::admob::AdmobSdkSettings InstantSettings() {
    platform::admob::AdmobSdkSettings settings;
    settings.initializationLatency = engine::Milliseconds(0);
    settings.showDuration = engine::Milliseconds(60'000);  // shows end when a test closes them
    settings.defaultAdUnit.latency = engine::Milliseconds(0);
    return settings;
  }

  AdmobTestWorld() : world(kFixtureRoot) {}

  const AdmobParameters& Parameters(const std::string& key = "ads/AdmobParameters") {
    parameters =
        std::static_pointer_cast<AdmobParameters>(world.content().GetAssetObject(key, typeid(AdmobParameters)));
    return *parameters;
  }
  const AdmobKeys& LiveKeys() { return Parameters().Keys(); }

  // A controller on the live ids of the fixture asset unless `isTest`.
  void Start(bool isTest = false, platform::admob::AdmobSdkSettings settings = InstantSettings(),
             engine::Seconds grace = AdmobController::kDefaultRewardedCloseGraceTime,
             const std::string& parametersKey = "ads/AdmobParameters") {
    sdk = platform::admob::AdmobSdk::Create(std::move(settings), clock, world.engine());
    controller = std::make_shared<AdmobController>(Parameters(parametersKey), isTest, *sdk, grace);
  }
  void StartInitialised(bool isTest = false, platform::admob::AdmobSdkSettings settings = InstantSettings(),
                        engine::Seconds grace = AdmobController::kDefaultRewardedCloseGraceTime) {
    Start(isTest, std::move(settings), grace);
    controller->Initialize();
    Settle();
    ASSERT_TRUE(controller->IsInitialized());
  }

  void Settle() {
    for (int round = 0; round < 6; ++round) {
      ASSERT_TRUE(sdk->WaitUntilIdle(std::chrono::seconds(10))) << "the SDK thread never went idle";
      world.Step(0);
    }
  }
  // Virtual seconds, in short frames, settling after each.
  void StepSettled(double seconds, double frame = 0.05) {
    const auto end = UnscaledNow() + seconds - 1e-9;
    while (UnscaledNow() < end) {
      world.Step(frame);
      Settle();
    }
  }
  // Frames without virtual time until `done` holds, for SDK work that waits real time; false after 10 s.
  template <class Predicate>
  bool PumpUntil(Predicate done) {
    return world.StepUntil(done, 0);
  }
  bool OnMainThread() { return world.engine().scheduler().Dispatcher().IsMainThread(); }
  double UnscaledNow() { return world.engine().clock().unscaledTime().count(); }
  // Virtual seconds stepped until `done` holds; gives up after `limit`.
  template <class Predicate>
  double SecondsUntil(Predicate done, double limit = 30, double frame = 0.05) {
    const double start = UnscaledNow();
    while (!done() && UnscaledNow() - start < limit) {
      world.Step(frame);
      Settle();
    }
    return UnscaledNow() - start;
  }

  // Declared first so that it is destroyed last.
  TestWorld world;
  // Real time, as in the window: the SDK's thread answers between frames. A test may give the SDK the
  // engine's time instead, before it starts.
  std::shared_ptr<platform::SdkClock> clock = platform::SdkClock::Steady();
  std::shared_ptr<AdmobParameters> parameters;
  std::shared_ptr<platform::admob::AdmobSdk> sdk;
  std::shared_ptr<AdmobController> controller;
};

}  // namespace admob_test
