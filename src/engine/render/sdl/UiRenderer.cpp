/*
 * Each Draw clears the output, walks the scene's resolved draw items in order and sends each to
 * the routine for its kind: image, label or camera view. Those routines turn y-up scene rectangles
 * into SDL's y-down pixels and draw from SDL textures held in per-object caches, filling a slot
 * when its key, version or owner no longer matches. Label and fill slots are stamped with the
 * frame number, so the clean-up that ends Draw can drop the ones not drawn. All of it draws
 * through one SDL renderer, whose clip, blend mode and draw colour carry over from item to item,
 * so each step sets what it needs.
 */
#include "engine/render/sdl/UiRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/RadialFill.h"
#include "engine/ui/CameraView2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Clamps before scaling, since a float beyond 255 has no valid Uint8 value; 0.5 becomes 128, and
// 1.7 becomes 255.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Scene rectangles count y upwards from the bottom, SDL counts it downwards from the top. With an
// output 600 high, a rectangle at y 100 of height 50 has its top at 600 - 150 = 450.
SDL_FRect ToSdl(const Rect& world, float outputHeight) {
  return {world.x, outputHeight - world.yMax(), world.width, world.height};
}

// The rectangle between the pixel edges nearest to its own. Renderers cut fractional rectangles each on
// their own (the software one truncates position and size apart), so neighbours drawn at fractional
// scales would leave a pixel's gap between them; snapped, a shared edge stays shared.
SDL_FRect SnapToPixels(float left, float top, float right, float bottom) {
  // The size comes from the rounded edges, not from rounding the size itself: 10.4 to 20.6 gives x
  // 10 and width 11, and a neighbour starting at 20.6 starts at 21. A sliver from 10.1 to 10.4
  // gets width 0.
  const float x = std::round(left);
  const float y = std::round(top);
  return {x, y, std::round(right) - x, std::round(bottom) - y};
}

// What decides a label's rendered picture; the picture is rebuilt only when this changes.
struct TextKey {
  // Equality compares every field, so whatever else comes to influence the rendered pixels must be
  // added here, or a stale picture stays on screen.
  std::string text;
  // The label's own colour, which is drawn into the glyphs. The state tint and the item's alpha
  // are applied as the texture is drawn and so need no rebuild.
  Color color;
  float fontSize = 0;
  bool bold = false;
  bool italic = false;
  bool wrap = false;
  bool rich = false;
  TextAlignment alignment = TextAlignment::TopLeft;
  int width = 0;
  int height = 0;
  float scale = 0;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

// What decides the stretched picture of a radial fill; the share shown changes it without a new stretch.
struct FillKey {
  const Texture* texture = nullptr;
  // Catches changed pixels in a texture whose address stays the same.
  std::uint64_t version = 0;
  Rect source;
  int width = 0;
  int height = 0;
  friend bool operator==(const FillKey&, const FillKey&) = default;
};

// The world's sprites: those on active objects outside every canvas, lowest sorting order first, ties in
// hierarchy order.
std::vector<const SpriteRenderer*> WorldSprites(const Scene& scene) {
  std::vector<const SpriteRenderer*> sprites;
  // A lambda cannot name itself, so it receives itself as a parameter in order to recurse.
  const auto visit = [&sprites](auto& self, const GameObject& object) -> void {
    // Returning here skips the children too, so everything beneath a canvas or an inactive object
    // is left out.
    if (!object.activeInHierarchy() || object.GetComponent<Canvas>()) return;
    for (const auto& component : object.components())
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get());
          sprite != nullptr && sprite->IsAlive() && sprite->enabled())
        sprites.push_back(sprite);
    for (const auto& child : object.children()) self(self, *child);
  };
  for (const auto& root : scene.roots()) visit(visit, *root);
  // The sort must be stable: the walk collected the sprites in hierarchy order, and that is what
  // settles equal sorting orders.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  return sprites;
}

