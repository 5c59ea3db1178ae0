/*
 * Ties the UI renderer to the frame through a render-phase hook that captures this object. The
 * hook is the last member, so it is made after the renderer it draws with and destroyed before it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"

namespace engine {

RenderSystem::RenderSystem(Scene& scene, PhaseHooks& hooks, RenderTarget& target, FontLibrary& fonts, Color background)
    : _scene(scene), _target(target), _renderer(target, fonts), _hook(hooks.Add(FramePhase::Render, [this] {
        if (_target.DrawsEveryFrame()) _renderer.Draw(_scene);
      })) {
  _renderer.SetBackground(background);
}

void RenderSystem::TakePictures(const std::vector<std::filesystem::path>& files) {
  if (files.empty()) return;
  // One draw serves all the files; a target that draws every frame is saved as its last frame left
  // it.
  if (!_target.DrawsEveryFrame()) _renderer.Draw(_scene);
  for (const auto& file : files) SavePng(_target, file);
}

void RenderSystem::DecodeAhead(const Sprite& sprite, const Object& requester) {
  if (sprite.texture()) _renderer.textures().DecodeAhead(sprite.texture(), requester);
}

}  // namespace engine
