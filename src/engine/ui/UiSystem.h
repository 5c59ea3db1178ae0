#pragma once

#include <functional>

#include "engine/app/PhaseHooks.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Engine;
class Scene;

// Puts layout, pointer events and drawing into an engine's frame: layout (root canvases fitted to the
// screen first) is brought up to date and pointer events are sent in the pointer phase; layout again and
// then the drawing callback in the render phase. Its hooks leave the frame with it.
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  EventSystem& events() { return _events; }
  // Called at the end of every frame's render phase, after layout (a renderer drawing the scene).
  void SetDrawCallback(std::function<void(Scene&)> draw) { _draw = std::move(draw); }

  // Fits root canvases to the screen, arranges layout groups and refits labels, in hierarchy order.
  static void UpdateLayout(Scene& scene);

 private:
  Scene& _scene;
  EventSystem _events;
  std::function<void(Scene&)> _draw;
  PhaseHook _pointerHook;
  PhaseHook _renderHook;
};

}  // namespace engine
