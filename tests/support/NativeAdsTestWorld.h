#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsController.h"
#include "ads/admob/AdmobController.h"
#include "ads/admob/NativeAdController.h"
#include "ads/native/NativeComponentsContainer.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/ui/Label.h"
#include "platform/AdSdks.h"
#include "support/TestWorld.h"

namespace native_test {

inline const std::string kFixtures = ADDON_TEST_FIXTURES_DIR "/ads/native";
inline const std::string kNativeUnit = "native-unit";

using Scripts::AD::Admob::NativeAdController;
using Scripts::AD::Native::NativeComponentsContainer;

// The ads facade on the real SDK stand-ins, on the engine's virtual time, with native-ad containers made from
// the fixture's templates under its canvas. The fixture's native unit answers after 5 ms and hands out three
// ads in turn: "First headline" with every asset, "Second headline" with few, "Third headline" without
// images (ad_networks.json).
class NativeAdsTestWorld : public ::testing::Test {
 protected:
  // With `touches`, the UI system takes pointer input on a 1080 × 1920 screen.
  void Start(const std::string& scene = "scene.json",
             const std::optional<platform::admob::AdUnitBehaviour>& behaviour = std::nullopt, bool touches = false) {
    world = std::make_unique<TestWorld>(kFixtures, 1, [touches](ProgramHost::Options& host) {
      host.adNetworks = kFixtures + "/ad_networks.json";
      host.ui = touches;
      host.width = 1080;
      host.height = 1920;
    });
    sdk = world->host().adSdks()->admob;
    if (behaviour) sdk->SetAdUnitBehaviour(kNativeUnit, *behaviour);
    world->LoadScene(scene);
  }

  NativeAdController& Native() {
    return *Scripts::AD::AdsController::Instance()->AdmobController()->NativeAdController();
  }
  int Requests() { return sdk->LoadRequestCount(kNativeUnit); }

  // A container as a page would carry it; it starts in the next frame.
  std::shared_ptr<NativeComponentsContainer> AddContainer(const std::string& templateKey = "NativeAd") {
    const auto object = engine::Instantiate(*world->content().GetTemplate(templateKey), &world->Find("Canvas"));
    return object->GetComponent<NativeComponentsContainer>();
  }
  static engine::GameObject& Part(const std::shared_ptr<NativeComponentsContainer>& container,
                                  const std::string& path) {
    return *container->gameObject().Find(path);
  }
  static std::string Headline(const std::shared_ptr<NativeComponentsContainer>& container) {
    return Part(container, "Headline").GetComponent<engine::Label>()->text;
  }
  static bool Shown(const std::shared_ptr<NativeComponentsContainer>& container) {
    return container->gameObject().activeSelf();
  }

  // Steps virtual time in short frames, letting the SDK thread answer between them.
  void Settle(double seconds = 0.1, double frame = 0.01) {
    const double end = UnscaledNow() + seconds - 1e-9;
    do {
      ASSERT_TRUE(sdk->WaitUntilIdle(std::chrono::seconds(10))) << "the SDK thread never went idle";
      world->Step(frame);
      ASSERT_TRUE(sdk->WaitUntilIdle(std::chrono::seconds(10))) << "the SDK thread never went idle";
    } while (UnscaledNow() < end);
  }
  double UnscaledNow() { return world->engine().clock().unscaledTime().count(); }
  template <class Predicate>
  double SecondsUntil(Predicate done, double limit = 30) {
    const double start = UnscaledNow();
    while (!done() && UnscaledNow() - start < limit) Settle(0.01);
    return UnscaledNow() - start;
  }

  std::unique_ptr<TestWorld> world;
  std::shared_ptr<platform::admob::AdmobSdk> sdk;
};

}  // namespace native_test
