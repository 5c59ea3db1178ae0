#pragma once

#include "engine/core/ComponentsInOrder.h"
#include "engine/core/Event.h"
#include "engine/core/PhaseHooks.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/TextFocus.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Button;
class Component;
class LayoutElement;
class Scene;

// Puts layout and pointer events into an engine's frame: layout is brought up to date and pointer events
// are sent in the pointer phase, and layout again in the render phase, before anything draws. One of the
// engine's services, added before the scene awakes: layout elements join it as they awake, and its hooks
// leave the frame with it once the scene has ended.
// The frame's typing goes to the focused text field (textFocus) in the pointer phase, after the pointer events,
// and then the keys to the keyboard's focus (focusNavigator), which settles a list move in the render phase.
class UiSystem {
 public:
  // Labels are measured with `metrics` (the bundled font's); without, with approximate metrics.
  UiSystem(Scene& scene, PhaseHooks& hooks, FontMetrics* metrics = nullptr);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Every click that a button takes, before the button's own listeners hear it: for what all buttons share
  // (their click sound).
  Event<Button&> buttonClicked;

  EventSystem& events() { return _events; }
  TextFocus& textFocus() { return _textFocus; }
  FocusNavigator& focusNavigator() { return _focusNavigator; }
  FontMetrics& fontMetrics() { return *_metrics; }

  // The layout pass: every enabled element of an active object that is not culled, in hierarchy order.
  void UpdateLayout();

  void AddLayoutElement(Component& component, LayoutElement& element);
  void RemoveLayoutElement(LayoutElement& element);

 private:
  Scene& _scene;
  ApproximateMetrics _approximate;
  FontMetrics* _metrics;
  EventSystem _events;
  TextFocus _textFocus;
  FocusNavigator _focusNavigator;
  ComponentsInOrder<LayoutElement> _members;
  PhaseHook _pointerHook;
  PhaseHook _renderHook;
};

}  // namespace engine
