#include "engine/ui/UiSystem.h"

#include "engine/app/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
void FitRootCanvases(Scene& scene) {
  const Screen& screen = scene.engine().screen();
  for (const auto& canvas : scene.FindObjectsOfType<Canvas>(false))
    if (canvas->enabled() && canvas->isRootCanvas()) canvas->FitToScreen(screen.width(), screen.height());
}
}  // namespace

UiSystem::UiSystem(Engine& engine)
    : _scene(engine.scene()),
      _events(_scene),
      _pointerHook(engine.AddPhaseHook(FramePhase::DispatchPointer,
                                       [this] {
                                         UpdateLayout(_scene);
                                         _events.Process();
                                       })),
      _renderHook(engine.AddPhaseHook(FramePhase::Render, [this] {
        UpdateLayout(_scene);
        if (_draw) _draw(_scene);
      })) {}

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
