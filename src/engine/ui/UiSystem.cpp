/*
 * Drives the UI from two frame hooks: the pointer phase lays out, dispatches events and then
 * handles typing and focus navigation, while the render phase settles the navigator and lays out
 * again.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

// Null `metrics` selects the approximate ones. The hooks capture `this`, so the system must not
// move while they are registered.
UiSystem::UiSystem(Scene& scene, PhaseHooks& hooks, FontMetrics* metrics)
    : _scene(scene),
      _metrics(metrics != nullptr ? metrics : &_approximate),
      _events(_scene),
      _focusNavigator(scene, _events, _textFocus),
      _members(scene),
      _pointerHook(hooks.Add(FramePhase::DispatchPointer,
                             [this] {
                               // Comes first so that presses are tested against up-to-date
                               // rectangles.
                               UpdateLayout();
                               _events.Process();
                               Input& input = _scene.services().Get<Input>();
                               // Read before Process, which may end the focus; the navigator still
                               // learns that a field had it when this frame's typing arrived.
                               const bool typing = _textFocus.focused() != nullptr;
                               _textFocus.Process(input);
                               _focusNavigator.Process(input, typing);
                             })),
      _renderHook(hooks.Add(FramePhase::Render, [this] {
        _focusNavigator.Settle();
        UpdateLayout();
      })) {}

void UiSystem::AddLayoutElement(Component& component, LayoutElement& element) { _members.Add(component, element); }

void UiSystem::RemoveLayoutElement(LayoutElement& element) { _members.Remove(element); }

void UiSystem::UpdateLayout() {
  _members.ForEach([](const Component& component, LayoutElement& element) {
    if (!component.enabled()) return;
    const GameObject& object = component.gameObject();
    if (object.activeInHierarchy() && !object.culledInHierarchy()) element.UpdateLayout();
  });
}

}  // namespace engine