// The renderer's first texture format, the one it draws from without converting; ARGB8888 where it
// cannot say.
std::uint32_t NativePictureFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A null renderer has to be tolerated, because the delegating constructor calls this before the
  // other constructor's body can reject it.
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
    return SDL_PIXELFORMAT_ARGB8888;
  return info.texture_formats[0];
}

}  // namespace

struct UiRenderer::CachedText {
  // The cache is keyed by raw address, and a new label may be allocated where a destroyed one
  // stood. The weak pointer tells the two apart without keeping the label alive.
  std::weak_ptr<const Object> owner;
  TextKey key;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  std::uint64_t usedInFrame = 0;
  // Runs on erase, on replacement and with the UiRenderer itself. The SDL renderer must still
  // exist then, as destroying it destroys its textures too.
  ~CachedText() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
};

struct UiRenderer::CachedFill {
  std::weak_ptr<const Object> owner;
  FillKey key;
  std::unique_ptr<RadialFillPicture> picture;
  // Starts at -1, which no drawn amount equals since amounts of zero or less are turned away
  // earlier, so a new texture is always written on first use.
  float amount = -1;  // the share the texture shows
  SDL_Texture* texture = nullptr;
  std::uint64_t usedInFrame = 0;
  ~CachedFill() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
};

// Holds no frame stamp, unlike the other two caches: an uploaded picture stays for as long as its
// Texture lives, drawn or not.
struct UiRenderer::CachedTexture {
  std::weak_ptr<Texture> owner;
  std::uint64_t version = 0;
  SDL_Texture* texture = nullptr;
  ~CachedTexture() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
};

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : UiRenderer(renderer, fonts, NativePictureFormat(renderer)) {}

// The renderer is borrowed, not owned, and has to outlive this object and its cached textures.
UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::uint32_t pictureFormat)
    : _renderer(renderer), _fonts(fonts), _pictureFormat(pictureFormat) {
  if (_renderer == nullptr) throw std::invalid_argument("The UI renderer needs an SDL renderer");
}

// Defined here because the cached types are complete only in this file, and destroying the maps'
// unique_ptrs needs complete types.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(const Scene& scene) {
  // Advanced before anything is drawn, so slots stamped during this call can be told from those
  // left over from earlier ones.
  ++_frame;
  _stats = FrameStats{};
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
  const auto height = static_cast<float>(outputHeight);

  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, Channel(_background.r), Channel(_background.g), Channel(_background.b),
                         Channel(_background.a));
  SDL_RenderClear(_renderer);

  // The version is empty until the first Draw and so matches no scene then. The scene's address is
  // compared as well, since two scenes may have equal version numbers.
  if (_orderScene != &scene || _orderVersion != scene.structureVersion()) {
    _order = DrawOrder::Of(scene);
    _orderScene = &scene;
    _orderVersion = scene.structureVersion();
  }
  for (const auto& item : _order.Resolve()) {
    // A skipped label or fill is not stamped, so its cached picture is dropped at the end of this
    // frame and built again once it shows.
    if (item.alpha <= 0) continue;
    // A view's colour is only its backdrop: a clear one still shows the world.
    if (const auto* view = dynamic_cast<const CameraView2D*>(item.graphic)) {
      DrawWorld(*view, item, scene, height);
      continue;
    }
    if (item.graphic->drawColor().a <= 0) continue;
    ApplyClip(item.clip, height);
    if (const auto* image = dynamic_cast<const Image*>(item.graphic))
      DrawImage(*image, item, height);
    else if (const auto* label = dynamic_cast<const Label*>(item.graphic))
      DrawLabel(*label, item, height);
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  // Must follow the loop: run earlier, it would find no slot stamped with this frame and empty the
  // text and fill caches.
  DropUnused();
}

