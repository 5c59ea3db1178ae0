#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace engine {

// Where the scene is drawn: a window's renderer, shown every frame, or an offscreen picture, drawn only
// when a picture is taken.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  virtual SDL_Renderer* renderer() const = 0;
  virtual bool DrawsEveryFrame() const = 0;
  // Writes what was drawn last as a PNG; throws std::runtime_error naming the file when it cannot.
  virtual void SavePng(const std::filesystem::path& file) const = 0;
};

}  // namespace engine
