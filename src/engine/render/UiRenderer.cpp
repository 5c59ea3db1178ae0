/*
 * Draws a scene's graphics in order onto a render target, one whole frame per Draw call. World
 * rectangles count y upwards and are turned over to the target's downward y, then mostly snapped
 * to whole pixels. Labels and radial fills are rendered to textures of their own and kept while
 * their keys stay equal, whereas ordinary pictures go through the texture cache. A frame counter
 * links it all: whatever is drawn gets stamped with it, and DropUnused at the end discards label
 * and fill textures with an older stamp.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/modules/TextSink.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RadialFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CameraView2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Clamps before scaling, so 1.2 gives 255 instead of wrapping in the narrow type; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

Rgba8 Channels(Color color, float alpha) {
  return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(alpha)};
}

// From the world's y up to the target's y down.
DrawRect ToTarget(const Rect& world, float outputHeight) {
  // With an output 720 high, a rectangle from y 100 to 150 starts at 720 - 150 = 570 from the top.
  return {world.x, outputHeight - world.yMax(), world.width, world.height};
}

// The rectangle between the pixel edges nearest to its own. Renderers cut fractional rectangles each on
// their own (the software one truncates position and size apart), so neighbours drawn at fractional
// scales would leave a pixel's gap between them; snapped, a shared edge stays shared.
DrawRect SnapToPixels(float left, float top, float right, float bottom) {
  // Sizes are differences of rounded edges, not rounded sizes: neighbours spanning 0 to 10.4 and
  // 10.4 to 20.8 become 0 to 10 and 10 to 21.
  const float x = std::round(left);
  const float y = std::round(top);
  return {x, y, std::round(right) - x, std::round(bottom) - y};
}

// What decides a label's rendered picture; the picture is rebuilt only when this changes.
struct TextKey {
  // Whatever changes the rendered glyphs has to be a field here, or a stale picture is shown. The
  // label's position, state tint and item alpha are left out because they are applied when the
  // picture is copied.
  std::string text;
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
  // Compared but never followed, so it may outlive its picture; the version beside it catches
  // pixels changed in place.
  const Texture* texture = nullptr;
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
  const auto visit = [&sprites](auto& self, const GameObject& object) -> void {
    // Returning here skips the children as well, so one inactive object or canvas hides its whole
    // subtree from the world.
    if (!object.activeInHierarchy() || object.GetComponent<Canvas>()) return;
    for (const auto& component : object.components())
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get());
          sprite != nullptr && sprite->IsAlive() && sprite->enabled())
        sprites.push_back(sprite);
    for (const auto& child : object.children()) self(self, *child);
  };
  for (const auto& root : scene.roots()) visit(visit, *root);
  // Has to be stable: the visit above collected the sprites in hierarchy order, and equal sorting
  // orders must keep it.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  return sprites;
}

// The keyboard's focus ring: a bright band along the inside of the element's edge with a dark line inside
// it, so it shows on light and dark elements alike; widths in canvas units.
constexpr Color kRingColor{1, 0.76f, 0.1f, 1};
constexpr Color kRingLiningColor{0.08f, 0.08f, 0.12f, 1};
constexpr float kRingWidth = 6;
constexpr float kRingLiningWidth = 2;

// Where the focus ring goes in the drawing order: after the last graphic of the focused element's, cut by the
// masks its own graphic is cut by.
struct RingPlace {
  std::size_t after = 0;
  std::optional<Rect> clip;
};

// Empty when nothing inside the element is drawn, and then no ring appears. If items 3 to 5 lie
// within the element, `after` ends at 5 and the ring goes in before item 6.
std::optional<RingPlace> RingPlaceIn(const std::vector<DrawItem>& items, const GameObject& element) {
  std::optional<RingPlace> place;
  bool ownClip = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const GameObject& object = items[i].graphic->gameObject();
    if (!object.IsWithin(element)) continue;
    if (!place) place = RingPlace{};
    place->after = i;
    // Follows the latest item until the element's own graphic is met, whose clip then sticks. The
    // flag is updated afterwards so that the own graphic's clip is still taken.
    if (!ownClip) place->clip = items[i].clip;
    ownClip = ownClip || &object == &element;
  }
  return place;
}

PixelRect SourcePixels(const Rect& source) {
  return {static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
          static_cast<int>(source.height)};
}

}  // namespace

// The map is keyed by the label's address, which another label may take over later; the weak owner
// tells them apart. Width and height are those of the rendered picture, which can be larger than
// the label's box.
struct UiRenderer::CachedText {
  std::weak_ptr<const Object> owner;
  TextKey key;
  ModulePtr<TargetTexture> texture;
  int width = 0;
  int height = 0;
  std::uint64_t usedInFrame = 0;
};

struct UiRenderer::CachedFill {
  std::weak_ptr<const Object> owner;
  FillKey key;
  std::unique_ptr<RadialFillPicture> picture;
  // RadialFill returns early for shares of zero or less, so -1 never equals a share to be shown
  // and a new texture is sure to be written.
  float amount = -1;  // the share the texture shows
  ModulePtr<TargetTexture> texture;
  std::uint64_t usedInFrame = 0;
};

UiRenderer::UiRenderer(RenderTarget& target, FontLibrary& fonts, PictureFormat pictureFormat)
    : _target(target), _fonts(fonts), _pictureFormat(pictureFormat), _textures(target, pictureFormat) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(const Scene& scene) {
  // Counted up before anything is drawn, so frames start at 1 and a slot whose stamp is still 0
  // counts as unused.
  ++_frame;
  _textures.BeginFrame();
  _stats = FrameStats{};
  int outputWidth = 0;
  int outputHeight = 0;
  _target.OutputSize(outputWidth, outputHeight);
  const auto height = static_cast<float>(outputHeight);

  _target.SetClip(nullptr);
  _target.SetDrawBlendMode(BlendMode::None);
  _target.SetDrawColor(Channels(_background, _background.a));
  _target.Clear();

  // Sorting out the order is repeated only when the scene or its structure changes. Both are
  // compared because two scenes can have the same version number. Resolve still runs each frame.
  if (_orderScene != &scene || _orderVersion != scene.structureVersion()) {
    _order = DrawOrder::Of(scene);
    _orderScene = &scene;
    _orderVersion = scene.structureVersion();
  }
  const std::vector<DrawItem> items = _order.Resolve();
  const GameObject* ringed = nullptr;
  if (auto* ui = scene.services().Find<UiSystem>(); ui != nullptr && ui->focusNavigator().ringShown())
    ringed = ui->focusNavigator().focused();
  const std::optional<RingPlace> ring = ringed != nullptr ? RingPlaceIn(items, *ringed) : std::nullopt;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Tested before the skips below, so an invisible item in this position does not cost the
    // element its ring. Later items are drawn over the ring.
    if (ring && i == ring->after + 1) DrawFocusRing(*ringed, ring->clip, height);
    const DrawItem& item = items[i];
    // A label or fill skipped here is not stamped, so DropUnused discards its texture and it is
    // rendered afresh when it shows again.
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
  // The loop draws the ring ahead of the following item; when the element's last graphic is also
  // the last of all, there is none.
  if (ring && ring->after + 1 == items.size()) DrawFocusRing(*ringed, ring->clip, height);
  _target.SetClip(nullptr);
  // Must follow all drawing, since it judges by the stamps this frame has set.
  DropUnused();
}

void UiRenderer::DrawFocusRing(const GameObject& element, const std::optional<Rect>& clip, float outputHeight) {
  const auto* rect = dynamic_cast<const RectTransform*>(&element.transform());
  if (rect == nullptr) return;
  ApplyClip(clip, outputHeight);
  _target.SetDrawBlendMode(BlendMode::Blend);
  const float unit = rect->lossyScale().x;
  const DrawRect box = ToTarget(rect->worldRect(), outputHeight);
  // Draws a hollow frame from four strips. The top and bottom ones run the full width and the side
  // ones fit between them, so corners are not painted twice.
  const auto band = [&](float inset, float width, Color color) {
    const float left = box.x + inset;
    const float top = box.y + inset;
    const float right = box.x + box.width - inset;
    const float bottom = box.y + box.height - inset;
    // At least one pixel, so the ring survives small scales: 6 units at scale 0.5 are 3 pixels,
    // and at 0.05 still 1.
    const float w = std::max(1.f, std::round(width * unit));
    // Too small for two opposite strips with anything between them, so this band is left out.
    if (right - left <= 2 * w || bottom - top <= 2 * w) return;
    _target.SetDrawColor(Channels(color, color.a));
    _target.FillRect(SnapToPixels(left, top, right, top + w));
    _target.FillRect(SnapToPixels(left, bottom - w, right, bottom));
    _target.FillRect(SnapToPixels(left, top + w, left + w, bottom - w));
    _target.FillRect(SnapToPixels(right - w, top + w, right, bottom - w));
  };
  band(0, kRingWidth, kRingColor);
  // Inset by exactly the rounded width of the outer band, so the dark line touches it without gap
  // or overlap.
  band(std::max(1.f, std::round(kRingWidth * unit)), kRingLiningWidth, kRingLiningColor);
}

void UiRenderer::ApplyClip(const std::optional<Rect>& clip, float outputHeight) {
  if (!clip) {
    _target.SetClip(nullptr);
    return;
  }
  const DrawRect area = ToTarget(*clip, outputHeight);
  const PixelRect pixels{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                         static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height))};
  // Points to a local variable, so it is good only for the duration of this call.
  _target.SetClip(&pixels);
}

void UiRenderer::DrawImage(const Image& image, const DrawItem& item, float outputHeight) {
  const Color color = image.drawColor();
  const std::uint8_t alpha = Channel(color.a * item.alpha);
  const RectTransform& rect = image.rectTransform();
  const Vector3 scale = rect.lossyScale();
  const Rect local = image.drawRect();
  const Rect own = rect.rect();
  // The drawn area can differ from the element's own rectangle. Its offset is measured in local
  // units and scaled: a left edge 10 units further in, at scale 2, starts 20 pixels to the right.
  const Rect world{item.worldRect.x + (local.x - own.x) * scale.x, item.worldRect.y + (local.y - own.y) * scale.y,
                   local.width * scale.x, local.height * scale.y};
  const DrawRect unsnapped = ToTarget(world, outputHeight);
  const DrawRect target =
      SnapToPixels(unsnapped.x, unsnapped.y, unsnapped.x + unsnapped.width, unsnapped.y + unsnapped.height);
  ++_stats.graphicsDrawn;

  const auto& sprite = image.sprite;
  // A full circle takes the ordinary path below and needs no texture of its own. RadialFill gives
  // null for an empty share or an area under one pixel, and then nothing is drawn.
  if (image.fillMethod == FillMethod::Radial360 && image.fillAmount < 1) {
    if (TargetTexture* fill = RadialFill(image, sprite && sprite->texture() ? sprite.get() : nullptr, target)) {
      fill->SetColorMod(Channel(color.r), Channel(color.g), Channel(color.b));
      fill->SetAlphaMod(alpha);
      _target.Copy(*fill, nullptr, target);
    }
    return;
  }
  // Null both for an image without a picture and for one the target refused; either way the area
  // is filled with the plain colour.
  TargetTexture* texture = sprite && sprite->texture() ? _textures.Use(sprite->texture(), image) : nullptr;
  if (texture == nullptr) {
    _target.SetDrawBlendMode(BlendMode::Blend);
    _target.SetDrawColor({Channel(color.r), Channel(color.g), Channel(color.b), alpha});
    _target.FillRect(target);
    return;
  }
  // Set before each copy, since images with different tints can share one uploaded texture.
  texture->SetColorMod(Channel(color.r), Channel(color.g), Channel(color.b));
  texture->SetAlphaMod(alpha);
  const Rect& source = sprite->rect();
  const SpriteBorder& border = sprite->border();
  if (border.IsEmpty()) {
    const PixelRect src = SourcePixels(source);
    _target.Copy(*texture, &src, target);
    return;
  }
  // Nine slices: corners keep their pixel size (in canvas units of one pixel per unit at the
  // reference size), edges stretch along one axis and the middle along both.
  const float unit = scale.x;
  // Four edges bound three slices: a source 64 wide from 0, with borders of 10 and 12, is cut at
  // 0, 10, 52 and 64. Rows begin with the top border, as texture rows count from the top.
  const float srcX[4] = {source.x, source.x + border.left, source.x + source.width - border.right,
                         source.x + source.width};
  const float srcY[4] = {source.y, source.y + border.top, source.y + source.height - border.bottom,
                         source.y + source.height};
  // Limited to half the target so that opposite corners meet instead of crossing: two 20 pixel
  // borders in a 30 pixel wide image get 15 each.
  const float left = std::min(border.left * unit, target.width / 2);
  const float right = std::min(border.right * unit, target.width / 2);
  const float top = std::min(border.top * unit, target.height / 2);
  const float bottom = std::min(border.bottom * unit, target.height / 2);
  const float dstX[4] = {target.x, target.x + left, target.x + target.width - right, target.x + target.width};
  const float dstY[4] = {target.y, target.y + top, target.y + target.height - bottom, target.y + target.height};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const PixelRect src{static_cast<int>(srcX[column]), static_cast<int>(srcY[row]),
                          static_cast<int>(srcX[column + 1] - srcX[column]),
                          static_cast<int>(srcY[row + 1] - srcY[row])};
      const DrawRect dst = SnapToPixels(dstX[column], dstY[row], dstX[column + 1], dstY[row + 1]);
      // A border of zero on one side gives an empty row or column, which has nothing to copy.
      if (src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) _target.Copy(*texture, &src, dst);
    }
}

// Works in two steps: stretching the picture to the target size is costly and done once per key,
// while cutting it to the share shown is repeated when fillAmount changes. The returned texture
// still belongs to the slot.
TargetTexture* UiRenderer::RadialFill(const Image& image, const Sprite* sprite, const DrawRect& target) {
  const Texture* texture = sprite != nullptr ? sprite->texture().get() : nullptr;
  const FillKey key{texture, texture != nullptr ? texture->version() : 0, sprite != nullptr ? sprite->rect() : Rect{},
                    static_cast<int>(target.width), static_cast<int>(target.height)};
  if (key.width <= 0 || key.height <= 0 || image.fillAmount <= 0) return nullptr;
  auto& slot = _fills[&image];
  if (!slot || slot->owner.lock().get() != &image || slot->key != key) {
    slot = std::make_unique<CachedFill>();
    slot->owner = image.weak_from_this();
    slot->key = key;
    // The fill stretches the picture's pixels itself; a file's are decoded for it and dropped once stretched.
    const ModulePtr<DecodedPicture> decoded = texture != nullptr && !texture->InMemory() ? texture->Decode() : nullptr;
    // Null pixels with a size of 0 × 0 stand for a fill without a picture.
    const std::uint8_t* pixels = decoded ? decoded->rgba() : texture != nullptr ? texture->pixels().data() : nullptr;
    slot->picture = std::make_unique<RadialFillPicture>(pixels, texture != nullptr ? texture->width() : 0,
                                                        texture != nullptr ? texture->height() : 0, key.source,
                                                        key.width, key.height, _target);
    slot->texture.reset(_target.NewStreamingTexture(key.width, key.height, _pictureFormat));
  }
  slot->usedInFrame = _frame;
  // The share is noted only after a successful write, so a failed one is tried again on the next
  // draw.
  if (slot->texture && slot->amount != image.fillAmount &&
      slot->texture->Write(slot->picture->PixelsAt(image.fillAmount).data()))
    slot->amount = image.fillAmount;
  return slot->texture.get();
}

void UiRenderer::DrawLabel(const Label& label, const DrawItem& item, float outputHeight) {
  if (label.text.empty()) return;
  const float scale = label.rectTransform().lossyScale().x;
  const int boxWidth = static_cast<int>(std::lround(item.worldRect.width));
  const int boxHeight = static_cast<int>(std::lround(item.worldRect.height));
  // The box is rounded to whole pixels first, so a width drifting from 100.2 to 100.4 keeps the
  // rendered picture.
  TextKey key{label.text,     label.color,     label.fontSize, label.bold, label.italic, label.enableWordWrapping,
              label.richText, label.alignment, boxWidth,       boxHeight,  scale};

  auto& slot = _texts[&label];
  const bool reusable = _textCacheEnabled && slot && slot->owner.lock().get() == &label && slot->key == key;
  if (!reusable) {
    slot = std::make_unique<CachedText>();
    slot->owner = label.weak_from_this();
    slot->key = key;
    ++_stats.labelTexturesBuilt;
    // At the whole pixel size the font is drawn at, as the label measures itself (Label::LayoutAsDrawn), so
    // that lines break where the drawn glyphs need them to.
    const float pixels = std::max(1.0f, std::round(label.fontSize * scale));
    const float drawnScale = label.fontSize > 0 ? pixels / label.fontSize : scale;
    const TextLayout layout =
        LayOutText(label.Runs(), static_cast<float>(boxWidth), label.enableWordWrapping, drawnScale, _fonts);
    // A line can be wider than the box, for instance with wrapping off; the picture grows to hold
    // it. The height follows the text alone.
    const int width = std::max(boxWidth, static_cast<int>(std::ceil(layout.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(layout.height)));
    const int blockWidth = std::max(1, width);
    const ModulePtr<TextBlock> block(_target.NewTextBlock(blockWidth, height, _pictureFormat));
    // The slot's stamp is still 0, so DropUnused removes it and the next frame tries again.
    if (!block) return;
    // Rests on the enum counting three columns to a row: the remainder 0, 1 or 2 becomes 0, 0.5 or
    // 1. A 120 pixel line in a 200 pixel picture then starts at 0, 40 or 80.
    const float horizontal = static_cast<float>(static_cast<int>(label.alignment) % 3) / 2;
    for (const auto& line : layout.lines) {
      const float lineX = (static_cast<float>(width) - line.width) * horizontal;
      for (const auto& piece : line.pieces) {
        // Spaces leave no pixels, and the pieces after them carry their own positions.
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        const TextLook& look = piece.look;
        const float size = look.size * drawnScale;
        // Pieces of different sizes share a baseline: in a line with ascent 30, a piece with
        // ascent 20 is placed 10 pixels lower.
        const float ascent = _fonts.Ascent(look.bold, look.italic, size);
        TextCollector error;
        if (!block->DrawText(_fonts.faces(), FontLibrary::FaceOf(look.bold, look.italic), FontLibrary::PixelSize(size),
                             piece.text.data(), piece.text.size(), Channels(look.color, look.color.a),
                             static_cast<int>(std::lround(lineX + piece.x)),
                             static_cast<int>(std::lround(line.top + line.ascent - ascent)), error))
          throw std::runtime_error(error.text());
      }
    }
    slot->texture.reset(block->ToTexture());
    slot->width = blockWidth;
    slot->height = height;
  }
  // Stamped before the null test, so a label whose texture was refused keeps its slot instead of
  // being laid out again each frame.
  slot->usedInFrame = _frame;
  if (!slot->texture) return;

  // Applied as modulation over the finished picture, so a change of state or fading needs no new
  // text.
  const Color tint = label.stateTint();
  slot->texture->SetColorMod(Channel(tint.r), Channel(tint.g), Channel(tint.b));
  slot->texture->SetAlphaMod(Channel(tint.a * item.alpha));
  const float horizontal = static_cast<float>(static_cast<int>(label.alignment) % 3) / 2;
  const float vertical = static_cast<float>(static_cast<int>(label.alignment) / 3) / 2;  // 0 top, 1 bottom
  const DrawRect box = ToTarget(item.worldRect, outputHeight);
  // Alignment also shares out any overhang: a centred picture 120 wide in a box of 100 starts 10
  // pixels left of it. The size is the picture's own and the position is rounded, so glyph pixels
  // are neither stretched nor blurred.
  const DrawRect target{std::round(box.x + (box.width - static_cast<float>(slot->width)) * horizontal),
                        std::round(box.y + (box.height - static_cast<float>(slot->height)) * vertical),
                        static_cast<float>(slot->width), static_cast<float>(slot->height)};
  _target.Copy(*slot->texture, nullptr, target);
  ++_stats.graphicsDrawn;
}

void UiRenderer::DrawWorld(const CameraView2D& view, const DrawItem& item, const Scene& scene, float outputHeight) {
  const Rect& frame = item.worldRect;
  // The view's frame always limits the clip, or sprites near its edge would spill over the
  // interface around it.
  ApplyClip(item.clip ? item.clip->Intersection(frame) : frame, outputHeight);
  const Color backdrop = view.drawColor();
  _target.SetDrawBlendMode(BlendMode::Blend);
  if (backdrop.a > 0) {
    _target.SetDrawColor(Channels(backdrop, backdrop.a * item.alpha));
    const DrawRect area = ToTarget(frame, outputHeight);
    _target.FillRect(SnapToPixels(area.x, area.y, area.x + area.width, area.y + area.height));
  }
  const float unit = view.PixelsPerUnit(frame);
  // The backdrop is already drawn by now; without a positive scale no sprite has a size, and the
  // tiling below divides by it.
  if (unit <= 0) return;
  for (const SpriteRenderer* sprite : WorldSprites(scene)) {
    const Transform& transform = sprite->transform();
    const Vector3 position = transform.position();
    const Vector3 scale = transform.lossyScale();
    const Vector2 center = view.WorldToScreen({position.x, position.y}, frame);
    // A negative scale still yields a positive extent, which the snapping and tile counts need.
    const float width = std::abs(sprite->size.x * scale.x) * unit;
    const float height = std::abs(sprite->size.y * scale.y) * unit;
    // The centre counts from the bottom: at 400 with a height of 100 in an output of 720, the top
    // edge lies at 720 - 450 = 270.
    const float top = outputHeight - (center.y + height / 2);
    const float left = center.x - width / 2;
    const Color color = sprite->color;
    const std::uint8_t alpha = Channel(color.a * item.alpha);
    ++_stats.graphicsDrawn;
    TargetTexture* texture =
        sprite->sprite && sprite->sprite->texture() ? _textures.Use(sprite->sprite->texture(), *sprite) : nullptr;
    if (texture == nullptr) {
      const DrawRect target = SnapToPixels(left, top, left + width, top + height);
      _target.SetDrawColor({Channel(color.r), Channel(color.g), Channel(color.b), alpha});
      _target.FillRect(target);
      continue;
    }
    texture->SetColorMod(Channel(color.r), Channel(color.g), Channel(color.b));
    texture->SetAlphaMod(alpha);
    const PixelRect src = SourcePixels(sprite->sprite->rect());
    // Tiled, one copy per whole world unit (at least one) across each axis.
    const int columns = sprite->tiled ? std::max(1, static_cast<int>(std::lround(width / unit))) : 1;
    const int rows = sprite->tiled ? std::max(1, static_cast<int>(std::lround(height / unit))) : 1;
    const float tileWidth = width / static_cast<float>(columns);
    const float tileHeight = height / static_cast<float>(rows);
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        const float x = left + static_cast<float>(column) * tileWidth;
        const float y = top + static_cast<float>(row) * tileHeight;
        // Both edges are computed from the tile size and snapped, so adjoining tiles show no seam.
        _target.Copy(*texture, &src, SnapToPixels(x, y, x + tileWidth, y + tileHeight));
      }
  }
}

// Text and fill textures last only while drawn in each frame. The texture cache is more patient:
// it keeps a picture that was not drawn while a graphic that drew it still exists and the budget
// allows.
void UiRenderer::DropUnused() {
  std::erase_if(_texts, [&](const auto& entry) { return entry.second->usedInFrame != _frame; });
  std::erase_if(_fills, [&](const auto& entry) { return entry.second->usedInFrame != _frame; });
  _textures.EndFrame();
}

}  // namespace engine
