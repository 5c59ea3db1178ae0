#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/modules/ModuleObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/DrawList.h"

namespace engine {

class CameraView2D;
class FontLibrary;
class GameObject;
class Image;
class Label;
class Object;
class Scene;
class Sprite;

// Draws a scene's canvases onto a render target, a window or an offscreen picture alike. Pictures are decoded
// and uploaded when first drawn and kept as the texture cache says (engine/render/TextureCache.h); the drawing
// order is worked out again only when the scene's structure changed; camera views show the world's sprites; each
// label's rendered text is kept until its text, look or size changes (the text cache), unless the cache is switched
// off; a radial fill's picture is kept while its image is drawn. The keyboard's focus, while shown, is drawn as a
// ring over its element, right after the element's own graphics, so what lies above the element covers it too. Images
// are drawn between whole pixel edges. Pictures are uploaded in the target's own texture format, so it need not convert
// them as it draws.
class UiRenderer {
 public:
  struct FrameStats {
    int labelTexturesBuilt = 0;
    int graphicsDrawn = 0;
  };

  // Uploading pictures in another format than the target's own, to measure against.
  UiRenderer(RenderTarget& target, FontLibrary& fonts, PictureFormat pictureFormat = PictureFormat::Native);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Clears to `background` and draws every visible graphic.
  void Draw(const Scene& scene);
  void SetBackground(Color background) { _background = background; }
  void SetTextCacheEnabled(bool enabled) { _textCacheEnabled = enabled; }
  const FrameStats& lastFrame() const { return _stats; }
  TextureCache& textures() { return _textures; }

 private:
  struct CachedFill;
  struct CachedText;

  void DrawImage(const Image& image, const DrawItem& item, float outputHeight);
  // The picture of `image`'s radial fill of `sprite` (or of white without one) at the size of `target`:
  // stretched again only when the size or the sprite changes, its shown share updated when the fill does.
  TargetTexture* RadialFill(const Image& image, const Sprite* sprite, const DrawRect& target);
  void DrawLabel(const Label& label, const DrawItem& item, float outputHeight);
  // The view's backdrop in its colour, then the world's sprites inside it.
  void DrawWorld(const CameraView2D& view, const DrawItem& item, const Scene& scene, float outputHeight);
  // The keyboard's focus ring along the inside of `element`'s rectangle.
  void DrawFocusRing(const GameObject& element, const std::optional<Rect>& clip, float outputHeight);
  void ApplyClip(const std::optional<Rect>& clip, float outputHeight);
  void DropUnused();

  RenderTarget& _target;
  FontLibrary& _fonts;
  PictureFormat _pictureFormat;
  Color _background{0, 0, 0, 1};
  bool _textCacheEnabled = true;
  FrameStats _stats;
  std::unordered_map<const Label*, std::unique_ptr<CachedText>> _texts;
  TextureCache _textures;
  std::unordered_map<const Image*, std::unique_ptr<CachedFill>> _fills;
  std::uint64_t _frame = 0;
  DrawOrder _order;
  const Scene* _orderScene = nullptr;
  std::optional<std::uint64_t> _orderVersion;  // the scene's structure version it was worked out at
};

}  // namespace engine