void UiRenderer::ApplyClip(const std::optional<Rect>& clip, float outputHeight) {
  // The clip of the item before is still set in the renderer, so an item without one has to clear
  // it.
  if (!clip) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const SDL_FRect area = ToSdl(*clip, outputHeight);
  const SDL_Rect pixels{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                        static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
  SDL_RenderSetClipRect(_renderer, &pixels);
}

// Returns the SDL texture for the picture's current version, uploading on the first request or
// after a version change. The cache keeps ownership. Null means the upload failed; that result is
// kept as well, until the version changes, and callers fill a plain rectangle instead.
SDL_Texture* UiRenderer::Upload(const std::shared_ptr<Texture>& texture) {
  auto& slot = _textures[texture.get()];
  if (slot && slot->owner.lock() == texture && slot->version == texture->version()) return slot->texture;
  // Replacing the slot destroys the outdated SDL texture, if there was one.
  slot = std::make_unique<CachedTexture>();
  slot->owner = texture;
  slot->version = texture->version();
  // The surface only borrows the texture's pixels, tightly packed at four bytes each. SDL asks for
  // a non-const pointer, but the surface is just read from here.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture->pixels().data()), texture->width(),
                                         texture->height(), 32, texture->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  slot->texture = TextureOf(surface);
  SDL_FreeSurface(surface);
  if (slot->texture != nullptr) SDL_SetTextureScaleMode(slot->texture, SDL_ScaleModeLinear);
  return slot->texture;
}

// Copies a surface into a new blended texture of the chosen picture format, or returns null. The
// caller keeps ownership of the surface it passed.
SDL_Texture* UiRenderer::TextureOf(SDL_Surface* surface) {
  SDL_Surface* converted =
      surface->format->format == _pictureFormat ? surface : SDL_ConvertSurfaceFormat(surface, _pictureFormat, 0);
  if (converted == nullptr) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, _pictureFormat, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h);
  if (texture != nullptr) {
    SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // Only a converted copy is freed here; when the format already matched, this is the caller's own
  // surface.
  if (converted != surface) SDL_FreeSurface(converted);
  return texture;
}

void UiRenderer::DrawImage(const Image& image, const DrawItem& item, float outputHeight) {
  const Color color = image.drawColor();
  const Uint8 alpha = Channel(color.a * item.alpha);
  const RectTransform& rect = image.rectTransform();
  const Vector3 scale = rect.lossyScale();
  const Rect local = image.drawRect();
  const Rect own = rect.rect();
  // The drawn part is given in the element's local units, so its offset from the element's corner
  // is scaled before it is added. With own.x -50, local.x -30, scale 2 and worldRect.x 100, the
  // result is 100 + 20 * 2 = 140.
  const Rect world{item.worldRect.x + (local.x - own.x) * scale.x, item.worldRect.y + (local.y - own.y) * scale.y,
                   local.width * scale.x, local.height * scale.y};
  const SDL_FRect unsnapped = ToSdl(world, outputHeight);
  const SDL_FRect target = SnapToPixels(unsnapped.x, unsnapped.y, unsnapped.x + unsnapped.w, unsnapped.y + unsnapped.h);
  ++_stats.graphicsDrawn;

  const auto& sprite = image.sprite;
  // A full circle hides nothing, so an amount of 1 or more takes the ordinary path below and needs
  // no picture of its own.
  if (image.fillMethod == FillMethod::Radial360 && image.fillAmount < 1) {
    if (SDL_Texture* fill = RadialFill(image, sprite && sprite->texture() ? sprite.get() : nullptr, target)) {
      SDL_SetTextureColorMod(fill, Channel(color.r), Channel(color.g), Channel(color.b));
      SDL_SetTextureAlphaMod(fill, alpha);
      SDL_RenderCopyF(_renderer, fill, nullptr, &target);
    }
    // Returns even without a fill picture: an amount of zero must show nothing, not fall through
    // to the full image.
    return;
  }
  SDL_Texture* texture = sprite && sprite->texture() ? Upload(sprite->texture()) : nullptr;
  if (texture == nullptr) {
    // Needed because Draw sets blending off for the clear, which would make a translucent
    // rectangle overwrite what lies below.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    SDL_RenderFillRectF(_renderer, &target);
    return;
  }
  // Colour and alpha modulation stay on the texture, which other images and world sprites may
  // share, so both are set before each use.
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  const Rect& source = sprite->rect();
  const SpriteBorder& border = sprite->border();
  if (border.IsEmpty()) {
    const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                       static_cast<int>(source.height)};
    SDL_RenderCopyF(_renderer, texture, &src, &target);
    return;
  }
  // Nine slices: corners keep their pixel size (in canvas units of one pixel per unit at the
  // reference size), edges stretch along one axis and the middle along both.
  const float unit = scale.x;
  const float srcX[4] = {source.x, source.x + border.left, source.x + source.width - border.right,
                         source.x + source.width};
  const float srcY[4] = {source.y, source.y + border.top, source.y + source.height - border.bottom,
                         source.y + source.height};
  // Each border is capped at half the target so that opposite corners never overlap: borders of 20
  // on a target 30 wide become 15 each, leaving a middle of width 0.
  const float left = std::min(border.left * unit, target.w / 2);
  const float right = std::min(border.right * unit, target.w / 2);
  const float top = std::min(border.top * unit, target.h / 2);
  const float bottom = std::min(border.bottom * unit, target.h / 2);
  const float dstX[4] = {target.x, target.x + left, target.x + target.w - right, target.x + target.w};
  const float dstY[4] = {target.y, target.y + top, target.y + target.h - bottom, target.y + target.h};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const SDL_Rect src{static_cast<int>(srcX[column]), static_cast<int>(srcY[row]),
                         static_cast<int>(srcX[column + 1] - srcX[column]),
                         static_cast<int>(srcY[row + 1] - srcY[row])};
      // Neighbouring slices take their common edge from the same array entry, so it rounds to the
      // same pixel and leaves no seam.
      const SDL_FRect dst = SnapToPixels(dstX[column], dstY[row], dstX[column + 1], dstY[row + 1]);
      // A border of zero, or a middle squeezed away, gives an empty slice.
      if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopyF(_renderer, texture, &src, &dst);
    }
}

