#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The first page: counts a percentage up to 100 over a fixed time of game time, then waits for a touch,
// which opens the main menu with the banner and asks for an interstitial. The count is presentation
// only; it waits for nothing else. A ring, when the page has one, fills with the percentage.
class StartLoadingPage : public engine::Component {
 public:
  static constexpr int LEFT_MOUSE_BUTTON = 0;

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Returns at its first wait and then advances once a frame.
  engine::Task<> Load();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void ShowPercent(int percent);

  engine::Seconds _startTime{2};
  engine::Ref<engine::GameObject> _loadingStatusText;
  engine::Ref<engine::GameObject> _loadedStatusText;
  engine::Ref<engine::Label> _startPercentView;
  engine::Ref<engine::Image> _percentRing;
  engine::Ref<PageOpener> _pageOpener;
  bool _isLoaded = false;
};
