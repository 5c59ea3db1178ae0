#include "engine/ui/UiSystem.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"

namespace engine {

struct UiSystem::State {
  explicit State(Scene& scene) : events(scene) {}
  EventSystem events;
  std::function<void(Scene&)> draw;
};

namespace {
void FitRootCanvases(Scene& scene) {
  for (const auto& canvas : scene.FindObjectsOfType<Canvas>(false))
    if (canvas->enabled() && canvas->isRootCanvas()) canvas->FitToScreen(Screen::width(), Screen::height());
}
}  // namespace

UiSystem::UiSystem(Engine& engine) : _state(std::make_shared<State>(engine.scene())) {
  std::weak_ptr<State> weak = _state;
  Scene& scene = engine.scene();
  engine.AddPhaseHook(FramePhase::SampleInput, [weak, &scene] {
    if (!weak.lock()) return;
    Input::Sample();
    FitRootCanvases(scene);
  });
  engine.AddPhaseHook(FramePhase::DispatchPointer, [weak, &scene] {
    const auto state = weak.lock();
    if (!state) return;
    UpdateLayout(scene);
    state->events.Process();
  });
  engine.AddPhaseHook(FramePhase::Render, [weak, &scene] {
    const auto state = weak.lock();
    if (!state) return;
    UpdateLayout(scene);
    if (state->draw) state->draw(scene);
  });
}

UiSystem::~UiSystem() = default;

EventSystem& UiSystem::events() { return _state->events; }

void UiSystem::SetDrawCallback(std::function<void(Scene&)> draw) { _state->draw = std::move(draw); }

void UiSystem::UpdateLayout(Scene& scene) {
  FitRootCanvases(scene);
  for (const auto& root : scene.roots())
    root->ForEachInHierarchy([](GameObject& object) {
      if (!object.activeInHierarchy()) return;
      for (const auto& component : object.components()) {
        if (!component->IsAlive() || !component->enabled()) continue;
        if (auto* group = dynamic_cast<HorizontalLayoutGroup*>(component.get())) group->Arrange();
        else if (auto* label = dynamic_cast<Label*>(component.get())) label->UpdateGeometry();
      }
    });
}

}  // namespace engine