SDL_Texture* UiRenderer::RadialFill(const Image& image, const Sprite* sprite, const SDL_FRect& target) {
  const Texture* texture = sprite != nullptr ? sprite->texture().get() : nullptr;
  const FillKey key{texture, texture != nullptr ? texture->version() : 0, sprite != nullptr ? sprite->rect() : Rect{},
                    static_cast<int>(target.w), static_cast<int>(target.h)};
  // Leaves before touching the cache, so a fill that stays empty has its old picture dropped at
  // the end of the frame.
  if (key.width <= 0 || key.height <= 0 || image.fillAmount <= 0) return nullptr;
  auto& slot = _fills[&image];
  if (!slot || slot->owner.lock().get() != &image || slot->key != key) {
    slot = std::make_unique<CachedFill>();
    slot->owner = image.weak_from_this();
    slot->key = key;
    slot->picture = std::make_unique<RadialFillPicture>(texture, key.source, key.width, key.height);
    // Streaming access allows the pixels to be locked and rewritten each time the shown share
    // changes, while the stretched picture is kept.
    slot->texture = SDL_CreateTexture(_renderer, _pictureFormat, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
    if (slot->texture != nullptr) SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
  }
  slot->usedInFrame = _frame;
  void* pixels = nullptr;
  int pitch = 0;
  if (slot->texture != nullptr && slot->amount != image.fillAmount &&
      SDL_LockTexture(slot->texture, nullptr, &pixels, &pitch) == 0) {
    // Recorded only once the lock has succeeded, so after a failed one the next draw tries again.
    slot->amount = image.fillAmount;
    SDL_ConvertPixels(key.width, key.height, SDL_PIXELFORMAT_RGBA32, slot->picture->PixelsAt(image.fillAmount).data(),
                      key.width * 4, _pictureFormat, pixels, pitch);
    SDL_UnlockTexture(slot->texture);
  }
  return slot->texture;
}

void UiRenderer::DrawLabel(const Label& label, const DrawItem& item, float outputHeight) {
  if (label.text.empty()) return;
  // Glyphs are rendered at font size times scale and then copied without stretching, which keeps
  // them sharp; a changed scale therefore needs a new picture.
  const float scale = label.rectTransform().lossyScale().x;
  const int boxWidth = static_cast<int>(std::lround(item.worldRect.width));
  const int boxHeight = static_cast<int>(std::lround(item.worldRect.height));
  TextKey key{label.text,     label.color,     label.fontSize, label.bold, label.italic, label.enableWordWrapping,
              label.richText, label.alignment, boxWidth,       boxHeight,  scale};

  auto& slot = _texts[&label];
  // With the cache off, the slot is still filled, as the drawing below reads from it, but it is
  // rebuilt on every draw.
  const bool reusable = _textCacheEnabled && slot && slot->owner.lock().get() == &label && slot->key == key;
  if (!reusable) {
    slot = std::make_unique<CachedText>();
    slot->owner = label.weak_from_this();
    slot->key = key;
    ++_stats.labelTexturesBuilt;
    const TextLayout layout =
        LayOutText(label.Runs(), static_cast<float>(boxWidth), label.enableWordWrapping, scale, _fonts);
    // At least as wide as the box, so that each line's alignment can be worked into the picture;
    // wider when a line overflows the box.
    const int width = std::max(boxWidth, static_cast<int>(std::ceil(layout.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(layout.height)));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32, _pictureFormat);
    // Leaves the slot without a texture and unstamped, so it is dropped this frame and tried again
    // in the next.
    if (block == nullptr) return;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
    // Relies on the alignment values running three to a row: the remainder picks the column,
    // giving 0, 0.5 or 1 as the share of spare width placed before the line. Value 4 gives 4 % 3 =
    // 1, so 0.5.
    const float horizontal = static_cast<float>(static_cast<int>(label.alignment) % 3) / 2;
    for (const auto& line : layout.lines) {
      const float lineX = (static_cast<float>(width) - line.width) * horizontal;
      for (const auto& piece : line.pieces) {
        // Skipping a piece made only of spaces shifts nothing, since every piece carries its own
        // x.
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        const TextLook& look = piece.look;
        const SDL_Color color{Channel(look.color.r), Channel(look.color.g), Channel(look.color.b),
                              Channel(look.color.a)};
        TTF_Font* font = _fonts.Font(look.bold, look.italic, look.size * scale);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color);
        if (glyphs == nullptr) continue;
        const float ascent = _fonts.Ascent(look.bold, look.italic, look.size * scale);
        // Puts pieces of different sizes on one baseline: in a line of ascent 30, a piece of
        // ascent 20 starts 10 pixels below the line's top.
        SDL_Rect at{static_cast<int>(std::lround(lineX + piece.x)),
                    static_cast<int>(std::lround(line.top + line.ascent - ascent)), glyphs->w, glyphs->h};
        // Copies the glyphs' colour and alpha unchanged. Blending onto the transparent block would
        // multiply colour by alpha here and again on screen, darkening the soft edges.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs, nullptr, block, &at);
        SDL_FreeSurface(glyphs);
      }
    }
    slot->texture = TextureOf(block);
    slot->width = block->w;
    slot->height = block->h;
    SDL_FreeSurface(block);
  }
  slot->usedInFrame = _frame;
  if (slot->texture == nullptr) return;

  const Color tint = label.stateTint();
  SDL_SetTextureColorMod(slot->texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(slot->texture, Channel(tint.a * item.alpha));
  const float horizontal = static_cast<float>(static_cast<int>(label.alignment) % 3) / 2;
  const float vertical = static_cast<float>(static_cast<int>(label.alignment) / 3) / 2;  // 0 top, 1 bottom
  const SDL_FRect box = ToSdl(item.worldRect, outputHeight);
  // Places the picture by its spare space: 20 high in a box of 50 with a vertical share of 0.5, it
  // starts 15 down. The offset turns negative when the text is larger than the box, so centred
  // text overflows evenly on both sides. Rounding keeps its pixels on screen pixels.
  const SDL_FRect target{std::round(box.x + (box.w - static_cast<float>(slot->width)) * horizontal),
                         std::round(box.y + (box.h - static_cast<float>(slot->height)) * vertical),
                         static_cast<float>(slot->width), static_cast<float>(slot->height)};
  SDL_RenderCopyF(_renderer, slot->texture, nullptr, &target);
  ++_stats.graphicsDrawn;
}

void UiRenderer::DrawWorld(const CameraView2D& view, const DrawItem& item, const Scene& scene, float outputHeight) {
  const Rect& frame = item.worldRect;
  // Keeps sprites from spilling out of the view's frame, and out of any clip the view itself lies
  // in.
  ApplyClip(item.clip ? item.clip->Intersection(frame) : frame, outputHeight);
  const Color backdrop = view.drawColor();
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  if (backdrop.a > 0) {
    SDL_SetRenderDrawColor(_renderer, Channel(backdrop.r), Channel(backdrop.g), Channel(backdrop.b),
                           Channel(backdrop.a * item.alpha));
    const SDL_FRect area = ToSdl(frame, outputHeight);
    const SDL_FRect target = SnapToPixels(area.x, area.y, area.x + area.w, area.y + area.h);
    SDL_RenderFillRectF(_renderer, &target);
  }
  const float unit = view.PixelsPerUnit(frame);
  if (unit <= 0) return;
  for (const SpriteRenderer* sprite : WorldSprites(scene)) {
    const Transform& transform = sprite->transform();
    const Vector3 position = transform.position();
    const Vector3 scale = transform.lossyScale();
    const Vector2 center = view.WorldToScreen({position.x, position.y}, frame);
    // A negative scale still gives a positive size, which the rectangle needs.
    const float width = std::abs(sprite->size.x * scale.x) * unit;
    const float height = std::abs(sprite->size.y * scale.y) * unit;
    const float top = outputHeight - (center.y + height / 2);
    const float left = center.x - width / 2;
    const Color color = sprite->color;
    const Uint8 alpha = Channel(color.a * item.alpha);
    // Counted once per sprite, however many tiles it takes and even if the clip hides it.
    ++_stats.graphicsDrawn;
    SDL_Texture* texture = sprite->sprite && sprite->sprite->texture() ? Upload(sprite->sprite->texture()) : nullptr;
    if (texture == nullptr) {
      const SDL_FRect target = SnapToPixels(left, top, left + width, top + height);
      SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
      SDL_RenderFillRectF(_renderer, &target);
      continue;
    }
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    const Rect& source = sprite->sprite->rect();
    const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                       static_cast<int>(source.height)};
    // Tiled, one copy per whole world unit (at least one) across each axis.
    const int columns = sprite->tiled ? std::max(1, static_cast<int>(std::lround(width / unit))) : 1;
    // The tile count is rounded and the tiles are stretched to fit: 250 pixels at 100 per unit is
    // 2.5, so 3 tiles of 83.33 each.
    const int rows = sprite->tiled ? std::max(1, static_cast<int>(std::lround(height / unit))) : 1;
    const float tileWidth = width / static_cast<float>(columns);
    const float tileHeight = height / static_cast<float>(rows);
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        const float x = left + static_cast<float>(column) * tileWidth;
        const float y = top + static_cast<float>(row) * tileHeight;
        // Snapped from the unrounded position, so rounding does not add up along the row: three
        // tiles across 250 pixels meet at 83 and 167.
        const SDL_FRect target = SnapToPixels(x, y, x + tileWidth, y + tileHeight);
        SDL_RenderCopyF(_renderer, texture, &src, &target);
      }
  }
}

void UiRenderer::DropUnused() {
  std::erase_if(_texts, [&](const auto& entry) { return entry.second->usedInFrame != _frame; });
  std::erase_if(_fills, [&](const auto& entry) { return entry.second->usedInFrame != _frame; });
  // Uploads go by their owner's lifetime, so a picture that is hidden for a while need not be
  // uploaded again.
  std::erase_if(_textures, [](const auto& entry) { return entry.second->owner.expired(); });
}

}  // namespace engine
