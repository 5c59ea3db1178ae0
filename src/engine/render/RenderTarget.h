#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "engine/modules/ModuleObject.h"
#include "engine/modules/TextSink.h"

namespace engine {

class FontFaces;

// Rectangles on a target in pixels from its top-left corner: whole pixels, and drawn areas, which the
// target cuts to pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
struct DrawRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

enum class BlendMode : int { None, Blend };

// The layout of 32-bit pixels with alpha that a target's textures are kept in. Native is the target's own:
// for textures the one it draws from without converting, for an offscreen picture ARGB8888.
enum class PictureFormat : int { Native, Argb8888, Rgba32 };

// A picture uploaded to a target, drawn from there with a colour and alpha multiplied in. Main thread.
class TargetTexture : public ModuleObject {
 public:
  virtual void SetColorMod(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
  virtual void SetAlphaMod(std::uint8_t a) = 0;
  // A streaming texture's pixels replaced by width × height RGBA ones; false when it cannot be written now.
  virtual bool Write(const std::uint8_t* rgba) = 0;
};

// A clear picture in memory that texts are drawn into, then uploaded as one blended texture.
class TextBlock : public ModuleObject {
 public:
  // `text` (UTF-8) in the face and whole pixel size given, with its top-left at (x, y); false with the reason
  // when the face cannot be opened at that size. A text the face cannot draw leaves the block as it was.
  virtual bool DrawText(FontFaces& fonts, int face, int pixelSize, const char* text, std::size_t length, Rgba8 color,
                        int x, int y, TextSink& error) = 0;
  // The block as a blended texture of its target; null when the target refuses one.
  virtual TargetTexture* ToTexture() = 0;
};

// Where the scene is drawn: a window, shown every frame, or an offscreen picture, drawn only when a picture
// is taken. Its operations are a renderer's primitives; textures it makes belong to it and are released
// before it. Main thread.
class RenderTarget : public ModuleObject {
 public:
  virtual bool DrawsEveryFrame() const = 0;
  virtual void OutputSize(int& width, int& height) const = 0;
  // Drawing is cut to `clip`; null, to the whole target.
  virtual void SetClip(const PixelRect* clip) = 0;
  virtual void SetDrawBlendMode(BlendMode mode) = 0;
  virtual void SetDrawColor(Rgba8 color) = 0;
  virtual void Clear() = 0;
  virtual void FillRect(const DrawRect& area) = 0;
  // `source` of `texture` (all of it when null) stretched over `target`.
  virtual void Copy(TargetTexture& texture, const PixelRect* source, const DrawRect& target) = 0;

  // A blended texture of width × height RGBA pixels (rows from the top), stretched linearly when drawn; null
  // when the target refuses one.
  virtual TargetTexture* UploadPicture(const std::uint8_t* rgba, int width, int height, PictureFormat format) = 0;
  // A blended texture whose pixels are written again and again (TargetTexture::Write); null when refused.
  virtual TargetTexture* NewStreamingTexture(int width, int height, PictureFormat format) = 0;
  // Null when no picture of that size can be made.
  virtual TextBlock* NewTextBlock(int width, int height, PictureFormat format) = 0;
  // `part` of a width × height RGBA picture stretched linearly over all of `to`, as the target stretches a
  // texture as it draws; false when it cannot.
  virtual bool StretchLinear(const std::uint8_t* from, int fromWidth, int fromHeight, const PixelRect& part,
                             std::uint8_t* to, int toWidth, int toHeight) const = 0;

  // Writes what was drawn last as a PNG (making its folder); false with the reason naming the file.
  virtual bool SavePng(const char* file, std::size_t length, TextSink& error) const = 0;
};

// A picture in memory that a software renderer draws into: the headless drawing path, needing no display.
class OffscreenTarget : public RenderTarget {
 public:
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The pixel at (x, y) from the top-left corner as 0xRRGGBBAA; false outside the picture.
  virtual bool ReadPixel(int x, int y, std::uint32_t& rgba) const = 0;

  std::uint32_t PixelAt(int x, int y) const {
    std::uint32_t rgba = 0;
    if (!ReadPixel(x, y, rgba)) throw std::out_of_range("The pixel is outside the picture");
    return rgba;
  }
};

// Writes what `target` drew last to `file` as a PNG; throws std::runtime_error naming the file when it cannot.
void SavePng(const RenderTarget& target, const std::filesystem::path& file);

}  // namespace engine
