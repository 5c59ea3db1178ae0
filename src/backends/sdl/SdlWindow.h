#pragma once

#include <optional>

#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/X11WindowWatch.h"
#include "engine/media/MediaWindow.h"

namespace sdl_backend {

// A resizable window with a vsynced renderer (the software one where no GPU driver is), SDL's video started
// for as long as it is open.
class SdlWindow final : public SdlRenderer<engine::MediaWindow> {
 public:
  // Throws std::runtime_error with SDL's reason when no window or renderer can be made.
  explicit SdlWindow(const engine::WindowSettings& settings);
  ~SdlWindow() override;
  void Release() override { delete this; }

  bool DrawsEveryFrame() const override { return true; }
  bool SavePng(const char* file, std::size_t length, engine::TextSink& error) const override;
  bool PollEvent(engine::WindowEvent& event) override;
  void Sizes(int& pixelsWide, int& pixelsHigh, int& pointsWide, int& pointsHigh) const override;
  void Present() override;
  void SetTextInput(bool on, int x, int y, int width, int height) override;

 private:
  std::optional<X11WindowWatch> _x11;
  SDL_Window* _window = nullptr;
  Uint64 _lastPresent = 0;
  bool _toldLost = false;
};

}  // namespace sdl_backend
