// The media module's entries for the engine (engine/render/MediaModule.h).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/render/MediaModule.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/RenderSystem.h"

using namespace engine;

// Declaring the entries from the types in media_entry makes the compiler hold the definitions
// below to the signatures the engine calls them through; a differing parameter list or return type
// does not build.
extern "C" media_entry::AddFonts addon_media_add_fonts;
extern "C" media_entry::AddOffscreenTarget addon_media_add_offscreen_target;
extern "C" media_entry::AddRenderSystem addon_media_add_render_system;
extern "C" media_entry::TakePictures addon_media_take_pictures;
extern "C" media_entry::DecodePicture addon_media_decode_picture;

extern "C" FontLibrary* addon_media_add_fonts(Engine& engine, const std::filesystem::path& folder) {
  // The engine takes over the object, and the address of the reference it gives back is what
  // crosses the C interface. A missing font throws from the constructor, before any service is
  // added.
  return &engine.AddService(std::make_unique<FontLibrary>(folder));
}

extern "C" RenderTarget* addon_media_add_offscreen_target(Engine& engine, int width, int height) {
  // The service type is named because deduction would pick OffscreenTarget, while the rest of the
  // engine knows only the RenderTarget interface.
  return &engine.AddService<RenderTarget>(std::make_unique<OffscreenTarget>(width, height));
}

extern "C" RenderSystem* addon_media_add_render_system(Engine& engine, RenderTarget& target, FontLibrary& fonts,
                                                       Color background) {
  // The render system keeps a reference to the target, so the target must outlive it.
  return &engine.AddService(std::make_unique<RenderSystem>(engine, target, fonts, background));
}

extern "C" void addon_media_take_pictures(RenderSystem& render, const std::vector<std::filesystem::path>& files) {
  render.TakePictures(files);
}

extern "C" void addon_media_decode_picture(const std::filesystem::path& file, std::shared_ptr<Texture>& picture) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr)
    throw std::runtime_error("The picture " + file.string() + " cannot be read: " + IMG_GetError());
  // RGBA32 means the bytes lie as red, green, blue, alpha on any byte order, which is the layout
  // Texture holds.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion made its own copy, so the first surface can go before the result is checked,
  // and the failure path has nothing left to free.
  SDL_FreeSurface(loaded);
  if (rgba == nullptr)
    throw std::runtime_error("The picture " + file.string() + " cannot be converted: " + SDL_GetError());
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  // SDL asks for a lock before the pixels of some surfaces are touched, such as run-length encoded
  // ones.
  SDL_LockSurface(rgba);
  // Copied row by row because a surface may pad its rows: the source advances by pitch, the packed
  // result by width × 4. At width 3 a packed row is 12 bytes, even where the pitch is larger.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  // Assigned only on success, so the caller's pointer is left as it was when reading or converting
  // throws.
  picture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
}
