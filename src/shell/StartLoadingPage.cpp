/*
 * Runs the start page in two stages joined by _isLoaded. Load, begun in Start, counts game time
 * and raises the flag at the end; Update ignores input until then, and the first touch it accepts
 * opens the main menu. The banner that Start hides comes back with that touch.
 */
#include "shell/StartLoadingPage.h"

#include <cstdint>
#include <string>

#include "ads/AdsController.h"
#include "engine/async/Awaitables.h"
#include "engine/content/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "shell/InterstitialRequest.h"

void StartLoadingPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void StartLoadingPage::Awake() {
  _loadingStatusText->SetActive(true);
  _loadedStatusText->SetActive(false);
}

void StartLoadingPage::Start() {
  // Nobody awaits the task; Update learns of its end through _isLoaded alone.
  Load().Forget();
  if (auto* ads = Scripts::AD::AdsController::Instance()) ads->HideBanner();
}

engine::Task<> StartLoadingPage::Load() {
  // Counted in single precision, the editor value's own.
  const auto startTime = static_cast<float>(_startTime.count());
  float timer = 0;
  // With a time of 0 the body never runs, so the division by startTime is never reached and the
  // page counts as loaded at once.
  while (timer < startTime) {
    // The cast drops the fraction: 0.33 of 2 seconds is 16.5 and shows as 16.
    ShowPercent(static_cast<std::int32_t>(timer / startTime * 100));
    co_await engine::NextFrame();  // ends the count once the page is destroyed
    timer += static_cast<float>(engine::Time::DeltaTime().count());
  }
  // The loop shows a value before adding the frame's time and so ends without having shown the
  // full count.
  ShowPercent(100);
  _loadingStatusText->SetActive(false);
  _loadedStatusText->SetActive(true);
  _isLoaded = true;
}

void StartLoadingPage::ShowPercent(int percent) {
  _startPercentView->SetText(std::to_string(percent) + "\n%");
  // The ring takes a share of 1, so 25 percent fills it to 0.25.
  if (_percentRing) _percentRing->fillAmount = static_cast<float>(percent) / 100;
}

void StartLoadingPage::Update() {
  // Held rather than pressed: a finger already down when the count ends counts as the touch. On the desktop
  // Enter or Space does what the touch does.
  const auto& input = engine().input();
  const bool touched = input.GetMouseButton(LEFT_MOUSE_BUTTON) || input.GetKey(engine::KeyCode::Return) ||
                       input.GetKey(engine::KeyCode::Space);
  if (!_isLoaded || !touched) return;
  // Cleared at once because a held button still reads as down on the next frames, while this page
  // slides out; otherwise one touch would ask for the menu and the ad repeatedly.
  _isLoaded = false;
  _pageOpener->Open(Page::MainMenu);
  if (auto* ads = Scripts::AD::AdsController::Instance()) ads->ShowBanner();
  RequestInterstitial();
}

void StartLoadingPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<StartLoadingPage>("StartLoadingPage")
      .Field("_startTime", &StartLoadingPage::_startTime,
             engine::DurationRange<engine::Seconds>{engine::Seconds(0), engine::Seconds(60)})
      .Field("_loadingStatusText", &StartLoadingPage::_loadingStatusText)
      .Field("_loadedStatusText", &StartLoadingPage::_loadedStatusText)
      .Field("_startPercentView", &StartLoadingPage::_startPercentView)
      .Field("_percentRing", &StartLoadingPage::_percentRing);
}
