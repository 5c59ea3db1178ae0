#include "catalog/remote/PublishedPictures.h"

#include <functional>
#include <optional>

#include "engine/diagnostics/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/OffThreadWork.h"
#include "loading/OffMainThread.h"

namespace {

// The longest one picture's fetch may take before its placeholder stays until it is shown again.
constexpr engine::Seconds kFetchTimeout{30};

}  // namespace

PublishedPictures::PublishedPictures(CatalogAddress address, const std::filesystem::path& dataFolder,
                                     std::shared_ptr<engine::Sprite> placeholder, engine::PictureDecoder* decoder)
    : _state(std::make_shared<State>(
          State{std::move(address), PictureCache(dataFolder), std::move(placeholder), decoder, {}})) {}

std::shared_ptr<engine::Sprite> PublishedPictures::SpriteOf(const PublishedPicture& picture) {
  auto sprite = std::make_shared<engine::Sprite>();
  _state->wanted.emplace(sprite.get(), Wanted{picture, sprite});
  return sprite;
}

void PublishedPictures::Show(const std::shared_ptr<engine::Sprite>& sprite, engine::OffThreadWork& work) {
  const auto found = _state->wanted.find(sprite.get());
  if (found == _state->wanted.end() || _state->decoder == nullptr) return;
  Wanted& wanted = found->second;
  if (wanted.shown || wanted.fetching) return;
  // The placeholder's own picture is read once the content is, before anything is shown.
  if (!wanted.sprite->IsLoaded() && _state->placeholder) wanted.sprite->TakeLook(*_state->placeholder);
  wanted.fetching = true;
  Fetch(_state, &wanted, work).Forget();
}

engine::Task<void> PublishedPictures::Fetch(std::shared_ptr<State> state, Wanted* wanted, engine::OffThreadWork& work) {
  // Held, a headless run's virtual time waits for the picture as its real time does.
  const auto held = work.Begin();
  // Named, since GCC 12 frees twice what a lambda made in a co_await's operand captured.
  const std::function<std::optional<std::filesystem::path>()> fetch = [cache = state->cache, address = state->address,
                                                                       picture = wanted->picture] {
    return cache.Fetch(address, picture, kFetchTimeout);
  };
  const auto kept = co_await Scripts::FileLoaders::RunOffMainThread<std::optional<std::filesystem::path>>(work, fetch);
  wanted->fetching = false;
  if (!kept) co_return;
  try {
    auto texture = engine::Texture::OfFile(*kept, *state->decoder);
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    wanted->sprite->TakeLook(engine::Sprite(std::move(texture), whole, {0.5f, 0.5f}, 100));
    wanted->shown = true;
  } catch (const std::exception& error) {
    engine::Log::Error("The published picture {} is not shown: {}", wanted->picture.path, error.what());
  }
}
