/*
 * Keeps uploaded textures in a list ordered by last draw, with a map from picture address to list
 * position for quick lookup. Use moves a hit to the front or uploads a miss, and EndFrame trims
 * the list from the back. BeginFrame has to come before a frame's draws, since its counter marks
 * what was drawn in that frame.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::TextureCache(RenderTarget& target, PictureFormat format, std::size_t byteBudget)
    : _target(target), _format(format), _byteBudget(byteBudget) {}

TextureCache::~TextureCache() = default;

// An address alone proves nothing, since a new picture may be created where a dead one was; the
// weak owner settles that, and the version catches pixels changed in place.
bool TextureCache::Holds(const Texture& texture) const {
  const auto found = _byTexture.find(&texture);
  return found != _byTexture.end() && found->second->owner.lock().get() == &texture &&
         found->second->version == texture.version();
}

TargetTexture* TextureCache::Use(const std::shared_ptr<Texture>& texture, const Object& drawer) {
  const auto found = _byTexture.find(texture.get());
  if (found == _byTexture.end() || !Holds(*texture)) {
    if (found != _byTexture.end()) Release(found->second);
    return Upload(texture, drawer);
  }
  const auto entry = found->second;
  // Splicing moves the node without invalidating iterators, so the position stored in _byTexture
  // stays right.
  _entries.splice(_entries.begin(), _entries, entry);
  entry->drawnInFrame = _frame;
  if (std::none_of(entry->drawers.begin(), entry->drawers.end(),
                   [&](const std::weak_ptr<const Object>& known) { return known.lock().get() == &drawer; }))
    entry->drawers.push_back(drawer.weak_from_this());
  return entry->texture.get();
}

TargetTexture* TextureCache::Upload(const std::shared_ptr<Texture>& texture, const Object& drawer) {
  ModulePtr<TargetTexture> uploaded;
  if (texture->InMemory()) {
    uploaded.reset(_target.UploadPicture(texture->pixels().data(), texture->width(), texture->height(), _format));
  } else {
    ModulePtr<DecodedPicture> decoded = _ahead.Take(*texture);
    // Nothing was decoded ahead, so the calling thread decodes now and waits for it.
    if (!decoded) decoded = texture->Decode();
    uploaded.reset(_target.UploadPicture(decoded->rgba(), texture->width(), texture->height(), _format));
  }
  Entry entry;
  entry.key = texture.get();
  entry.owner = texture;
  entry.version = texture->version();
  entry.texture = std::move(uploaded);
  entry.bytes = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
  entry.drawnInFrame = _frame;
  entry.drawers.push_back(drawer.weak_from_this());
  _entries.push_front(std::move(entry));
  _byTexture[texture.get()] = _entries.begin();
  _bytes += _entries.front().bytes;
  return _entries.front().texture.get();
}

void TextureCache::DecodeAhead(const std::shared_ptr<Texture>& texture, const Object& requester) {
  if (texture->InMemory() || Holds(*texture)) return;
  _ahead.Request(texture, requester);
}

// The map entry goes first because its key is read from the list node erased after it.
void TextureCache::Release(Entries::iterator entry) {
  _bytes -= entry->bytes;
  _byTexture.erase(entry->key);
  _entries.erase(entry);
}

void TextureCache::EndFrame() {
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    // Taken beforehand, as Release may erase the current node.
    const auto next = std::next(entry);
    std::erase_if(entry->drawers, [](const std::weak_ptr<const Object>& drawer) { return !Exists(drawer.lock()); });
    if (entry->owner.expired() || (entry->drawnInFrame != _frame && entry->drawers.empty())) Release(entry);
    entry = next;
  }
  // The back is the least recently drawn, so once it belongs to this frame everything before it
  // does too and the loop can stop, even over budget.
  while (_bytes > _byteBudget && !_entries.empty() && _entries.back().drawnInFrame != _frame)
    Release(std::prev(_entries.end()));
  _ahead.DropOrphans();
}

}  // namespace engine
