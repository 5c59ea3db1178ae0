#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/PhaseHooks.h"
#include "engine/math/Vector.h"
#include "engine/render/UiRenderer.h"

namespace engine {

class FontLibrary;
class Object;
class RenderTarget;
class Scene;
class Sprite;

// Draws the scene onto a render target in the render phase, after the UI's layout: every frame onto a
// target that shows every frame, otherwise only when pictures are taken. One of the engine's services,
// added after the UI system; its hook leaves the frame with it.
class RenderSystem {
 public:
  RenderSystem(Scene& scene, PhaseHooks& hooks, RenderTarget& target, FontLibrary& fonts, Color background);
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  UiRenderer& renderer() { return _renderer; }
  // Writes what the target shows now to each file, drawing it first where the frame has not.
  void TakePictures(const std::vector<std::filesystem::path>& files);
  // Has `sprite`'s picture decoded off the main thread for `requester`, which is to show it soon.
  void DecodeAhead(const Sprite& sprite, const Object& requester);

 private:
  Scene& _scene;
  RenderTarget& _target;
  UiRenderer _renderer;
  PhaseHook _hook;
};

}  // namespace engine
